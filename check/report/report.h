// Report: what the checker found, in sections, each finding with its
// severity and its lines of explanation; printed as plain text that reads
// the same in a console and in a file: ASCII, but for the letters of a name
// beyond it (a path, in UTF-8). The worst severity gives the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tamberlo::check {

enum class Severity { kOk, kNote, kWarning, kError };

struct Finding {
  Severity severity;
  std::string text;
  std::vector<std::string> details;  // why, the line as written, the fix
};

class Report {
 public:
  void StartSection(std::string title);
  void Add(Severity severity, std::string text, std::vector<std::string> details = {});
  // The plugin stops at start-up with what was checked: the summary says it
  // will not start (with an error of its own added by the caller).
  void SetWillNotStart() { willNotStart_ = true; }
  // The chance to add a horse is too small to matter (at most 1 in 10000),
  // with an error of its own added by the caller: when that is the only
  // error the summary says practically no horse, not none.
  void SetPracticallyNone() { practicallyNone_ = true; }
  // The chance is exactly 0, the way to switch Tamberlo off: when that is the
  // only error the summary says Tamberlo is switched off.
  void SetSwitchedOff() { switchedOff_ = true; }
  // 0 when all is well, 1 with warnings, 2 with errors: the plugin will not
  // start, will add no horse (or practically none) or will fail on every
  // wild horse.
  int ExitStatus() const;
  void Print(std::ostream& out) const;

 private:
  struct Section {
    std::string title;
    std::vector<Finding> findings;
  };
  std::vector<Section> sections_;
  bool willNotStart_ = false;
  bool practicallyNone_ = false;
  bool switchedOff_ = false;
};

}  // namespace tamberlo::check
