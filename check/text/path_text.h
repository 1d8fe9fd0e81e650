// How the checker shows the names a player gave it and the paths it read: as
// the player knows them, letters beyond ASCII included (in UTF-8), but every
// byte that is no printable text written as an escape, so that nothing a
// name holds can move the cursor or colour a console.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tamberlo::check {

// UTF-8 text made safe to print: printable ASCII and well-formed UTF-8 of
// printable characters as they are; control bytes, DEL, the C1 controls,
// the marks that turn a line's direction and bytes that are no UTF-8 as
// common::VisibleText writes them (\t, \r, \0, \xNN), a backslash doubled.
// Longer than `maxShown` bytes, it is cut, with its full size given.
std::string ReadableText(std::string_view text, size_t maxShown = 200);

// A path as the system writes it: its own separators throughout (a backslash
// on Windows, shown single there) and its letters as in ReadableText.
std::string PathText(const std::filesystem::path& path);

// The path that UTF-8 text names, such as a command-line argument; on
// Windows the text may name any file, inside the ANSI code page or not.
std::filesystem::path PathOfUtf8(const std::string& text);

}  // namespace tamberlo::check
