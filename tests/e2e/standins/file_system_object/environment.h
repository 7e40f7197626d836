// Reads the variables through which the tests configure the stand-in. They are read at every
// call, so a test may change them while the component is loaded.
#pragma once

#include <optional>
#include <string>

namespace fso_standin {

inline constexpr wchar_t sandboxVariable[] = L"CRUMVEX_TEST_SANDBOX";
inline constexpr wchar_t callLogVariable[] = L"CRUMVEX_TEST_FSO_LOG";
// A file: while it exists, the deletion of an entry whose name ends in ".gated" waits. The tests
// hold a cleaning cycle inside a folder with it, at a place they know.
inline constexpr wchar_t gateVariable[] = L"CRUMVEX_TEST_FSO_GATE";

// The variable's value; nothing when it is unset or empty.
std::optional<std::wstring> environmentVariable(const wchar_t* name);

}  // namespace fso_standin
