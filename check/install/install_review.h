// ReviewInstall: the files the game needs for Tamberlo to run, in a game
// folder (the game itself; the host library, its loader and the plugin, each
// a whole Windows x64 DLL; the plugin's folder, its settings and its log),
// and what the plugin's log tells of its last run. A folder without RDR2.exe
// is told apart: Tamberlo's files unpacked one folder below the game folder,
// or no game folder at all. Nothing is written.
#pragma once

#include <filesystem>

#include "check/report/report.h"

namespace tamberlo::check {

void ReviewInstall(const std::filesystem::path& gameDir, Report& report);

}  // namespace tamberlo::check
