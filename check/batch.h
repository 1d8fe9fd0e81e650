// RunBatch: the checker kept running for a program that checks many files in
// a row (the simulator's swarm): each line of `in` is one argument, checked as
// RunChecker checks it given alone. For each, `out` gets a line "STATUS SIZE"
// (the exit status, the report's size in bytes), then the report: standard
// output and error, in that order. Ends at the end of `in`.
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace tamberlo::check {

// The one argument that starts it, in place of any other.
inline constexpr const char* kBatchOption = "--batch";

void RunBatch(const std::string& program, std::istream& in, std::ostream& out);

}  // namespace tamberlo::check
