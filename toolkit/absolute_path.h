#pragma once
// Absolute paths of folders in one normal form, so that two spellings of one folder compare
// equal and a folder is known to lie inside another. Paths are UTF-16 as the platform keeps them:
// every character stands for itself, whatever script it is in.

#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/text.h"

namespace crumvex {

struct AbsolutePath {
    Path root;                // "C:" (the letter in upper case) or "\\server\share"
    std::vector<Path> parts;  // the folders below the root, outermost first

    bool isRoot() const { return parts.empty(); }
    // "C:\a\b", "\\server\share\a"; a bare root ends in a backslash: "C:\".
    Path text() const;
};

// Reads a path the way the file system does: '/' as '\', repeated separators as one, "." and
// ".." parts resolved, the trailing dots and blanks of each part dropped, and the prefixes
// "\\?\" and "\\?\UNC\" taken off. Nothing for a path that is not absolute (".", "a\b", "\a",
// "C:", "C:a"), for a device path ("\\.\C:"), and for a path holding a character that no file
// name may hold (wildcards, quotes, '<', '>', '|', ':' after the drive, control characters).
std::optional<AbsolutePath> parseAbsolutePath(std::u16string_view path);

// The path of an entry of the folder: "C:\a" and "b" give "C:\a\b", "C:\" and "b" give "C:\b".
// The empty text when the folder's path is not absolute.
Path entryPath(std::u16string_view folder, const Path& name);

// As the file system compares names: a letter of the Latin alphabet in either case is one.
bool samePath(const AbsolutePath& a, const AbsolutePath& b);
// True when `path` is `folder` or lies anywhere inside it.
bool isWithin(const AbsolutePath& path, const AbsolutePath& folder);

}  // namespace crumvex
