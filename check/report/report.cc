/*
 * Gathers findings under section titles, then turns them into an exit status and a printed report.
 * A finding joins the section started last, so the order of the caller's calls is the order on the
 * page. Print counts errors and warnings as it writes, and picks its closing sentence from those
 * counts and the flags the caller set.
 */
#include "check/report/report.h"

#include <algorithm>

namespace tamberlo::check {
namespace {

// Each label is nine characters wide; with the two spaces before it, a finding's text lines up
// with Print's eleven-space indent for details.
const char* Label(Severity severity) {
  switch (severity) {
    case Severity::kOk:
      return "ok       ";
    case Severity::kNote:
      return "note     ";
    case Severity::kWarning:
      return "WARNING  ";
    case Severity::kError:
      return "ERROR    ";
  }
  return "";
}

std::string Count(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

void Report::StartSection(std::string title) {
  sections_.push_back({std::move(title), {}});
}

void Report::Add(Severity severity, std::string text, std::vector<std::string> details) {
  // back() needs a section to exist, so an early finding gets an untitled one.
  if (sections_.empty()) StartSection("");
  sections_.back().findings.push_back({severity, std::move(text), std::move(details)});
}

int Report::ExitStatus() const {
  Severity worst = Severity::kOk;
  for (const Section& section : sections_) {
    // std::max relies on Severity being declared from mildest to worst.
    for (const Finding& finding : section.findings) worst = std::max(worst, finding.severity);
  }
  if (worst == Severity::kError) return 2;
  return worst == Severity::kWarning ? 1 : 0;
}

void Report::Print(std::ostream& out) const {
  size_t errors = 0;
  size_t warnings = 0;
  for (const Section& section : sections_) {
    out << "\n== " << section.title << " ==\n";
    for (const Finding& finding : section.findings) {
      out << "  " << Label(finding.severity) << finding.text << '\n';
      for (const std::string& detail : finding.details) out << "           " << detail << '\n';
      errors += finding.severity == Severity::kError ? 1 : 0;
      warnings += finding.severity == Severity::kWarning ? 1 : 0;
    }
  }
  out << "\nSummary: " << Count(errors, "error") << ", " << Count(warnings, "warning") << ". ";
  if (willNotStart_) {
    out << "Tamberlo will not start until the errors are fixed.\n";
  } else if (errors == 1 && switchedOff_) {
    // Tested before practicallyNone_, since a plain 0 sets both flags; a second error rules out
    // both sentences.
    out << "Tamberlo is switched off (spawn_frequency=0): it adds practically no horse until "
           "you set a chance above 0.\n";
  } else if (errors == 1 && practicallyNone_) {
    out << "Tamberlo will add practically no horse until the error is fixed.\n";
  } else if (errors > 0) {
    out << "Tamberlo will not add any horse until the errors are fixed.\n";
  } else if (warnings > 0) {
    out << "Tamberlo will run, but maybe not as you meant: see the warnings.\n";
  } else {
    out << "All is well.\n";
  }
}

}  // namespace tamberlo::check
