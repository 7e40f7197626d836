#pragma once
// What the recording stand-ins of the toolkit's roles share: the log of every operation, in the
// order the handlers made them, and the fatal runtime error as a test sees it.

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/text.h"

namespace crumvex::testing {

// What the fatal runtime error does here instead of ending the process.
struct FatalRuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecordingLog {
  public:
    // --- What happened, in order -----------------------------------------------------------
    std::vector<std::string> log;
    // The entries of the log that start with the prefix.
    std::vector<std::string> logged(const std::string& prefix) const {
        std::vector<std::string> found;
        std::copy_if(log.begin(), log.end(), std::back_inserter(found),
                     [&prefix](const std::string& entry) { return entry.starts_with(prefix); });
        return found;
    }

    // The fatal runtime error, logged and then thrown.
    [[noreturn]] void fatalRuntimeError(const Text& whatFailed) {
        log.push_back("fatalError " + whatFailed);
        throw FatalRuntimeError(whatFailed);
    }
};

}  // namespace crumvex::testing
