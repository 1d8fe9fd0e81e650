// ReviewInstall: the files the game needs for Tamberlo to run, in a game
// folder (the host library, the plugin, its folder, its settings and its
// log), and what the plugin's log tells of its last run. Nothing is written.
#pragma once

#include <filesystem>

#include "check/report.h"

namespace tamberlo::check {

void ReviewInstall(const std::filesystem::path& gameDir, Report& report);

}  // namespace tamberlo::check
