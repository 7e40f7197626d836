// The record of calls that the tests read: with CRUMVEX_TEST_FSO_LOG naming a file, every
// GetFolder and Delete appends one line to it.
#pragma once

#include <string_view>

namespace fso_standin {

// Appends "<member> <path> <outcome>" and a line feed, in UTF-8. The file is opened for
// appending, shared with readers and writers, written with one WriteFile and closed again, so a
// test that reads it while the program runs sees every finished call and no partial line.
void logCall(std::wstring_view member, std::wstring_view path, std::wstring_view outcome);

}  // namespace fso_standin
