/*
 * Collects each check's output in memory first, since its size in bytes must go out before the
 * text.
 */
#include "check/batch.h"

#include <sstream>
#include <vector>

#include "check/checker.h"

namespace tamberlo::check {

void RunBatch(const std::string& program, std::istream& in, std::ostream& out) {
  for (std::string argument; std::getline(in, argument);) {
    std::ostringstream report;
    std::ostringstream errors;
    int status = RunChecker(program, {argument}, report, errors);
    std::string text = report.str() + errors.str();
    out << status << ' ' << text.size() << '\n' << text;
    // Without this flush, a caller that awaits each answer before sending its next line could wait
    // forever.
    out.flush();
  }
}

}  // namespace tamberlo::check
