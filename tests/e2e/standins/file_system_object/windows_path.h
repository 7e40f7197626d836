// Path handling for the sandbox guard: every comparison is made between full, normalised paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fso_standin {

// The absolute form of a path: "." and ".." resolved, '/' turned into '\', no trailing
// separator except on a root ("Z:\"). Nothing for an empty or malformed path.
std::optional<std::wstring> fullPath(std::wstring_view path);

// The full path of an existing file or directory after following links, so that a link inside
// the sandbox that points out of it is judged by where it points. Nothing when it cannot be
// opened.
std::optional<std::wstring> resolvedPath(std::wstring_view path);

// The full path with the long-path prefix, so that the file functions take it at any length.
std::wstring longForm(const std::wstring& fullPath);

// Whether the path is a drive or share root ("Z:\", "\\server\share").
bool isRoot(const std::wstring& fullPath);

// Whether `path` lies strictly below `directory`, both full paths from FullPath. Case does not
// matter, and the match ends at a separator: Z:\tmp\sandbox2 is not inside Z:\tmp\sandbox.
bool liesInside(std::wstring_view path, std::wstring_view directory);

}  // namespace fso_standin
