// Placeholders of the files a game folder holds beside the plugin's own
// folder: the game's RDR2.exe, the script host's ScriptHookRDR2.dll and its
// loader dinput8.dll, and Tamberlo.asi. They make a kept simulated game
// folder one that tamberlo-check reviews whole, install and last run. Each is
// a Windows x64 image of the right kind with headers only: no code, nothing
// that runs.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace tamberlo::sim {

inline constexpr std::array<const char*, 4> kPlaceholderFiles = {"RDR2.exe", "ScriptHookRDR2.dll",
                                                                 "dinput8.dll", "Tamberlo.asi"};

// The bytes of a headers-only PE32+ image for x86-64: a DLL or a program.
std::string PlaceholderImage(bool dll);

// Writes the placeholders into `gameDir`, beside what is there; empty on
// success, else the system's reason.
std::string WritePlaceholders(const std::filesystem::path& gameDir);

}  // namespace tamberlo::sim
