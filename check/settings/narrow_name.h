// NarrowName: the name by which a narrow open, as the plugin's reader makes
// it, reaches a file of the current folder. On Windows a narrow name passes
// through the ANSI code page: a name with letters outside it is reached by
// its short (8.3) name where the volume keeps one, else not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tamberlo::check {

// Nothing when no narrow name reaches `name`.
std::optional<std::string> NarrowName(const std::filesystem::path& name);

}  // namespace tamberlo::check
