/*
 * Builds the places of eight town areas, with the spots in them, from constexpr tables and hands
 * them out by area. The constructor cuts kPlaces into runs of one area and gives each run to
 * BuildArea, which creates the places in id order, attaches their spots through AddSpots and files
 * pointers to them, in table order, under the area's hash. HideoutsOfArea reads that list back.
 * The id column ties the tables together: it is the sort key, the key of both spot tables and the
 * number the running counter has to reach for the place.
 */
#include "world/hideouts.h"

#include <algorithm>

namespace tamberlo {

// One place as the tables give it. `id` is the number the place receives; the
// places of one area are built in the order of their ids.
struct HideoutRegistry::PlaceRow {
  // Rows of one area must stand together. The constructor cuts the table wherever this value
  // changes, so a second run of the same area would go to BuildArea on its own, and its list would
  // be assigned over the first one's.
  uint32_t area;
  // Nothing compares this with the counter that numbers the places. A new row needs the id the
  // counter will have reached by then, counting area by area; otherwise the place's own number
  // differs from its id, although its spots, which are matched by id, still reach it.
  int32_t id;
  const char* name;
  // Handed to Place as it is; nothing here branches on it. In the tables, places of kinds 1, 2, 3,
  // 4 and 6 have no spots, while those of kinds 0, 7, 8 and 9 have at least one.
  int32_t kind;
  // The table may write whole numbers here although braces forbid narrowing: a constant integer
  // that a float holds exactly, such as 60, is allowed.
  float radius;
  // Null where the row names no model; BuildArea then skips SetOccupantModel and the place keeps
  // whatever its constructor set.
  const char* occupantModel;
  // Also the centre of the search for the place's kAtPlace object spots, so moving a place moves
  // those searches with it. Its kNear and free spots have coordinates of their own and would stay
  // behind.
  Vector3 position;
  // Goes to the Place constructor unchanged, zero included; nothing here tests it.
  uint32_t tag;
};

namespace {

// The town areas, in the order their tables are built.
constexpr uint32_t kArmadillo = 0xD39FE932;
constexpr uint32_t kTumbleweed = 0xA51AF855;
// This hash and the next four equal those of the gallows towns in gallows_towns.h, which holds
// them as signed numbers. Armadillo, Tumbleweed and Annesburg have places here but no gallows
// there.
constexpr uint32_t kBlackwater = 0x3EC4B1F5;
constexpr uint32_t kStrawberry = 0x197DEE02;
constexpr uint32_t kValentine = 0x1B6880B3;
constexpr uint32_t kRhodes = 0x79FF6291;
// The top bit is set, so as an int32_t this is negative: 3529426767 - 4294967296 = -765540529, the
// value of kSaintDenisArea. Sorted as signed numbers it comes before the other four gallows towns,
// sorted as unsigned after them.
constexpr uint32_t kSaintDenis = 0xD25EC74F;
constexpr uint32_t kAnnesburg = 0x00704B67;

// Numbers that no place receives: the counter passes over them.
constexpr int32_t kUnusedIds[] = {1, 30, 33};

// Used by two rows, 21 in Strawberry and 42 in Saint Denis, so a name does not identify a place;
// its number does.
constexpr const char* kHotelRoom = "Hotel Room";

using PlaceRow = HideoutRegistry::PlaceRow;

// Each area's places in registry order, areas in build order.
// clang-format off
constexpr PlaceRow kPlaces[] = {
    {kArmadillo,   0, "Lake Don Julio House",     0,  60, nullptr,                       {-3400.69f, -3304.99f, -4.44399f}, 0xB5896BDF},
    {kArmadillo,   2, "Pleasance House",          0,  60, nullptr,                       {-4369.45f, -2416.51f,  20.4066f},          0},
    {kArmadillo,   5, "Twin Rocks",               2,  70, nullptr,                       {-3948.38f,  -2145.8f, -5.63904f},          0},
    {kArmadillo,   6, "Thieves Landing",          2,  70, nullptr,                       { -1395.0f,  -2290.9f,  43.5151f},          0},
    {kArmadillo,   7, "MacFarlanes Ranch",        1, 110, "a_m_m_rancher_01",            {-2356.13f, -2392.53f,  62.1805f},          0},
    {kArmadillo,   3, "Stillwater Creek",         0,  50, nullptr,                       { -1814.6f, -2394.05f,  43.1581f},          0},
    {kArmadillo,   4, "Old Bacchus Place",        0,  50, nullptr,                       {-1412.55f, -2671.49f,  42.1798f}, 0x0319AED2},
    {kTumbleweed,  8, "Silent Stead",             0,  50, nullptr,                       {-5551.39f, -2399.01f,  -8.7313f}, 0xA1DDCD98},
    {kTumbleweed,  9, "Scratching Post",          0,  55, nullptr,                       {-5851.46f, -3743.35f, -24.8026f},          0},
    {kTumbleweed, 10, "Plainview",                0,  50, nullptr,                       {-4685.91f, -3756.13f,  13.1862f},          0},
    {kTumbleweed, 11, "Solomon's Folly",          2,  80, nullptr,                       {-5422.94f, -3653.62f, -22.0662f},          0},
    {kTumbleweed, 12, "Gaptooth Breach",          2, 110, nullptr,                       {-5997.33f, -3245.67f, -21.5301f},          0},
    {kTumbleweed, 13, "Fort Mercer",              2, 110, nullptr,                       {-4208.39f, -3441.83f,  37.0753f},          0},
    {kTumbleweed, 14, "Rathskeller Fork Ranch",   1,  70, "a_m_m_rancher_01",            {-5196.57f,  -2126.6f,  12.1282f},          0},
    {kTumbleweed, 15, "Ridegewood Farm",          1, 110, "u_m_m_rwfrancher_01",         {-4826.43f, -2714.55f,  -13.912f},          0},
    {kTumbleweed, 16, "Tumbleweed Cemetery",      8,  40, nullptr,                       {-5437.64f, -2926.68f, 0.932585f},          0},
    {kBlackwater, 17, "Tanner's Reach",           9,  40, nullptr,                       {-2377.49f, -1589.68f,  154.283f}, 0x45D4E8AD},
    {kBlackwater, 18, "Swadbass Point",           0,  50, nullptr,                       {-2579.09f, -1382.25f,  149.255f}, 0x278B112E},
    {kBlackwater, 19, "Church of Holy Ascension", 8,  50, nullptr,                       {-968.537f, -1196.28f,  58.2461f},          0},
    {kStrawberry, 20, "Treehouse",                0,  40, nullptr,                       {-2459.66f,  840.687f,  146.381f}, 0x1F3E527A},
    {kStrawberry, 21, kHotelRoom,                 7,  10, nullptr,                       {-1819.35f, -368.283f,  166.504f},          0},
    {kValentine,  23, "WindowRock",               0,  60, nullptr,                       {-154.874f,  1490.18f,  116.166f},          0},
    {kValentine,  22, "Firwood Rise",             0,  60, nullptr,                       { 222.584f,  986.904f,  190.886f}, 0x7911E1DB},
    {kValentine,  24, "Gill Landing",             0,  60, nullptr,                       {  343.95f,  -664.18f,  42.8268f}, 0xC109AFA6},
    {kValentine,  25, "Carmody Dell",             1,  70, "u_m_m_crdhomesteadtenant_01", { 784.661f,  866.449f,  119.798f},          0},
    {kValentine,  26, "Larned Lod",               1,  55, "u_m_m_lrshomesteadtenant_01", { 893.302f,  270.594f,   116.34f},          0},
    {kValentine,  27, "Guthrie Farm",             1,  70, "a_m_m_rancher_01",            { 1129.51f,  493.295f,  95.9943f},          0},
    {kValentine,  28, "Hotel Room 1A",            7,  10, nullptr,                       {-325.663f,  765.258f,  117.437f},          0},
    {kValentine,  29, "Hotel Room 1B",            7,  10, nullptr,                       {-326.517f,   760.32f,  117.298f},          0},
    {kRhodes,     31, "Robard Farm",              0,  55, nullptr,                       { 1127.76f, -979.631f,  68.8226f}, 0xEA36EF4B},
    {kRhodes,     32, "Radley's House",           0,  60, nullptr,                       {  1111.4f, -1301.66f,  66.4055f}, 0x5B594034},
    {kRhodes,     34, "Hagens Orchards",          1,  60, "a_m_m_rhdforeman_01",         { 2068.23f, -849.794f,  43.3636f},          0},
    {kRhodes,     35, "Caliga Hall",              3, 200, "g_m_m_unigrays_01",           { 1789.37f, -1391.09f,  44.3887f},          0},
    {kRhodes,     36, "Braithwaite Manor",        4, 200, "g_m_m_unibraithwaites_01",    { 1014.62f,  -1747.2f,  46.6925f},          0},
    {kRhodes,     37, "Rhodes Cemetery",          8,  50, nullptr,                       { 1292.55f, -1236.75f,  80.8972f},          0},
    {kSaintDenis, 38, "Trapper's Cabin",          0,  55, "g_m_y_uniexconfeds_01",       { 2103.35f, -283.935f,  43.0005f},          0},
    {kSaintDenis, 39, "Copperhead Landing",       0,  50, "g_m_y_uniexconfeds_01",       { 2878.81f, -255.577f,  42.5763f},          0},
    {kSaintDenis, 40, "Bayu Ruins",               0,  50, "g_m_y_uniexconfeds_01",       { 1997.17f, -1613.91f,  42.2466f},          0},
    {kSaintDenis, 41, "Bronte's Mansion",         6,  65, "g_m_m_unibrontegoons_01",     { 2329.99f, -1219.22f,  44.2889f},          0},
    {kSaintDenis, 42, kHotelRoom,                 7,  15, nullptr,                       { 2638.62f, -1222.11f,  59.6005f},          0},
    {kSaintDenis, 43, "Cemetery",                 8,  80, nullptr,                       { 2724.81f,  -1068.2f,  47.4046f},          0},
    {kAnnesburg,  44, "MacLean's House",          1,  70, "a_m_m_rancher_01",            { 2244.77f, -137.912f,  46.7928f},          0},
    {kAnnesburg,  45, "Butcher Creek's Farm",     1,  70, "a_m_m_rancher_01",            {  2706.4f,  708.593f,  78.0256f},          0},
    {kAnnesburg,  46, "Manito Glade",             1,  60, "cs_tinyhermit",               { 3026.44f,  1777.98f,  84.1283f},          0},
    {kAnnesburg,  47, "Osman Grove",              0,  60, nullptr,                       { 1888.86f,  300.964f,  77.0615f},          0},
    {kAnnesburg,  48, "Reed Cottage",             0,  45, nullptr,                       {  2836.8f,  1685.39f,  129.684f},          0},
    {kAnnesburg,  49, "Black Baslam Rise",        0,  45, nullptr,                       { 2625.21f,  1694.32f,  115.688f}, 0x5DD88EAE},
    {kAnnesburg,  50, "The Loft",                 0,  60, nullptr,                       {  1934.2f,  1946.19f,  266.103f},          0},
};
// clang-format on

// An object spot searches from the place's own position or from one of its own.
enum SearchFrom { kAtPlace, kNear };

// One place may have several rows, and AddSpots turns each into one AddObjectSpot call. Rows of a
// place need not be adjacent, since the whole table is scanned for every place, but their relative
// order is the order in which the spots are added. The place column must hold an id from kPlaces:
// a row with any other number is passed over without notice.
struct ObjectSpotRow {
  int32_t place;  // the id of the place
  SearchFrom from;
  Vector3 searchPosition;  // for kNear
  // The kNear rows, which name their own point, search within 1 or 2; the kAtPlace rows start from
  // the place's position and use 5 to 15.
  float searchRadius;
  uint32_t model;
  const char* scenario;
  Vector3 offset;
  float heading;
};

// A spot with no object to look for: position and heading are given outright, so the row has no
// search point, radius, model or offset.
struct FreeSpotRow {
  int32_t place;  // the id of the place
  Vector3 position;
  const char* scenario;
  float heading;
};

// A place's object spots are added first, then its free ones, each in table order.
// clang-format off
constexpr ObjectSpotRow kObjectSpots[] = {
    { 0, kNear,    { -3432.5f, -3304.62f,  -3.5938f},  2, 0xC2DC71CA, "PROP_HUMAN_SEAT_CHAIR_CIGAR",                      {0, 0, 0.5f},   0},
    { 0, kAtPlace, {                               }, 15, 0xDF27947E, "PROP_HUMAN_SEAT_BENCH",                            {0, 0, 0.5f},  90},
    { 0, kAtPlace, {                               }, 15, 0xE83E19D5, "PROP_CAMP_SEAT_CHAIR_STEW_LAZY",                   {0, 0, 0.5f}, 180},
    { 2, kNear,    { -4370.1f, -2401.17f,  19.7656f},  2, 0x3B87DC2F, "PROP_HUMAN_SEAT_CHAIR_SMOKING",                    {0, 0, 0.5f},   0},
    { 2, kAtPlace, {                               }, 10, 0x17F09293, "PROP_HUMAN_SEAT_BENCH_MANDOLIN_DOWNBEAT",          {0, 0, 0.5f},   0},
    { 3, kNear,    {-1808.01f, -2371.77f,  43.0522f},  1, 0x828BCE7B, "PROP_CAMP_SEAT_CHAIR_TABLE_STEW",                  {0, 0, 0.5f}, 180},
    { 3, kAtPlace, {                               }, 10, 0xA4E22DF6, "PROP_HUMAN_SEAT_CHAIR_DRINKING",                   {0, 0, 0.5f}, 180},
    { 4, kAtPlace, {                               }, 10, 0x16674793, "PROP_HUMAN_SEAT_CHAIR_CLEAN_RIFLE",                {0, 0, 0.5f}, 180},
    { 4, kAtPlace, {                               }, 10, 0x310DDCDB, "PROP_HUMAN_SEAT_BENCH_TIRED",                      {0, 0, 0.5f},   0},
    { 8, kNear,    {-5580.03f, -2399.54f, -7.27185f},  2, 0x0FC2D114, "PROP_HUMAN_SEAT_CHAIR_KNIFE_BADASS",               {0, 0, 0.5f}, 180},
    { 8, kAtPlace, {                               }, 10, 0xA1C0686C, "PROP_HUMAN_SEAT_CHAIR_READING",                    {0, 0, 0.5f}, 180},
    { 8, kAtPlace, {                               }, 10, 0x1B9CF48F, "PROP_CAMP_SEAT_CHAIR_STEW",                        {0, 0, 0.5f}, 180},
    { 9, kNear,    {-5872.62f, -3729.53f, -22.7448f},  1, 0xA9EFBB71, "PROP_HUMAN_SEAT_CHAIR_TABLE_DRINKING_BADASS_BEER", {0, 0, 0.5f},   0},
    { 9, kAtPlace, {                               }, 10, 0xAA83809B, "PROP_HUMAN_SEAT_BENCH",                            {0, 0, 0.5f},   0},
    { 9, kAtPlace, {                               }, 10, 0x1362F745, "PROP_HUMAN_SEAT_CHAIR_SMOKING",                    {0, 0, 0.5f}, 180},
    {10, kAtPlace, {                               }, 10, 0x563A5257, "PROP_CAMP_SEAT_CHAIR_STEW",                        {0, 0, 0.5f}, 180},
    {10, kAtPlace, {                               }, 10, 0xE918B40E, "PROP_HUMAN_SEAT_CHAIR_CIGAR",                      {0, 0, 0.5f}, 180},
    {17, kNear,    {-2370.91f, -1595.92f,  155.401f},  2, 0xCD805356, "WORLD_HUMAN_SLEEP_GROUND_ARM",                     {0, 0, 0.5f},  90},
    {17, kAtPlace, {                               }, 10, 0xC7AF6993, "PROP_CAMP_SEAT_CHAIR_STEW_LAZY",                   {0, 0, 0.5f}, 180},
    {18, kAtPlace, {                               }, 10, 0x8348DA2E, "PROP_HUMAN_SEAT_BENCH_MANDOLIN_DOWNBEAT",          {0, 0, 0.5f},   0},
    {20, kAtPlace, {                               }, 10, 0xD51A0D71, "WORLD_HUMAN_SIT_FALL_ASLEEP",                      {0, 0, 1.5f},  90},
    {20, kAtPlace, {                               }, 10, 0xC2DC71CA, "PROP_HUMAN_SEAT_CHAIR_READING",                    {0, 0, 0.5f}, 180},
    {21, kAtPlace, {                               },  6, 0x32B33BCE, "WORLD_HUMAN_SLEEP_GROUND_ARM",                     {0, 0,    1},  90},
    {21, kAtPlace, {                               },  6, 0x3B87DC2F, "PROP_HUMAN_SEAT_CHAIR_READING",                    {0, 0, 0.5f}, 180},
    {22, kNear,    { 202.513f,  980.894f,  193.298f},  1, 0xA4E22DF6, "PROP_HUMAN_SEAT_CHAIR_DRINKING",                   {0, 0, 0.5f}, 180},
    {22, kAtPlace, {                               }, 15, 0x49446542, "PROP_HUMAN_SEAT_BENCH_TIRED",                      {0, 0, 0.5f},   0},
    {22, kAtPlace, {                               }, 10, 0x8C845530, "PROP_CAMP_SEAT_CHAIR_TABLE_STEW",                  {0, 0, 0.5f}, 180},
    {23, kAtPlace, {                               }, 10, 0xE83E19D5, "PROP_CAMP_SEAT_CHAIR_STEW",                        {0, 0, 0.5f}, 180},
    {24, kNear,    { 357.194f, -692.231f,  44.9399f},  1, 0xDF27947E, "PROP_HUMAN_SEAT_BENCH",                            {0, 0, 0.5f},  90},
    {24, kAtPlace, {                               }, 10, 0x16674793, "PROP_HUMAN_SEAT_CHAIR_KNIFE_BADASS",               {0, 0, 0.5f}, 180},
    {28, kAtPlace, {                               },  5, 0x7FEF09D4, "WORLD_HUMAN_SLEEP_GROUND_ARM",                     {0, 0,    1},  90},
    {31, kAtPlace, {                               }, 10, 0x0FC2D114, "PROP_HUMAN_SEAT_CHAIR_CLEAN_RIFLE",                {0, 0, 0.5f}, 180},
    {32, kNear,    {  1117.9f, -1299.01f,  65.3079f},  1, 0xA9EFBB71, "PROP_HUMAN_SEAT_CHAIR_TABLE_DRINKING_BADASS_BEER", {0, 0, 0.5f}, 180},
    {32, kNear,    { 1105.22f, -1330.43f,  64.3122f},  1, 0xA1C0686C, "PROP_HUMAN_SEAT_CHAIR_SMOKING",                    {0, 0, 0.5f}, 180},
    {32, kAtPlace, {                               }, 15, 0x17F09293, "PROP_HUMAN_SEAT_BENCH",                            {0, 0, 0.5f},   0},
    {32, kAtPlace, {                               }, 15, 0x828BCE7B, "PROP_CAMP_SEAT_CHAIR_STEW_LAZY",                   {0, 0, 0.5f}, 180},
    {39, kAtPlace, {                               }, 10, 0x310DDCDB, "PROP_HUMAN_SEAT_BENCH_TIRED",                      {0, 0, 0.5f},  90},
    {42, kAtPlace, {                               },  5, 0x70F88536, "WORLD_HUMAN_SIT_FALL_ASLEEP",                      {0, 0, 1.5f},  90},
    {47, kAtPlace, {                               }, 10, 0xA9EFBB71, "PROP_HUMAN_SEAT_CHAIR_TABLE_DRINKING_BADASS_BEER", {0, 0, 0.5f}, 180},
    {47, kNear,    { 1898.65f,  295.165f,  75.7811f},  2, 0x49446542, "PROP_HUMAN_SEAT_BENCH_TIRED",                      {0, 0, 0.5f},   0},
    {47, kNear,    { 1897.12f,  297.832f,  75.9793f},  2, 0x8C845530, "PROP_CAMP_SEAT_CHAIR_STEW",                        {0, 0, 0.5f}, 180},
    {48, kNear,    { 2850.23f,  1705.89f,  127.933f},  1, 0x1362F745, "PROP_HUMAN_SEAT_CHAIR_CIGAR",                      {0, 0, 0.5f}, 180},
    {48, kAtPlace, {                               }, 10, 0x1B9CF48F, "PROP_CAMP_SEAT_CHAIR_STEW",                        {0, 0, 0.5f}, 180},
    {49, kNear,    { 2630.36f,  1706.26f,  116.644f},  1, 0xE918B40E, "PROP_HUMAN_SEAT_CHAIR_DRINKING",                   {0, 0, 0.5f}, 180},
    {49, kAtPlace, {                               }, 10, 0xAA83809B, "PROP_HUMAN_SEAT_BENCH_MANDOLIN_DOWNBEAT",          {0, 0, 0.5f},  90},
    {49, kAtPlace, {                               }, 10, 0x563A5257, "PROP_CAMP_SEAT_CHAIR_TABLE_STEW",                  {0, 0, 0.5f}, 180},
    {50, kNear,    { 1946.57f,  1947.97f,  266.621f},  1, 0xE0FC158D, "WORLD_HUMAN_SIT_FALL_ASLEEP",                      {0, 0, 1.5f},  90},
    {50, kAtPlace, {                               }, 10, 0xC2DC71CA, "PROP_HUMAN_SEAT_CHAIR_KNIFE_BADASS",               {0, 0, 0.5f}, 180},
};

// A row put between two others of the same place changes the order in which that place receives
// its later spots. Places 16, 19, 37 and 43 have rows only in this table, all with
// WORLD_HUMAN_CROUCH_INSPECT; places 20 and 21 have rows only in kObjectSpots.
constexpr FreeSpotRow kFreeSpots[] = {
    { 0, {-3369.53f, -3311.22f,  -6.12552f}, "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING", 200.5f},
    { 0, { -3396.5f,  -3310.4f,  -3.60185f}, "WORLD_HUMAN_SEAT_STEPS",                 229.4f},
    { 0, {-3384.81f,  -3330.3f,  -6.03395f}, "WORLD_HUMAN_LEAN_CHECK_PISTOL",              51},
    { 0, {-3392.34f, -3310.19f,  -4.64985f}, "WORLD_HUMAN_LEAN_BACK_WALL_SMOKING",        316},
    { 0, {-3412.85f, -3321.35f,  -5.94655f}, "WORLD_HUMAN_LEAN_WALL_RIGHT",               239},
    { 2, {-4353.03f, -2439.68f,   19.9203f}, "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",      66.6f},
    { 2, {-4356.27f, -2458.45f,   20.1125f}, "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",    205.3f},
    { 3, {-1805.44f, -2382.12f,   44.9238f}, "WORLD_CAMP_SIT_GROUND_STEW_LAZY",           161},
    { 3, {-1808.64f, -2391.63f,   42.3908f}, "WORLD_HUMAN_SMOKE",                      198.4f},
    { 3, { -1839.4f, -2368.29f,   44.2849f}, "WORLD_HUMAN_STAND_FISHING",              222.5f},
    { 4, {-1394.51f, -2674.47f,   42.3858f}, "WORLD_HUMAN_LEAN_BACK_WHITTLE",             245},
    { 4, {-1401.17f, -2680.28f,   40.3433f}, "WORLD_HUMAN_LEAN_RAILING_DRINKING",          99},
    { 4, {-1415.91f, -2690.69f,   41.7065f}, "WORLD_HUMAN_LEAN_BACK_WALL_DRINKING",        89},
    { 8, {-5575.67f, -2421.83f,   -7.4577f}, "WORLD_HUMAN_LEAN_TABLE_SHARPEN_KNIFE",      150},
    { 8, {-5569.26f, -2402.49f,  -7.33205f}, "WORLD_HUMAN_LEAN_RAILING_SMOKING",          112},
    { 9, {-5819.97f,  -3739.4f,   -27.002f}, "WORLD_HUMAN_GUARD_MILITARY",                266},
    { 9, {-5845.12f, -3737.73f,  -26.7889f}, "WORLD_HUMAN_LEAN_WALL_LEFT",             266.7f},
    { 9, {-5879.66f, -3759.74f,  -22.6018f}, "WORLD_HUMAN_INSPECT",                      0.3f},
    {10, {-4669.61f,  -3778.9f,   12.7111f}, "WORLD_HUMAN_LEAN_RAILING_DYNAMIC",       108.9f},
    {10, {-4650.95f, -3757.22f,    14.706f}, "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING", 327.7f},
    {10, {-4686.56f, -3746.53f,   13.6503f}, "WORLD_HUMAN_SEAT_STEPS",                    349},
    {10, {-4685.65f, -3736.57f,    12.842f}, "WORLD_HUMAN_LEAN_CHECK_PISTOL",           83.9f},
    {16, {-5432.28f,  -2909.0f,   2.15581f}, "WORLD_HUMAN_CROUCH_INSPECT",                110},
    {16, {-5446.17f, -2925.08f,   2.27574f}, "WORLD_HUMAN_CROUCH_INSPECT",                 80},
    {16, {-5425.07f, -2924.99f, -0.272158f}, "WORLD_HUMAN_CROUCH_INSPECT",                142},
    {16, {-5443.11f, -2908.25f,   1.21625f}, "WORLD_HUMAN_CROUCH_INSPECT",                104},
    {16, {-5431.74f,  -2940.9f,  -1.36179f}, "WORLD_HUMAN_CROUCH_INSPECT",                113},
    {16, {-5419.13f, -2923.12f, -0.454828f}, "WORLD_HUMAN_CROUCH_INSPECT",                285},
    {17, {-2355.68f,  -1578.6f,   152.191f}, "WORLD_HUMAN_LEAN_BACK_WALL_SMOKING",     105.7f},
    {17, {-2380.52f, -1585.38f,   152.873f}, "WORLD_HUMAN_LEAN_WALL_RIGHT",            238.6f},
    {18, {-2560.82f,  -1353.2f,   150.064f}, "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",        264},
    {18, {-2582.13f, -1377.68f,   147.713f}, "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",     86.5f},
    {18, {-2574.72f, -1413.36f,   149.823f}, "WORLD_CAMP_SIT_GROUND_STEW_LAZY",        162.8f},
    {19, {-971.583f, -1183.81f,   57.9093f}, "WORLD_HUMAN_CROUCH_INSPECT",             180.3f},
    {19, { -949.47f, -1165.68f,   60.3384f}, "WORLD_HUMAN_CROUCH_INSPECT",                318},
    {19, {-985.063f, -1190.81f,   56.7412f}, "WORLD_HUMAN_CROUCH_INSPECT",                244},
    {19, {-979.964f, -1184.09f,   58.1737f}, "WORLD_HUMAN_CROUCH_INSPECT",                194},
    {19, {-977.904f, -1199.71f,   57.6561f}, "WORLD_HUMAN_CROUCH_INSPECT",              72.9f},
    {19, {-961.583f, -1188.61f,   59.7309f}, "WORLD_HUMAN_CROUCH_INSPECT",                 45},
    {19, {-994.858f, -1209.37f,   56.1883f}, "WORLD_HUMAN_CROUCH_INSPECT",                 83},
    {22, { 241.628f,  953.872f,    188.87f}, "WORLD_HUMAN_SMOKE",                          75},
    {22, {  252.85f,  1005.15f,   190.124f}, "WORLD_HUMAN_STAND_FISHING",              116.5f},
    {22, { 244.327f,  961.989f,   190.217f}, "WORLD_HUMAN_LEAN_BACK_WHITTLE",              49},
    {22, { 209.161f,  956.916f,    192.19f}, "WORLD_HUMAN_LEAN_RAILING_DRINKING",         182},
    {23, {-142.395f,  1449.62f,   116.105f}, "WORLD_HUMAN_LEAN_BACK_WALL_DRINKING",         8},
    {23, {-122.556f,  1469.21f,   116.687f}, "WORLD_HUMAN_LEAN_TABLE_SHARPEN_KNIFE",   136.4f},
    {24, { 314.585f, -672.715f,    43.147f}, "WORLD_HUMAN_LEAN_RAILING_SMOKING",          336},
    {24, { 348.482f, -669.045f,   43.2991f}, "WORLD_HUMAN_GUARD_MILITARY",             152.9f},
    {24, { 350.864f, -686.744f,   42.7012f}, "WORLD_HUMAN_LEAN_WALL_LEFT",             355.4f},
    {24, { 329.052f, -705.923f,    45.071f}, "WORLD_HUMAN_INSPECT",                     76.6f},
    {28, {-325.845f,  761.278f,   117.193f}, "WORLD_HUMAN_LEAN_RAILING_DYNAMIC",          210},
    {29, {-323.928f,  762.422f,   117.682f}, "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING",    191},
    {29, {-327.632f,  755.573f,   117.145f}, "WORLD_HUMAN_SEAT_STEPS",                 227.5f},
    {31, { 1133.26f, -985.472f,   70.8607f}, "WORLD_HUMAN_LEAN_CHECK_PISTOL",           13.3f},
    {31, { 1109.46f, -943.961f,   68.9867f}, "WORLD_HUMAN_LEAN_BACK_WALL_SMOKING",        307},
    {31, { 1123.07f, -966.433f,   67.4499f}, "WORLD_HUMAN_LEAN_WALL_RIGHT",            331.2f},
    {31, { 1149.13f, -1006.81f,   70.6021f}, "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",        189},
    {31, { 1089.47f, -987.538f,   69.9007f}, "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",    203.5f},
    {32, { 1105.62f, -1305.31f,    68.903f}, "WORLD_CAMP_SIT_GROUND_STEW_LAZY",        218.9f},
    {32, { 1124.59f, -1314.51f,    66.235f}, "WORLD_HUMAN_SMOKE",                         233},
    {37, { 1317.34f, -1220.86f,   82.2286f}, "WORLD_HUMAN_CROUCH_INSPECT",             166.3f},
    {37, { 1266.33f,  -1224.5f,   79.2578f}, "WORLD_HUMAN_CROUCH_INSPECT",              41.7f},
    {37, { 1323.72f, -1215.97f,   81.3335f}, "WORLD_HUMAN_CROUCH_INSPECT",                 32},
    {37, { 1275.81f, -1221.73f,   79.7774f}, "WORLD_HUMAN_CROUCH_INSPECT",             246.7f},
    {37, {  1268.5f, -1218.77f,    80.435f}, "WORLD_HUMAN_CROUCH_INSPECT",                129},
    {37, { 1273.34f, -1247.15f,   79.6439f}, "WORLD_HUMAN_CROUCH_INSPECT",                334},
    {37, { 1311.86f,  -1208.8f,   82.9922f}, "WORLD_HUMAN_CROUCH_INSPECT",                 87},
    {37, { 1301.33f, -1231.66f,   83.3799f}, "WORLD_HUMAN_CROUCH_INSPECT",                112},
    {38, { 2087.43f, -258.421f,   45.4814f}, "WORLD_HUMAN_STAND_FISHING",              256.2f},
    {38, { 2106.37f, -305.026f,   43.0402f}, "WORLD_HUMAN_LEAN_BACK_WHITTLE",             236},
    {38, { 2102.98f, -257.445f,   41.9123f}, "WORLD_HUMAN_LEAN_RAILING_DRINKING",          35},
    {38, { 2124.66f, -308.784f,   42.8596f}, "WORLD_HUMAN_LEAN_BACK_WALL_DRINKING",       338},
    {39, {  2880.8f, -225.147f,   40.0802f}, "WORLD_HUMAN_LEAN_TABLE_SHARPEN_KNIFE",      173},
    {39, { 2862.21f, -242.865f,   42.3337f}, "WORLD_HUMAN_LEAN_RAILING_SMOKING",          301},
    {39, { 2876.41f, -289.481f,   43.1573f}, "WORLD_HUMAN_GUARD_MILITARY",                 40},
    {39, { 2912.39f, -253.775f,   40.9622f}, "WORLD_HUMAN_LEAN_WALL_LEFT",                104},
    {40, { 1966.47f, -1598.23f,   40.6071f}, "WORLD_HUMAN_INSPECT",                       111},
    {40, { 2020.92f, -1623.29f,   42.4009f}, "WORLD_HUMAN_LEAN_RAILING_DYNAMIC",       171.4f},
    {40, { 1991.02f, -1608.88f,   42.0348f}, "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING", 340.4f},
    {40, {  1980.1f, -1616.83f,   43.8843f}, "WORLD_HUMAN_SEAT_STEPS",                    124},
    {40, { 1975.71f, -1599.38f,   41.0477f}, "WORLD_HUMAN_LEAN_CHECK_PISTOL",             110},
    {40, { 1995.02f, -1634.85f,   41.5277f}, "WORLD_HUMAN_LEAN_BACK_WALL_SMOKING",        317},
    {40, { 2004.95f, -1587.19f,   43.3468f}, "WORLD_HUMAN_LEAN_WALL_RIGHT",               314},
    {40, { 1994.88f,  -1607.8f,   40.4997f}, "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",     216.2f},
    {42, { 2639.36f, -1229.81f,   59.8182f}, "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",    238.1f},
    {43, { 2757.95f, -1067.05f,   45.3124f}, "WORLD_HUMAN_CROUCH_INSPECT",             351.6f},
    {43, { 2768.85f,  -1064.4f,   48.0474f}, "WORLD_HUMAN_CROUCH_INSPECT",                192},
    {43, { 2717.26f, -1076.25f,   48.9667f}, "WORLD_HUMAN_CROUCH_INSPECT",              80.6f},
    {43, {  2741.3f, -1014.28f,   48.8495f}, "WORLD_HUMAN_CROUCH_INSPECT",              11.2f},
    {43, { 2776.43f, -1054.06f,   47.8101f}, "WORLD_HUMAN_CROUCH_INSPECT",             135.4f},
    {43, { 2679.44f, -1067.34f,   46.6157f}, "WORLD_HUMAN_CROUCH_INSPECT",             197.7f},
    {43, { 2684.86f, -1097.87f,   45.6851f}, "WORLD_HUMAN_CROUCH_INSPECT",             358.7f},
    {43, { 2717.19f, -1041.69f,   49.6163f}, "WORLD_HUMAN_CROUCH_INSPECT",              23.6f},
    {43, { 2706.91f, -1070.27f,   49.5367f}, "WORLD_HUMAN_CROUCH_INSPECT",                 14},
    {43, { 2714.28f, -1032.01f,   48.4166f}, "WORLD_HUMAN_CROUCH_INSPECT",              90.2f},
    {47, { 1894.92f,  299.828f,   76.9728f}, "WORLD_HUMAN_LEAN_RAILING_SMOKING",          296},
    {47, {  1876.5f,  288.787f,   75.7943f}, "WORLD_HUMAN_LEAN_BACK_WALL_SMOKING",     120.2f},
    {47, { 1893.13f,  288.248f,   76.4853f}, "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING", 194.2f},
    {48, { 2824.56f,  1682.93f,    132.18f}, "WORLD_CAMP_SIT_GROUND_STEW_LAZY",        314.5f},
    {48, { 2831.85f,  1688.59f,   127.657f}, "WORLD_HUMAN_SMOKE",                       35.3f},
    {48, { 2850.54f,  1692.19f,   130.661f}, "WORLD_HUMAN_STAND_FISHING",                 184},
    {48, { 2817.57f,  1703.47f,   127.233f}, "WORLD_HUMAN_LEAN_BACK_WHITTLE",             123},
    {49, { 2616.25f,  1697.07f,   117.868f}, "WORLD_HUMAN_LEAN_RAILING_DRINKING",      297.1f},
    {49, { 2624.66f,  1680.83f,   115.415f}, "WORLD_HUMAN_LEAN_BACK_WALL_DRINKING",    219.5f},
    {49, { 2630.81f,  1675.12f,   117.644f}, "WORLD_HUMAN_LEAN_TABLE_SHARPEN_KNIFE",   344.5f},
    {50, { 1899.98f,  1930.19f,   264.621f}, "WORLD_HUMAN_LEAN_RAILING_SMOKING",          258},
    {50, { 1909.22f,  1961.95f,   265.881f}, "WORLD_HUMAN_GUARD_MILITARY",                 98},
    {50, { 1919.38f,  1919.68f,   264.008f}, "WORLD_HUMAN_LEAN_WALL_LEFT",                 19},
    {50, { 1932.42f,  1935.32f,   264.802f}, "WORLD_HUMAN_INSPECT",                       227},
    {50, { 1957.65f,   1945.3f,   267.596f}, "WORLD_HUMAN_LEAN_RAILING_DYNAMIC",          323},
    {50, { 1906.69f,  1960.98f,   266.146f}, "WORLD_HUMAN_LEAN_BACK_RAILING_DRINKING",    149},
};
// clang-format on

bool IsUnusedId(int32_t id) {
  // The search gives the end of the array for an id that is not listed, so 30 yields true and 31
  // yields false.
  return std::ranges::find(kUnusedIds, id) != std::end(kUnusedIds);
}

// Gives a place its spots from both tables. tableId is the id from the place's row, not the number
// the place was given, so the match holds even if the two differ. Place 0 gets three object spots
// and then five free ones; place 5 matches no row and gets none. The place must already be
// constructed with its position, because kAtPlace rows read it back.
void AddSpots(Place& place, int32_t tableId) {
  for (const ObjectSpotRow& row : kObjectSpots) {
    if (row.place != tableId) continue;
    // A kAtPlace row leaves searchPosition as an empty filler, so it must not be read for such a
    // row. Of the rows of place 0, the first searches around its own point at x -3432.5, the other
    // two around the place itself at x -3400.69.
    Vector3 from = row.from == kAtPlace ? place.GetPosition() : row.searchPosition;
    place.AddObjectSpot(from, row.searchRadius, row.model, row.scenario, row.offset, row.heading);
  }
  // Swapping the two loops would change the order in which a place receives its spots, so code
  // that picks a spot by its index would get a different one.
  for (const FreeSpotRow& row : kFreeSpots) {
    if (row.place == tableId) place.AddSpot(row.position, row.scenario, row.heading);
  }
}

}  // namespace

// Neither the constructor nor any other function here sets this, so it has to be pointed at a
// registry before use. The null is in place before any dynamic initialization runs, so it cannot
// undo an assignment made while the program loads.
HideoutRegistry* Hideouts = nullptr;

// Walks kPlaces from front to back, one area at a time; rest is a view of the rows still to be
// built, and no row is copied. The first turn finds Armadillo's seven rows and leaves a view that
// begins with Tumbleweed's nine; the last takes Annesburg's seven and leaves rest empty. The areas
// must be built in this order because the number counter runs on from one area to the next.
HideoutRegistry::HideoutRegistry() {
  std::span<const PlaceRow> rest = kPlaces;
  // Each turn removes at least one row, since the front row always matches its own area, so the
  // loop ends.
  while (!rest.empty()) {
    // The search stops at the first row of another area, or at the end of rest for the last area,
    // so the distance from the start is the length of the run in both cases. The lambda holds rest
    // by reference, which works because rest does not change until the search is over.
    auto areaEnd = std::ranges::find_if(
        rest, [&](const PlaceRow& row) { return row.area != rest.front().area; });
    size_t count = static_cast<size_t>(areaEnd - rest.begin());
    BuildArea(rest.first(count));
    rest = rest.subspan(count);
  }
}

// Creates the places of one area. It needs at least one row, as it reads table.front() at the end,
// and rows of a single area, as the whole list is filed under the first row's. Two orders are in
// play: places are created and numbered by id, while the list keeps the order of the table.
// Armadillo's rows carry the ids 0, 2, 5, 6, 7, 3, 4, so Twin Rocks is third in the list but the
// fifth place created.
void HideoutRegistry::BuildArea(std::span<const PlaceRow> table) {
  // Row indexes are sorted instead of the rows themselves: the table is constant, and the index
  // later tells which slot of the list the place belongs in.
  std::vector<size_t> buildOrder(table.size());
  for (size_t i = 0; i < table.size(); ++i) buildOrder[i] = i;
  // Compares the ids but moves only the indexes. For Armadillo 0, 1, 2, 3, 4, 5, 6 becomes 0, 1,
  // 5, 6, 2, 3, 4. The sort is not stable, which makes no difference while ids are unique.
  std::ranges::sort(buildOrder, {}, [&](size_t i) { return table[i].id; });

  // Full length from the start, because slots are filled out of order: Valentine's slot 1 (id 22)
  // is set before its slot 0 (id 23). Each index occurs once in buildOrder, so no slot is left
  // unset.
  PlaceList list(table.size());
  for (size_t i : buildOrder) {
    // The counter has to pass over unused numbers before one is taken. After Valentine's last
    // place, 29, it stands at 30 and moves to 31 for Robard Farm; after 32 it passes over 33 and
    // gives 34 to Hagens Orchards. The numbers match the ids provided that nextId is 0 when the
    // first area is built.
    const PlaceRow& row = table[i];
    while (IsUnusedId(nextId)) ++nextId;
    // The arguments follow the constructor's order, not the column order of PlaceRow: position and
    // radius come before kind and name. The address of the new place is kept below, so places_
    // must be a container that does not move its elements as it grows; a std::vector that
    // reallocates would leave the earlier pointers dangling.
    Place& place = places_.emplace_back(nextId++, ToAreaHash(row.area), row.position, row.radius,
                                        row.kind, row.name, row.tag);
    if (row.occupantModel != nullptr) place.SetOccupantModel(row.occupantModel);
    AddSpots(place, row.id);
    // The slot is the row's index, not a count of the turns so far, which would put the list in id
    // order.
    list[i] = &place;
  }
  // Filed once every slot is set; list is not used after the move. The key goes through ToAreaHash
  // just as the area given to each Place does, so the key and the area of the places under it
  // agree.
  byArea[ToAreaHash(table.front().area)] = std::move(list);
}

// The area must be in the form ToAreaHash gives, since BuildArea files the lists under that. The
// list is returned by value, in table order, but its entries point at places the registry holds,
// so they must not be used after the registry is gone.
PlaceList HideoutRegistry::HideoutsOfArea(AreaHash area) {
  return byArea[area];
}

}  // namespace tamberlo
