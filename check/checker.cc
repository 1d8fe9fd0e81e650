#include "check/checker.h"

#include <exception>
#include <filesystem>

#include "check/install_review.h"
#include "check/live_edits.h"
#include "check/report.h"
#include "check/settings_review.h"
#include "data/data_file.h"

namespace tamberlo::check {
namespace {

void PrintUsage(const std::string& program, std::ostream& out) {
  out << "Usage: " << program << " [--game-dir DIR | FILE]\n"
      << "Checks a Tamberlo install and its settings, or one settings file, and tells what\n"
      << "the plugin will make of them. It writes nothing.\n"
      << "  (nothing)       the game folder is the current folder\n"
      << "  --game-dir DIR  the game folder, the one that holds RDR2.exe\n"
      << "  FILE            a settings file (Horses.dat) alone\n"
      << "Exit status: 0 all good, 1 warnings, 2 errors: Tamberlo will not start or will\n"
      << "fail on every wild horse.\n";
}

}  // namespace

int RunChecker(const std::string& program, const std::vector<std::string>& arguments,
               std::ostream& out, std::ostream& err) {
  std::filesystem::path gameDir;
  std::filesystem::path file;
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    PrintUsage(program, out);
    return 0;
  }
  if (arguments.empty()) {
    gameDir = ".";
  } else if (arguments.size() == 2 && arguments[0] == "--game-dir") {
    gameDir = arguments[1];
  } else if (arguments.size() == 1 && !arguments[0].empty() && arguments[0][0] != '-') {
    file = arguments[0];
  } else {
    PrintUsage(program, err);
    return 2;
  }
  try {
    Report report;
    out << "Tamberlo check " << TAMBERLO_VERSION << '\n';
    if (!gameDir.empty()) {
      std::error_code error;
      std::filesystem::path absolute = std::filesystem::absolute(gameDir, error);
      if (!error) gameDir = absolute.lexically_normal();
      ReviewInstall(gameDir, report);
      if (std::filesystem::is_directory(gameDir / kPluginFolder, error)) {
        ReviewSettings(gameDir / kPluginFolder / "Horses.dat", true, report);
        NoteLiveEdits(report);
      }
    } else {
      ReviewSettings(file, false, report);
    }
    report.Print(out);
    out.flush();
    return report.ExitStatus();
  } catch (const std::exception& e) {
    out.flush();
    err << program << ": cannot check: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace tamberlo::check
