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
    static std::optional<Sandbox> FromEnvironment();

    // Whether an existing path lies strictly inside the sandbox, judged both as written and after
    // following links, so that a link in the sandbox that points elsewhere is not inside.
    bool Contains(std::wstring_view path) const;

  private:
    Sandbox(std::wstring written_root, std::wstring resolved_root)
        : written_root_(std::move(written_root)), resolved_root_(std::move(resolved_root)) {}

    std::wstring written_root_;
    std::wstring resolved_root_;
};

}  // namespace fso_standin
