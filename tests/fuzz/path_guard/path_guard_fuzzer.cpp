// libFuzzer target: the path guard. Any UTF-16 text read as an absolute path reads back as itself
// under each of its spellings (the other separator, the long-path prefix, letters in the other
// case, trailing dots and blanks), and the guard's answer does not depend on the spelling: no
// folder that holds a kept folder and nothing inside a system tree may be deleted.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/folder_guard.h"
#include "toolkit/absolute_path.h"

namespace {

using crumvex::AbsolutePath;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool identical(const AbsolutePath& a, const AbsolutePath& b) {
    return a.root == b.root && a.parts == b.parts;
}

// Every letter from A to Z in the other case; every other character stays.
crumvex::Path otherCase(std::u16string_view text) {
    crumvex::Path result(text);
    for (char16_t& c : result) {
        if (c >= u'a' && c <= u'z') {
            c = char16_t(c - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            c = char16_t(c - u'A' + u'a');
        }
    }
    return result;
}

// The same folder written otherwise, as a user or the registry might. The fuzzer picks one
// spelling for each input: trying every one each time would cost more than it finds.
enum class Spelling : std::uint8_t {
    asItIs,
    forwardSlashes,
    otherCase,
    longPathPrefix,
    trailingSeparator,
    trailingDotsAndBlanks,
    upAgain,
    count
};

crumvex::Path respelled(const AbsolutePath& path, Spelling spelling) {
    const crumvex::Path text = path.text();
    switch (spelling) {
        case Spelling::asItIs:
        case Spelling::count:
            return text;
        case Spelling::forwardSlashes: {
            crumvex::Path slashes = text;
            std::replace(slashes.begin(), slashes.end(), u'\\', u'/');
            return slashes;
        }
        case Spelling::otherCase:
            return otherCase(text);
        case Spelling::longPathPrefix:
            return text.starts_with(u"\\\\") ? u"\\\\?\\UNC\\" + text.substr(2) : u"\\\\?\\" + text;
        case Spelling::trailingSeparator:
            return path.isRoot() ? text : text + u"\\";
        case Spelling::trailingDotsAndBlanks:
            return path.isRoot() ? text : text + u". .";
        case Spelling::upAgain:
            return text + (path.isRoot() ? u"" : u"\\") + u"sub\\..";
    }
    return text;
}

AbsolutePath reread(const AbsolutePath& path, Spelling spelling) {
    const auto again = crumvex::parseAbsolutePath(respelled(path, spelling));
    require(again.has_value());
    require(crumvex::samePath(*again, path));
    return *again;
}

void checkWellFormed(const AbsolutePath& path) {
    const bool drive = path.root.size() == 2 && path.root[0] >= u'A' && path.root[0] <= u'Z' &&
                       path.root[1] == u':';
    require(drive || path.root.starts_with(u"\\\\"));
    for (const crumvex::Path& part : path.parts) {
        require(!part.empty() && part != u"..");
        require(part.back() != u'.' && part.back() != u' ');
    }
}

void checkPath(const AbsolutePath& path, Spelling spelling) {
    checkWellFormed(path);
    require(identical(reread(path, Spelling::asItIs), path));
    reread(path, spelling);
    require(crumvex::isWithin(path, path));
    AbsolutePath child = path;
    child.parts.push_back(u"x");
    require(crumvex::isWithin(child, path) && !crumvex::isWithin(path, child));
}

void checkRelations(const AbsolutePath& a, const AbsolutePath& b, const AbsolutePath& c) {
    using crumvex::isWithin;
    using crumvex::samePath;
    require(samePath(a, b) == samePath(b, a));
    require(samePath(a, b) == (isWithin(a, b) && isWithin(b, a)));
    if (isWithin(a, b) && isWithin(b, c)) {
        require(isWithin(a, c));
    }
}

// With `kept` kept and `tree` a system tree: neither `kept`, nor a folder holding it, nor
// anything inside `tree` may go, however it is spelt; and the answer stays under respelling.
void checkGuard(const AbsolutePath& folder, const AbsolutePath& kept, const AbsolutePath& tree,
                Spelling spelling) {
    crumvex::ProtectedFolders protectedFolders;
    protectedFolders.keptNames = {kept};
    protectedFolders.treeNames = {tree};
    for (AbsolutePath holder = reread(kept, spelling);; holder.parts.pop_back()) {
        require(!crumvex::mayCleanByName(holder, protectedFolders));
        if (holder.parts.empty()) {
            break;
        }
    }
    AbsolutePath inside = reread(tree, spelling);
    inside.parts.insert(inside.parts.end(), folder.parts.begin(), folder.parts.end());
    require(!crumvex::mayCleanByName(inside, protectedFolders));
    require(crumvex::mayCleanByName(reread(folder, spelling), protectedFolders) ==
            crumvex::mayCleanByName(folder, protectedFolders));
}

}  // namespace

// The input is the choice of a spelling, then up to three texts of UTF-16 code units (each two
// bytes, the low one first: any unit, half a surrogate pair too, as a name on disk may hold)
// separated by NUL units, which no path holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto spelling = Spelling(data[0] % std::uint8_t(Spelling::count));
    crumvex::Path units;
    for (std::size_t at = 1; at + 1 < size; at += 2) {
        units += char16_t(data[at] | data[at + 1] << 8);
    }
    const std::u16string_view input = units;
    std::vector<AbsolutePath> paths;
    std::size_t start = 0;
    for (int index = 0; index < 3; ++index) {
        const std::size_t end = std::min(input.find(u'\0', start), input.size());
        if (auto path = crumvex::parseAbsolutePath(input.substr(start, end - start))) {
            checkPath(*path, spelling);
            paths.push_back(std::move(*path));
        }
        if (end == input.size()) {
            break;
        }
        start = end + 1;
    }
    if (paths.size() == 3) {
        checkRelations(paths[0], paths[1], paths[2]);
        checkGuard(paths[0], paths[1], paths[2], spelling);
    }
    return 0;
}
