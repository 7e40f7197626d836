// The guard that keeps the stand-in from deleting anything but the tests' own folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fso_standin {

// The directory named by CRUMVEX_TEST_SANDBOX, strictly inside which the stand-in may delete.
class Sandbox {
  public:
    // Nothing when the variable is unset, names no existing directory, or names a whole drive
    // or share (a mistyped variable must not open the whole disk).
    static std::optional<Sandbox> fromEnvironment();

    // Whether an existing path lies strictly inside the sandbox, judged both as written and after
    // following links, so that a link in the sandbox that points elsewhere is not inside.
    bool contains(std::wstring_view path) const;

  private:
    Sandbox(std::wstring writtenRoot, std::wstring resolvedRoot)
        : writtenRoot_(std::move(writtenRoot)), resolvedRoot_(std::move(resolvedRoot)) {}

    std::wstring writtenRoot_;
    std::wstring resolvedRoot_;
};

}  // namespace fso_standin
