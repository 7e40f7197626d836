#pragma once
// What the recording stand-ins of the toolkit's roles share: the log of every operation, in the
// order the handlers made them, and the fatal runtime error as a test sees it. The log names
// paths in UTF-8 and gives the program's own texts as they are (GBK).

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_text.h"
#include "toolkit/text.h"

namespace crumvex::testing {

// What the fatal runtime error does here instead of ending the process: what() gives its text
// as one of the program's (GBK), `text` as it was shown.
struct FatalRuntimeError : std::runtime_error {
    FatalRuntimeError(const Text& programText, UnicodeText shown)
        : std::runtime_error(programText), text(std::move(shown)) {}
    UnicodeText text;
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
        throw FatalRuntimeError(whatFailed, unicodeText(whatFailed));
    }
    [[noreturn]] void fatalRuntimeError(const UnicodeText& whatFailed) {
        log.push_back("fatalError " + gbk(whatFailed));
        throw FatalRuntimeError(gbk(whatFailed), whatFailed);
    }
};

}  // namespace crumvex::testing
