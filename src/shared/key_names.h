// The keys a player may name in Horses.dat (toggle_key), each with the
// Windows virtual-key code that the host's keyboard messages carry for it.
// The checker reads the same table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tamberlo {

struct KeyName {
  const char* name;  // as the player's guide writes it; read in any case
  uint32_t code;     // Windows virtual-key code
};

// clang-format off
inline constexpr KeyName kKeyNames[] = {
    {"F1",         0x70},
    {"F2",         0x71},
    {"F3",         0x72},
    {"F4",         0x73},
    {"F5",         0x74},
    {"F6",         0x75},
    {"F7",         0x76},
    {"F8",         0x77},
    {"F9",         0x78},
    {"F10",        0x79},
    {"F11",        0x7A},
    {"F12",        0x7B},
    {"A",          0x41},
    {"B",          0x42},
    {"C",          0x43},
    {"D",          0x44},
    {"E",          0x45},
    {"F",          0x46},
    {"G",          0x47},
    {"H",          0x48},
    {"I",          0x49},
    {"J",          0x4A},
    {"K",          0x4B},
    {"L",          0x4C},
    {"M",          0x4D},
    {"N",          0x4E},
    {"O",          0x4F},
    {"P",          0x50},
    {"Q",          0x51},
    {"R",          0x52},
    {"S",          0x53},
    {"T",          0x54},
    {"U",          0x55},
    {"V",          0x56},
    {"W",          0x57},
    {"X",          0x58},
    {"Y",          0x59},
    {"Z",          0x5A},
    {"0",          0x30},
    {"1",          0x31},
    {"2",          0x32},
    {"3",          0x33},
    {"4",          0x34},
    {"5",          0x35},
    {"6",          0x36},
    {"7",          0x37},
    {"8",          0x38},
    {"9",          0x39},
    {"NumPad0",    0x60},
    {"NumPad1",    0x61},
    {"NumPad2",    0x62},
    {"NumPad3",    0x63},
    {"NumPad4",    0x64},
    {"NumPad5",    0x65},
    {"NumPad6",    0x66},
    {"NumPad7",    0x67},
    {"NumPad8",    0x68},
    {"NumPad9",    0x69},
    {"Insert",     0x2D},
    {"Delete",     0x2E},
    {"Home",       0x24},
    {"End",        0x23},
    {"PageUp",     0x21},
    {"PageDown",   0x22},
    {"Pause",      0x13},
    {"ScrollLock", 0x91},
};
// clang-format on

// The code of the key named `name`, small and capital letters alike; nothing
// when it names none of the keys above (nothing trimmed: " F9" names none).
std::optional<uint32_t> KeyCodeOf(std::string_view name);

// The table's name of a key code; nullptr for a code it does not name.
const char* KeyNameOf(uint32_t code);

}  // namespace tamberlo
