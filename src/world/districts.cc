/*
 * Holds the fixed list of district names and copies its keys and name pointers into a table
 * supplied by the caller.
 */
#include "world/districts.h"

namespace tamberlo {
namespace {

struct DistrictRow {
  // Unsigned, because hashes from 0x80000000 up would not fit a signed field in a braced list.
  uint32_t area;
  const char* name;
};

constexpr DistrictRow kDistricts[] = {
    {0x78BFE1AC, "Bayou Nwa"},       {0x3108C492, "Big Valley"},   {0x4DFA0B50, "Bluewater Marsh"},
    {0xF9831C72, "Cholla Springs"},  {0x6D67801E, "Cumberland"},   {0x19700C95, "Diez Coronas"},
    {0x84D7AD0E, "Gaptooth Ridge"},  {0x1C68EA97, "Great Plains"}, {0xF8D68DC1, "Grizzlies East"},
    {0x62162401, "Grizzlies West"},  {0xE1736CD7, "Guarma"},       {0x07D4FF5F, "Heartlands"},
    {0x35390B10, "Hennigans Stead"}, {0xB1531168, "Perdido"},      {0x56A7C746, "Punta Orgullo"},
    {0x8016C23F, "Rio Bravo"},       {0x0AA5F25D, "Roanoke"},      {0xCC7C3314, "Scarlett Meadows"},
    {0x6467EF09, "Tall Trees"},
};

}  // namespace

void FillDistricts(DistrictTable& table) {
  // The conversion makes high hashes negative: in a table that was empty before, 0x8016C23F (Rio
  // Bravo) comes first, ahead of 0x07D4FF5F (Heartlands).
  for (const DistrictRow& row : kDistricts) table.emplace(ToAreaHash(row.area), row.name);
}

}  // namespace tamberlo
