// WorldTrace: what the plugin did in one world of a swarm, as lines of text
// that the Linux module and the Windows DLL must write alike: every call it
// made of the host with its arguments (pointers as "&", texts as their
// letters), its log without time stamps, its notifications, and each edit of
// Horses.dat it took with what it read. Two traces of one world are compared
// line by line; the first line where they part tells where the builds do.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "sim/swarm/world_plan.h"
#include "sim/swarm/world_run.h"

namespace tamberlo::sim {

// Runs the world of `plan` with the module of `run` and writes its trace to
// `out`. `lineEnd` is how this build's log ends a line ("\r\n" for the DLL,
// whose C runtime writes text files so, "\n" for the Linux module): a line
// that ends otherwise is traced with the ending it has. False when the world
// could not run (`error` says why).
bool WriteWorldTrace(const WorldPlan& plan, const WorldRunOptions& run, const std::string& lineEnd,
                     std::ostream& out, std::string& error);

// A line of the log as the trace tells it, after "log N": ": " and the
// message without its time stamp; before that, when the line does not end
// in `lineEnd`, " (ends "\n", not "\r\n")". `line` is one line of the log
// read up to its LF.
std::string TracedLogLine(std::string_view line, const std::string& lineEnd);

// The first difference of the traces in two files, told with the lines on
// both sides; empty when they are the same. `firstName` and `secondName` name
// the builds.
std::string CompareTraceFiles(const std::string& first, const std::string& firstName,
                              const std::string& second, const std::string& secondName);

}  // namespace tamberlo::sim
