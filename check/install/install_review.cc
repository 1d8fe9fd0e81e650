/*
 * Checks a game folder step by step and adds what it finds, with fixes, to the caller's Report. A
 * step that leaves nothing further to look at ends the check: no folder, no RDR2.exe, no Tamberlo
 * folder, no regular log file. The DLL steps do not stop, so several missing or broken DLLs are
 * told in one go. A DLL that is there goes through InspectDll, and ReviewDllFile turns the verdict
 * into a finding. At the end the log goes to ReviewLastRun, along with whether the settings file
 * is newer than it.
 */
#include "check/install/install_review.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "check/install/dll_image.h"
#include "check/last_run/last_run.h"
#include "check/text/path_text.h"
#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "log/log.h"

namespace tamberlo::check {
namespace {

constexpr const char* kGameProgram = "RDR2.exe";

// The error_code overload does not throw: a path that is missing or cannot be examined gives
// false, as a folder does. Links are followed, so a link to a regular file counts as one.
bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Whether the log can be written, learnt without writing: the file is
// opened for reading and writing (never created, never emptied) and closed
// again, so its bytes and times stay as they are.
bool LogIsWritable(const std::filesystem::path& log) {
  // `in` together with `out`, without `trunc`, needs an existing file and keeps its content; `out`
  // alone would empty the log.
  std::fstream file(log, std::ios::in | std::ios::out | std::ios::binary);
  return file.is_open();
}

// Strictly later: equal times give false, and so does a file whose time cannot be read, a missing
// one included.
bool WrittenAfter(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  auto timeA = std::filesystem::last_write_time(a, error);
  // Looked at before the second call, which clears `error` when it succeeds and would hide this
  // failure.
  if (error) return false;
  auto timeB = std::filesystem::last_write_time(b, error);
  return !error && timeA > timeB;
}

// Whether a folder holds Tamberlo's own files, as the zip unpacks them.
bool HoldsTamberlo(const std::filesystem::path& dir) {
  std::error_code error;
  // One of the three is enough, so a folder with only part of the zip's content is recognised too.
  return IsFile(dir / "Tamberlo.asi") || IsFile(dir / "TamberloCheck.exe") ||
         std::filesystem::is_directory(dir / kPluginFolder, error);
}

// A folder just below the game folder that holds Tamberlo.asi: the zip
// unpacked into a folder of its own, as Windows' "Extract All" does.
std::optional<std::filesystem::path> UnpackedOneDown(const std::filesystem::path& gameDir) {
  std::error_code error;
  std::vector<std::filesystem::path> found;
  // A folder that cannot be listed gives the end iterator, so the loop does not run and nothing is
  // thrown. The body's is_directory writes the same `error`, but increment sets it afresh before
  // the condition reads it: one entry that cannot be examined does not end the search.
  for (std::filesystem::directory_iterator it(gameDir, error), end; !error && it != end;
       it.increment(error)) {
    // The plugin's own folder is left out because a Tamberlo.asi inside it is another mistake, for
    // which ReviewInstall has a fix of its own.
    if (it->is_directory(error) && it->path().filename() != kPluginFolder &&
        IsFile(it->path() / "Tamberlo.asi")) {
      found.push_back(it->path());
    }
  }
  if (found.empty()) return std::nullopt;
  // Directory order is unspecified; sorting makes the same folder be named on each run. With "b"
  // and "a" both holding the plugin, "a" is returned.
  std::sort(found.begin(), found.end());
  return found.front();
}

// `from` must lie directly below `to`: only its last part is shown, and the player finds it by
// that name inside `to`. Both callers keep to this, whether the folder checked is the inner or the
// outer one.
std::string MoveUpFix(const std::filesystem::path& from, const std::filesystem::path& to) {
  return "Fix: Tamberlo's files are one folder down, in " + PathText(from.filename()) +
         ": move everything in that folder (Tamberlo.asi, TamberloCheck.exe and the Tamberlo "
         "folder) up into " + PathText(to) + ", then delete the empty folder.";
}

// The folder checked holds no RDR2.exe: either the zip was unpacked one folder
// below the game folder, or this is not the game folder at all.
void ReviewNotGameFolder(const std::filesystem::path& dir, Report& report) {
  std::filesystem::path parent = dir.parent_path();
  if (HoldsTamberlo(dir) && !parent.empty() && parent != dir && IsFile(parent / kGameProgram)) {
    report.Add(Severity::kError, "Tamberlo's files are one folder below the game folder",
               {"This folder holds Tamberlo's files, and the folder above it, " +
                    PathText(parent) + ", holds RDR2.exe: the zip was unpacked into a folder "
                    "of its own (Windows' \"Extract All\" does that). The game looks for "
                    "Tamberlo.asi and the Tamberlo folder beside RDR2.exe only.",
                MoveUpFix(dir, parent)});
    return;
  }
  report.Add(Severity::kError, "RDR2.exe is not in this folder: it is not the game folder",
             {"Tamberlo's files go into the game folder, the one that holds RDR2.exe.",
              "Fix: unpack the zip into the game folder and run the checker there, or name "
              "the game folder: --game-dir FOLDER."});
}

// A DLL of the game folder, there: whether it is a whole Windows x64 DLL.
// `ok` is the finding when it is, `again` the fix when it is not.
void ReviewDllFile(const std::filesystem::path& file, const std::string& ok,
                   const std::string& again, Report& report) {
  std::string name = PathText(file.filename());
  DllImage image = InspectDll(file);
  // There is no default case, so a compiler that warns of unhandled enum values can point at a new
  // Verdict without a finding.
  switch (image.verdict) {
    case DllImage::Verdict::kX64Dll:
      report.Add(Severity::kOk, ok);
      return;
    // `again` is not used here: the file is present, and its permissions may be all that stands in
    // the way.
    case DllImage::Verdict::kUnreadable:
      report.Add(Severity::kError, name + " cannot be read",
                 {"Fix: check the file's permissions, or copy it again."});
      return;
    case DllImage::Verdict::kEmpty:
      report.Add(Severity::kError, name + " is empty (0 bytes)",
                 {"The game does not load it.", again});
      return;
    case DllImage::Verdict::kNotWindows:
      report.Add(Severity::kError, name + " is not a Windows DLL",
                 {"The file holds something else (a web page saved in its place, say); the "
                  "game does not load it.",
                  again});
      return;
    case DllImage::Verdict::kNotX64Dll:
      report.Add(Severity::kError, name + " is not a 64-bit Windows DLL",
                 {"The game is 64-bit and loads 64-bit DLLs only.", again});
      return;
    // `expected` is the end of the headers or of the furthest section, whichever is greater. A
    // section of 4096 bytes at offset 1024 calls for 5120 bytes, so a file of 3000 is told as
    // "3000 bytes of 5120".
    case DllImage::Verdict::kCutOff:
      report.Add(Severity::kError,
                 name + " is cut off: " + std::to_string(image.size) + " bytes of " +
                     std::to_string(image.expected),
                 {"The download or the copy stopped early; the game does not load it.", again});
      return;
  }
}

}  // namespace

void ReviewInstall(const std::filesystem::path& gameDir, Report& report) {
  report.StartSection("Install (game folder: " + PathText(gameDir) + ")");
  std::error_code error;
  // A path that does not exist ends here as well. `error` only selects the overload that does not
  // throw; its value is not read.
  if (!std::filesystem::is_directory(gameDir, error)) {
    report.Add(Severity::kError, "This is not a folder",
               {"Name the game folder, the one that holds RDR2.exe."});
    return;
  }
  std::filesystem::path folder = gameDir / kPluginFolder;
  // Comes before the checks of single files: outside the game folder, advice to copy DLLs "into
  // the game folder" would send the player to the wrong place.
  if (!IsFile(gameDir / kGameProgram)) {
    ReviewNotGameFolder(gameDir, report);
    return;
  }
  report.Add(Severity::kOk, "RDR2.exe is in the game folder");
  // Searched once, used twice: for a missing Tamberlo.asi and for a missing Tamberlo folder. When
  // both are there the result goes unused.
  std::optional<std::filesystem::path> unpacked = UnpackedOneDown(gameDir);
  // One fix for both DLLs, since they come from the same download.
  const char* hookAgain =
      "Fix: install Script Hook RDR2 again: copy ScriptHookRDR2.dll and dinput8.dll from its "
      "download into the game folder.";
  if (IsFile(gameDir / "ScriptHookRDR2.dll")) {
    ReviewDllFile(gameDir / "ScriptHookRDR2.dll", "ScriptHookRDR2.dll is in the game folder",
                  hookAgain, report);
  } else {
    report.Add(Severity::kError, "ScriptHookRDR2.dll is not in the game folder",
               {"Without Script Hook RDR2 the game never loads Tamberlo.",
                "Fix: install Script Hook RDR2 (ScriptHookRDR2.dll and its dinput8.dll) into "
                "the game folder."});
  }
  if (IsFile(gameDir / "dinput8.dll")) {
    ReviewDllFile(gameDir / "dinput8.dll",
                  "dinput8.dll, the loader of .asi plugins, is in the game folder", hookAgain,
                  report);
  } else {
    report.Add(Severity::kError, "dinput8.dll is not in the game folder",
               {"It is the loader of .asi plugins that comes with Script Hook RDR2: without "
                "it the game loads no .asi file, Tamberlo.asi included.",
                "Fix: copy dinput8.dll from the Script Hook RDR2 download into the game "
                "folder."});
  }
  if (IsFile(gameDir / "Tamberlo.asi")) {
    ReviewDllFile(gameDir / "Tamberlo.asi", "Tamberlo.asi is in the game folder, a Windows x64 DLL",
                  "Fix: download the zip again and copy Tamberlo.asi from it.", report);
  } else {
    // The plain copy is the fallback; a misplaced Tamberlo.asi found nearby replaces it with a
    // move. The Tamberlo folder is tried first, and `unpacked` never names that folder, so the two
    // cases stay apart.
    std::string fix = "Fix: copy Tamberlo.asi from the zip into the game folder.";
    if (IsFile(folder / "Tamberlo.asi")) {
      fix = "Fix: it is in the Tamberlo folder: move it up, beside ScriptHookRDR2.dll.";
    } else if (unpacked) {
      fix = MoveUpFix(*unpacked, gameDir);
    }
    report.Add(Severity::kError, "Tamberlo.asi is not in the game folder", {fix});
  }
  // Ends the check when the folder is missing, as the plugin then has written no log to review.
  if (!std::filesystem::is_directory(folder, error)) {
    report.Add(Severity::kError, "There is no Tamberlo folder in the game folder",
               {"Without it the plugin cannot read its settings and stops at start-up, and it "
                "writes no log at all (it never creates the folder).",
                unpacked ? MoveUpFix(*unpacked, gameDir)
                         : "Fix: copy the zip's Tamberlo folder, with its Horses.dat, into the "
                           "game folder."});
    return;
  }
  report.Add(Severity::kOk, "The Tamberlo folder is there");
  std::filesystem::path log = gameDir / kLogPath;
  std::filesystem::path settings = folder / kSettingsFileName;
  // Asked before IsFile to keep two cases apart: nothing there yet is normal and only a note,
  // while something other than a file in the log's place is a warning.
  if (!std::filesystem::exists(log, error)) {
    report.Add(Severity::kNote, "There is no Log.log yet: the plugin makes it with its first line");
    return;
  }
  if (!IsFile(log)) {
    // A folder or a pipe in its place: opening a pipe could wait forever.
    report.Add(Severity::kWarning, "Log.log is not a file",
               {"The plugin cannot write its log.", "Fix: remove what is there in its place."});
    return;
  }
  // Neither outcome returns: a log that cannot be written can often still be read, and its last
  // run is worth telling.
  if (LogIsWritable(log)) {
    report.Add(Severity::kOk, "Log.log can be written");
  } else {
    report.Add(Severity::kWarning, "Log.log cannot be written",
               {"The plugin runs, but drops every log line.",
                "Fix: clear the file's read-only flag, or delete it."});
  }

  report.StartSection("Last run (" + PathText(log) + ")");
  // With Horses.dat saved at 18:05 and the log last written at 18:00 the flag is true, and the
  // log's complaints about settings may be out of date. A missing settings file gives false and
  // counts as unchanged.
  ReviewLastRun(log, WrittenAfter(settings, log), report);
}

}  // namespace tamberlo::check
