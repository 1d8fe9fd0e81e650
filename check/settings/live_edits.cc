/*
 * Adds a section with a single note on editing Horses.dat during play, building the quoted log
 * texts and the size limit from shared constants so that the advice changes with them.
 */
#include "check/settings/live_edits.h"

#include <string>

#include "data/settings_watch.h"

namespace tamberlo::check {

void NoteLiveEdits(Report& report) {
  // Without this the note would join the caller's previous section.
  report.StartSection("Editing while the game runs");
  report.Add(Severity::kNote,
             "Edits saved to Horses.dat while the game runs take effect two to three seconds "
             "after the save, once the file has stopped changing, from the next wild horse on.",
             {std::string("The log then says \"") + kSettingsReadAgain +
                  "...\" when Tamberlo "
                  "took the edit,",
              std::string("or \"") + kSettingsKept + "...\" with the reason when it could not:",
              "it keeps the settings it had; fix the file and save it again.",
              "A Horses.dat over " + std::to_string(SettingsWatch::kLiveReadLimitKb) +
                  " KB is read only when the game starts."});
}

}  // namespace tamberlo::check
