#include "toolkit/absolute_path.h"

#include <algorithm>
#include <cctype>

#include "toolkit/internal/gbk_path.h"

namespace crumvex {

namespace {

bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

unsigned char byteAt(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

// The length of the GBK character at `at`: 1 or 2, or 0 where the text is not valid GBK (a lead
// byte without its second byte, or the undefined byte 0xFF).
std::size_t characterLength(std::string_view text, std::size_t at) {
    const unsigned char byte = byteAt(text, at);
    if (byte == 0xFF) {
        return 0;
    }
    if (!isLeadByte(byte)) {
        return 1;
    }
    return at + 1 < text.size() && isTrailByte(byteAt(text, at + 1)) ? 2 : 0;
}

bool isValidGbk(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// Calls `visit(at, length)` for each character of a valid GBK text.
template <class Visit>
void forEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        visit(at, length);
        at += length;
    }
}

bool isSeparator(char byte) {
    return byte == '\\' || byte == '/';
}

// The parts between separators of a valid GBK text, empty ones left out. A second byte with the
// code of a separator is part of its character.
std::vector<std::string_view> splitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    forEachCharacter(text, [&](std::size_t at, std::size_t length) {
        if (length == 1 && isSeparator(text[at])) {
            if (at > start) {
                parts.push_back(text.substr(start, at - start));
            }
            start = at + 1;
        }
    });
    if (start < text.size()) {
        parts.push_back(text.substr(start));
    }
    return parts;
}

// Whether the name holds a single-byte character that no file name may hold.
bool holdsForbiddenCharacter(std::string_view name) {
    bool found = false;
    forEachCharacter(name, [&](std::size_t at, std::size_t length) {
        const unsigned char byte = byteAt(name, at);
        found = found ||
                (length == 1 && (byte < 0x20 || std::string_view("\"*:<>?|").find(char(byte)) !=
                                                    std::string_view::npos));
    });
    return found;
}

// The name without its trailing dots and blanks, as the platform reads it. Neither byte can be
// the second byte of a two-byte character.
std::string_view withoutTrailingDotsAndBlanks(std::string_view name) {
    const std::size_t end = name.find_last_not_of(". ");
    return end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char found) {
               return wanted == (found == '/' ? '\\' : found);
           });
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// As the file system compares names: a single-byte letter in either case is one; the second
// byte of a two-byte character is compared as it is even where it has the code of a letter.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (isLeadByte(byteAt(a, at))) {
            if (a.substr(at, 2) != b.substr(at, 2)) {
                return false;
            }
            ++at;
        } else if (upper(a[at]) != upper(b[at])) {
            return false;
        }
    }
    return true;
}

bool isDrive(std::string_view part) {
    return part.size() == 2 && std::isalpha(byteAt(part, 0)) && part[1] == ':';
}

// A server or share name of a share root.
bool isShareName(std::string_view part) {
    return part != "." && part != ".." && !holdsForbiddenCharacter(part);
}

}  // namespace

Text AbsolutePath::text() const {
    Text result = root;
    for (const Text& part : parts) {
        result += "\\" + part;
    }
    return parts.empty() ? result + "\\" : result;
}

Text entryPath(std::string_view folder, const Text& name) {
    auto path = parseAbsolutePath(folder);
    if (!path) {
        return {};
    }
    path->parts.push_back(name);
    return path->text();
}

std::optional<AbsolutePath> parseAbsolutePath(std::string_view path) {
    if (!isValidGbk(path)) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts = splitParts(path);
    bool share = false;
    if (startsWith(path, "\\\\?\\")) {
        parts.erase(parts.begin());  // the "?" of "\\?\C:\" and "\\?\UNC\server\share"
        if (!parts.empty() && sameName(parts.front(), "UNC")) {
            parts.erase(parts.begin());
            share = true;
        }
    } else if (startsWith(path, "\\\\.\\") || startsWith(path,
                                                         "\\?"
                                                         "?\\")) {
        return std::nullopt;  // a device ("\\.\" or the native "\??\"), not a folder
    } else if (startsWith(path, "\\\\")) {
        share = true;
    } else if (startsWith(path, "\\")) {
        return std::nullopt;  // rooted on the current drive, whichever that is
    }

    AbsolutePath result;
    std::size_t rootParts = 0;
    if (share) {
        if (parts.size() < 2 || !isShareName(parts[0]) || !isShareName(parts[1])) {
            return std::nullopt;
        }
        result.root = "\\\\" + Text(parts[0]) + "\\" + Text(parts[1]);
        rootParts = 2;
    } else {
        // "C:" is absolute only with a separator after it: "C:a" and "C:" are relative.
        const std::size_t colon = path.find(':');
        if (parts.empty() || !isDrive(parts[0]) || colon + 1 >= path.size() ||
            !isSeparator(path[colon + 1])) {
            return std::nullopt;
        }
        result.root = Text{upper(parts[0][0]), ':'};
        rootParts = 1;
    }

    for (std::size_t i = rootParts; i < parts.size(); ++i) {
        if (holdsForbiddenCharacter(parts[i])) {
            return std::nullopt;
        }
        if (parts[i] == "..") {
            if (!result.parts.empty()) {
                result.parts.pop_back();  // above the root stays at the root
            }
            continue;
        }
        // The platform drops a name's trailing dots and blanks; "." is such a name too.
        const std::string_view name = withoutTrailingDotsAndBlanks(parts[i]);
        if (!name.empty()) {
            result.parts.emplace_back(name);
        }
    }
    return result;
}

bool samePath(const AbsolutePath& a, const AbsolutePath& b) {
    return a.parts.size() == b.parts.size() && isWithin(a, b);
}

bool isWithin(const AbsolutePath& path, const AbsolutePath& folder) {
    if (!sameName(path.root, folder.root) || path.parts.size() < folder.parts.size()) {
        return false;
    }
    return std::equal(folder.parts.begin(), folder.parts.end(), path.parts.begin(), sameName);
}

}  // namespace crumvex
