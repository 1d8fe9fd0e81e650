// The settings that the plugin reads from Horses.dat, and the chance's value
// when the file does not set it.
#pragma once

namespace tamberlo {

// The chance of an extra horse per wild horse.
inline constexpr const char* kSpawnFrequencyKey = "spawn_frequency";
inline constexpr float kDefaultSpawnFrequency = 0.05f;
// The models to draw from, comma-separated.
inline constexpr const char* kHorseModelsKey = "horse_models";
// The key whose release pauses and resumes the extra horses; unset: none.
inline constexpr const char* kToggleKeyKey = "toggle_key";

}  // namespace tamberlo
