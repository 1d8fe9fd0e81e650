/*
 * Checks by presence alone that the plugin's files are in a game folder, and adds the findings to
 * the caller's Report; the DLLs are not opened. A missing DLL does not end the check, so both can
 * be told at once, but a missing folder or a log that is absent or no regular file does. When a
 * log is there, ReviewLastRun gets it together with whether the settings were written later.
 */
#include "check/install_review.h"

#include <fstream>
#include <string>

#include "check/last_run.h"
#include "data/data_file.h"
#include "data/dict_data_file.h"
#include "log/log.h"

namespace tamberlo::check {
namespace {

// Never throws for a bad path: what is missing, cannot be examined or is a folder gives false.
bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Whether the log can be written, learnt without writing: the file is
// opened for reading and writing (never created, never emptied) and closed
// again, so its bytes and times stay as they are.
bool LogIsWritable(const std::filesystem::path& log) {
  // Without `trunc` this mode fails on a missing file and leaves an existing one's content alone.
  std::fstream file(log, std::ios::in | std::ios::out | std::ios::binary);
  return file.is_open();
}

// False when the times are equal or when either cannot be read, so a missing settings file counts
// as not changed.
bool WrittenAfter(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  auto timeA = std::filesystem::last_write_time(a, error);
  // Must come before the second call, whose success would reset `error`.
  if (error) return false;
  auto timeB = std::filesystem::last_write_time(b, error);
  return !error && timeA > timeB;
}

}  // namespace

void ReviewInstall(const std::filesystem::path& gameDir, Report& report) {
  report.StartSection("Install (game folder: " + gameDir.string() + ")");
  std::error_code error;
  // Also true for a path that does not exist; `error` is passed only to avoid an exception.
  if (!std::filesystem::is_directory(gameDir, error)) {
    report.Add(Severity::kError, "This is not a folder",
               {"Name the game folder, the one that holds RDR2.exe."});
    return;
  }
  std::filesystem::path folder = gameDir / kPluginFolder;
  if (IsFile(gameDir / "ScriptHookRDR2.dll")) {
    report.Add(Severity::kOk, "ScriptHookRDR2.dll is in the game folder");
  } else {
    report.Add(Severity::kError, "ScriptHookRDR2.dll is not in the game folder",
               {"Without Script Hook RDR2 the game never loads Tamberlo.",
                "Fix: install Script Hook RDR2 (ScriptHookRDR2.dll and its dinput8.dll) into "
                "the game folder."});
  }
  if (IsFile(gameDir / "Tamberlo.asi")) {
    report.Add(Severity::kOk, "Tamberlo.asi is in the game folder");
  } else {
    // The fix depends on where the file is: one found inside the Tamberlo folder only has to be
    // moved, otherwise it is copied from the zip.
    report.Add(Severity::kError, "Tamberlo.asi is not in the game folder",
               {IsFile(folder / "Tamberlo.asi")
                    ? "Fix: it is in the Tamberlo folder: move it up, beside ScriptHookRDR2.dll."
                    : "Fix: copy Tamberlo.asi from the zip into the game folder."});
  }
  if (!std::filesystem::is_directory(folder, error)) {
    report.Add(Severity::kError, "There is no Tamberlo folder in the game folder",
               {"Without it the plugin cannot read its settings and stops at start-up, and it "
                "writes no log at all (it never creates the folder).",
                "Fix: copy the zip's Tamberlo folder, with its Horses.dat, into the game "
                "folder."});
    return;
  }
  report.Add(Severity::kOk, "The Tamberlo folder is there");
  std::filesystem::path log = gameDir / kLogPath;
  std::filesystem::path settings = folder / kSettingsFileName;
  // Kept apart from the IsFile test below: an absent log is normal before the first run, whereas a
  // folder in its place needs a fix.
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
  // Goes on either way, since a read-only log can still be read for the last run.
  if (LogIsWritable(log)) {
    report.Add(Severity::kOk, "Log.log can be written");
  } else {
    report.Add(Severity::kWarning, "Log.log cannot be written",
               {"The plugin runs, but drops every log line.",
                "Fix: clear the file's read-only flag, or delete it."});
  }

  report.StartSection("Last run (" + log.string() + ")");
  // The flag tells ReviewLastRun that the log may speak of settings that have been edited since.
  ReviewLastRun(log, WrittenAfter(settings, log), report);
}

}  // namespace tamberlo::check
