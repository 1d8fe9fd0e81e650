/*
 * Turns a command line into one report and an exit status. Requests that only print something are
 * answered first; then the arguments are sorted into a game folder or a single settings file, or
 * refused before any checking starts. The reviews add their findings to one shared report, which
 * is printed once at the end and also gives the status. An exception during the checks becomes a
 * message on the error stream and status 2.
 */
#include "check/checker.h"

#include <exception>
#include <filesystem>

#include "check/install/install_review.h"
#include "check/names/horse_models_text.h"
#include "check/report/report.h"
#include "check/settings/live_edits.h"
#include "check/settings/settings_review.h"
#include "check/text/path_text.h"
#include "core/version.h"
#include "data/data_file.h"
#include "data/dict_data_file.h"

namespace tamberlo::check {
namespace {

void PrintUsage(const std::string& program, std::ostream& out) {
  out << "Usage: " << program << " [--game-dir FOLDER | FOLDER | FILE]\n"
      << "Checks a Tamberlo install and its settings, or one settings file, and tells what\n"
      << "the plugin will make of them. It writes nothing.\n"
      << "  (nothing)          checks the current folder as the game folder\n"
      << "  --game-dir FOLDER  the game folder, the one that holds RDR2.exe\n"
      << "  FOLDER             the same: a folder given (or dropped on the checker) is\n"
      << "                     checked as the game folder\n"
      << "  FILE               a settings file (Horses.dat) alone\n"
      << "  --list-models      prints every horse model of the game, by breed, with the\n"
      << "                     models of the sample Horses.dat marked (the zip's\n"
      << "                     Tamberlo\\HorseModels.txt)\n"
      << "  --version          prints the checker's version, the same as Tamberlo's\n"
      << "  --help, -h, /?     prints this help\n"
      << "Exit status: 0 all good, 1 warnings, 2 errors: Tamberlo will not start, will add\n"
      << "no horse (or practically none), or will fail on every wild horse;\n"
      << kUsageRefused << " the command line was refused (the message names what).\n";
}

// A refused command line: what was refused, the usage line, and the status.
int Refuse(const std::string& program, const std::string& what, std::ostream& err) {
  // The refused text can quote an argument as it was typed, so it goes through ReadableText before
  // it is printed.
  err << program << ": " << ReadableText(what) << "\n"
      << "Usage: " << program << " [--game-dir FOLDER | FOLDER | FILE]  (" << program
      << " --help tells more)\n";
  return kUsageRefused;
}

// The error code overload keeps a failed lookup from throwing: a missing or unreadable path simply
// counts as no directory, so RunChecker takes it for a settings file.
bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

int RunChecker(const std::string& program, const std::vector<std::string>& arguments,
               std::ostream& out, std::ostream& err) {
  std::filesystem::path gameDir;
  std::filesystem::path file;
  // Looks at all the arguments before judging any, so "--game-dir --help" prints the help instead
  // of taking "--help" for a folder. With several of these options, the first one given wins.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      PrintUsage(program, out);
      return 0;
    }
    if (argument == "--list-models") {
      out << HorseModelsText("\n");
      return 0;
    }
    if (argument == "--version") {
      out << "Tamberlo check " << kVersion << '\n';
      return 0;
    }
  }
  if (arguments.empty()) {
    gameDir = ".";
  } else if (arguments[0] == "--game-dir") {
    if (arguments.size() < 2) return Refuse(program, "--game-dir needs a folder", err);
    if (arguments.size() > 2) return Refuse(program, "one folder only: " + arguments[2], err);
    // More than one size is left over: a lone "-" passes as a name, while "-x" is refused as an
    // option.
    gameDir = PathOfUtf8(arguments[1]);
  } else if (arguments[0].size() > 1 && arguments[0][0] == '-') {
    return Refuse(program, "unknown option: " + arguments[0], err);
  } else if (arguments[0].empty()) {
    return Refuse(program, "an empty name, neither a folder nor a file", err);
  } else if (arguments.size() > 1) {
    return Refuse(program, "one folder or file only: " + arguments[1], err);
  }
  try {
    // A single "--game-dir" was refused above, so one argument here can only be a name given
    // alone.
    if (arguments.size() == 1) {
      std::filesystem::path named = PathOfUtf8(arguments[0]);
      (IsDirectory(named) ? gameDir : file) = named;
    }
    Report report;
    out << "Tamberlo check " << kVersion << '\n';
    if (!gameDir.empty()) {
      std::error_code error;
      // If this fails, the path stays as given and the check goes on. A root such as "/" has no
      // relative part, so the step below leaves it alone.
      std::filesystem::path absolute = std::filesystem::absolute(gameDir, error);
      if (!error) gameDir = absolute.lexically_normal();
      // "." and "DIR/" end in a separator: the folder is the one before it.
      if (!gameDir.has_filename() && gameDir.has_relative_path()) gameDir = gameDir.parent_path();
      ReviewInstall(gameDir, report);
      // Settings are reviewed only when the plugin folder exists; a failed lookup counts as no
      // folder.
      if (std::filesystem::is_directory(gameDir / kPluginFolder, error)) {
        ReviewSettings(gameDir / kPluginFolder / kSettingsFileName, true, report);
        NoteLiveEdits(report);
      }
    } else {
      ReviewSettings(file, false, report);
    }
    report.Print(out);
    out.flush();
    return report.ExitStatus();
  } catch (const std::exception& e) {
    // Sends out the version line already written, so that it comes before the error message where
    // both streams share a console. Findings not yet printed are lost.
    out.flush();
    err << program << ": cannot check: " << ReadableText(e.what()) << '\n';
    return 2;
  }
}

}  // namespace tamberlo::check
