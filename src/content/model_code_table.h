// ModelCodeTable: a small code, 1 to 31, for each of 63 hashes, the
// hashes of ten train car model names among them, ordered by signed key.
// Each source file that includes this header builds its own copy at load and
// releases it at unload, so include it only where a copy is wanted.
#pragma once

#include <cstdint>
#include <map>

namespace tamberlo {

struct ModelCode {
  uint32_t key;
  int32_t value;
};

// The table's rows in the order the table is built from them.
// clang-format off
inline constexpr ModelCode ModelCodeRows[] = {
    {0xC8EF11A0,  1}, {0x22C976E4,  1}, {0x276DFE5E,  1}, {0x5B3C4924, 31},
    {0x1EC9CC4C, 23}, {0x7C314056, 18}, {0x448B88DA, 11}, {0x83571C83, 18},
    {0x864A6406,  9}, {0xA2D75354, 29}, {0x545B7677,  5}, {0x8871EDCF, 29},
    {0xA28B2FC2,  3}, {0xEC10AB7C,  8}, {0x22415029, 19}, {0xC1D61FF1, 13},
    {0x3B1F8BED,  3}, {0xD7BC0936, 14}, {0x10EE75AF, 17}, {0x8C841494,  8},
    {0x42268AA9, 22}, {0x17C9D750,  3}, {0x89627F64, 14}, {0x824EBBB5, 12},
    {0xCEDED274, 27},  // cart01
    {0x85943FE0, 24},  // cart02
    {0xAFB2141B, 25},  // cart03
    {0xDDFBF0AE, 19},  // cart04
    {0x1656E157, 24},  // cart05
    {0x0D10CECB, 25},  // cart06
    {0x02D03A4A, 24},  // cart07
    {0xE98507B4, 20},  // cart08
    {0x590420FE,  2},  // handcart
    {0xDA152CA6,  2},  // trolley01x
    {0x48472F86, 16}, {0x0B96CE7F, 26}, {0x3FA705ED, 31}, {0xB69936F4, 12},
    {0x8D2EE062,  5}, {0xC42CCEF1, 15}, {0x1BF4362C,  8}, {0xA7AEED9B, 18},
    {0x875AA8AE, 21}, {0x9562DAFA, 23}, {0xCE32AB89,  4}, {0xC02528FC, 19},
    {0x6966A7E1, 30}, {0xCB45DD60,  6}, {0x7DD49B09,  8}, {0x7B453AC1, 10},
    {0x90F9E350, 26}, {0xFECA2D33,  7}, {0x2610879B, 28}, {0x72CA0F4A,  7},
    {0x543DBC0F, 15}, {0xC197F8B8,  9}, {0x4896F6EF, 30}, {0x103C7DD0, 21},
    {0x86B13776, 13}, {0x0F4020D5, 11}, {0xB2312430, 15}, {0xF8BC7A40, 22},
    {0xA37D73F6,  6},
};
// clang-format on

// Inserts the rows in order; a row whose key is already present is skipped.
inline std::map<int32_t, int32_t> BuildModelCodeTable() {
  std::map<int32_t, int32_t> table;
  for (const ModelCode& row : ModelCodeRows) {
    table.emplace(static_cast<int32_t>(row.key), row.value);
  }
  return table;
}

static const std::map<int32_t, int32_t> ModelCodeTable = BuildModelCodeTable();

}  // namespace tamberlo
