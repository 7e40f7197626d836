#include "toolkit/absolute_path.h"

#include <algorithm>
#include <cctype>

#include "toolkit/gbk_path.h"

namespace crumvex {

namespace {

// One character of a GBK text: one byte, or a lead byte of 0x81 to 0xFE and its second byte.
struct Character {
    std::string_view bytes;
    bool single() const { return bytes.size() == 1; }
    char byte() const { return bytes.front(); }
};

bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Splits a GBK text into its characters; nothing when it is not valid GBK.
std::optional<std::vector<Character>> charactersOf(std::string_view text) {
    std::vector<Character> characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == 0xFF) {
            return std::nullopt;
        }
        if (!isLeadByte(byte)) {
            characters.push_back({text.substr(at, 1)});
            ++at;
            continue;
        }
        if (at + 1 >= text.size() || !isTrailByte(static_cast<unsigned char>(text[at + 1]))) {
            return std::nullopt;
        }
        characters.push_back({text.substr(at, 2)});
        at += 2;
    }
    return characters;
}

bool forbiddenInName(const Character& character) {
    if (!character.single()) {
        return false;
    }
    const auto byte = static_cast<unsigned char>(character.byte());
    return byte < 0x20 || std::string_view("\"*:<>?|").find(char(byte)) != std::string_view::npos;
}

bool isSeparator(const Character& character) {
    return character.single() && (character.byte() == '\\' || character.byte() == '/');
}

// The parts between separators, empty ones left out.
std::vector<std::vector<Character>> splitParts(const std::vector<Character>& characters) {
    std::vector<std::vector<Character>> parts(1);
    for (const Character& character : characters) {
        if (isSeparator(character)) {
            parts.emplace_back();
        } else {
            parts.back().push_back(character);
        }
    }
    std::erase_if(parts, [](const auto& part) { return part.empty(); });
    return parts;
}

Text joined(const std::vector<Character>& characters) {
    Text text;
    for (const Character& character : characters) {
        text += character.bytes;
    }
    return text;
}

bool isDotsAndBlanks(const Character& character) {
    return character.single() && (character.byte() == '.' || character.byte() == ' ');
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

// The text with each single-byte letter in upper case; the second byte of a two-byte character
// is left alone even where it has the code of a letter.
Text folded(std::string_view text) {
    Text result(text);
    for (std::size_t at = 0; at < result.size(); ++at) {
        if (isLeadByte(static_cast<unsigned char>(result[at]))) {
            ++at;
        } else {
            result[at] = upper(result[at]);
        }
    }
    return result;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && folded(a) == folded(b);
}

using Part = std::vector<Character>;

bool isDrive(const Part& part) {
    return part.size() == 2 && part[0].single() &&
           std::isalpha(static_cast<unsigned char>(part[0].byte())) && part[1].single() &&
           part[1].byte() == ':';
}

// A server or share name of a share root.
bool isShareName(const Part& part) {
    const Text name = joined(part);
    return name != "." && name != ".." && std::none_of(part.begin(), part.end(), forbiddenInName);
}

}  // namespace

Text AbsolutePath::text() const {
    Text result = root;
    for (const Text& part : parts) {
        result += "\\" + part;
    }
    return parts.empty() ? result + "\\" : result;
}

std::optional<AbsolutePath> parseAbsolutePath(std::string_view path) {
    const auto characters = charactersOf(path);
    if (!characters) {
        return std::nullopt;
    }
    std::vector<Part> parts = splitParts(*characters);
    bool share = false;
    if (startsWith(path, "\\\\?\\")) {
        parts.erase(parts.begin());  // the "?" of "\\?\C:\" and "\\?\UNC\server\share"
        if (!parts.empty() && sameName(joined(parts.front()), "UNC")) {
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
        result.root = "\\\\" + joined(parts[0]) + "\\" + joined(parts[1]);
        rootParts = 2;
    } else {
        // "C:" is absolute only with a separator after it: "C:a" and "C:" are relative.
        const std::size_t colon = path.find(':');
        if (parts.empty() || !isDrive(parts[0]) || colon + 1 >= path.size() ||
            (path[colon + 1] != '\\' && path[colon + 1] != '/')) {
            return std::nullopt;
        }
        result.root = Text{upper(parts[0][0].byte()), ':'};
        rootParts = 1;
    }

    for (std::size_t i = rootParts; i < parts.size(); ++i) {
        Part part = parts[i];
        if (std::any_of(part.begin(), part.end(), forbiddenInName)) {
            return std::nullopt;
        }
        const Text name = joined(part);
        if (name == "..") {
            if (!result.parts.empty()) {
                result.parts.pop_back();  // above the root stays at the root
            }
            continue;
        }
        // The platform drops a name's trailing dots and blanks; "." is such a name too.
        while (!part.empty() && isDotsAndBlanks(part.back())) {
            part.pop_back();
        }
        if (!part.empty()) {
            result.parts.push_back(joined(part));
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
