#include "toolkit/absolute_path.h"

#include <algorithm>

namespace crumvex {

namespace {

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// The parts between separators, empty ones left out.
std::vector<std::u16string_view> splitParts(std::u16string_view text) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || isSeparator(text[at])) {
            if (at > start) {
                parts.push_back(text.substr(start, at - start));
            }
            start = at + 1;
        }
    }
    return parts;
}

// Whether the name holds a character that no file name may hold.
bool holdsForbiddenCharacter(std::u16string_view name) {
    return std::any_of(name.begin(), name.end(), [](char16_t c) {
        return c < 0x20 || std::u16string_view(u"\"*:<>?|").find(c) != std::u16string_view::npos;
    });
}

// The name without its trailing dots and blanks, as the platform reads it.
std::u16string_view withoutTrailingDotsAndBlanks(std::u16string_view name) {
    const std::size_t end = name.find_last_not_of(u". ");
    return end == std::u16string_view::npos ? std::u16string_view{} : name.substr(0, end + 1);
}

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char16_t wanted, char16_t found) {
                          return wanted == (found == u'/' ? u'\\' : found);
                      });
}

char16_t upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return upper(x) == upper(y); });
}

bool isDrive(std::u16string_view part) {
    return part.size() == 2 && upper(part[0]) >= u'A' && upper(part[0]) <= u'Z' && part[1] == u':';
}

// A server or share name of a share root.
bool isShareName(std::u16string_view part) {
    return part != u"." && part != u".." && !holdsForbiddenCharacter(part);
}

}  // namespace

Path AbsolutePath::text() const {
    Path result = root;
    for (const Path& part : parts) {
        result += u'\\';
        result += part;
    }
    return parts.empty() ? result + u'\\' : result;
}

Path entryPath(std::u16string_view folder, const Path& name) {
    auto path = parseAbsolutePath(folder);
    if (!path) {
        return {};
    }
    path->parts.push_back(name);
    return path->text();
}

std::optional<AbsolutePath> parseAbsolutePath(std::u16string_view path) {
    std::vector<std::u16string_view> parts = splitParts(path);
    bool share = false;
    if (startsWith(path, u"\\\\?\\")) {
        parts.erase(parts.begin());  // the "?" of "\\?\C:\" and "\\?\UNC\server\share"
        if (!parts.empty() && sameName(parts.front(), u"UNC")) {
            parts.erase(parts.begin());
            share = true;
        }
    } else if (startsWith(path, u"\\\\.\\") || startsWith(path, u"\\??\\")) {
        return std::nullopt;  // a device ("\\.\" or the native "\??\"), not a folder
    } else if (startsWith(path, u"\\\\")) {
        share = true;
    } else if (startsWith(path, u"\\")) {
        return std::nullopt;  // rooted on the current drive, whichever that is
    }

    AbsolutePath result;
    std::size_t rootParts = 0;
    if (share) {
        if (parts.size() < 2 || !isShareName(parts[0]) || !isShareName(parts[1])) {
            return std::nullopt;
        }
        result.root = u"\\\\" + Path(parts[0]) + u"\\" + Path(parts[1]);
        rootParts = 2;
    } else {
        // "C:" is absolute only with a separator after it: "C:a" and "C:" are relative.
        const std::size_t colon = path.find(u':');
        if (parts.empty() || !isDrive(parts[0]) || colon + 1 >= path.size() ||
            !isSeparator(path[colon + 1])) {
            return std::nullopt;
        }
        result.root = Path{upper(parts[0][0]), u':'};
        rootParts = 1;
    }

    for (std::size_t i = rootParts; i < parts.size(); ++i) {
        if (holdsForbiddenCharacter(parts[i])) {
            return std::nullopt;
        }
        if (parts[i] == u"..") {
            if (!result.parts.empty()) {
                result.parts.pop_back();  // above the root stays at the root
            }
            continue;
        }
        // The platform drops a name's trailing dots and blanks; "." is such a name too.
        const std::u16string_view name = withoutTrailingDotsAndBlanks(parts[i]);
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
