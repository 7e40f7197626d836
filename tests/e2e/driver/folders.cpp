#include "folders.h"

#include <windows.h>

#include <filesystem>
#include <sstream>

#include "suite.h"

namespace crumvex::e2e {

namespace fs = std::filesystem;

void makeTree(const std::string& folder) {
    writeFileBytes(folder + "\\index.dat", "cookie");
    writeFileBytes(folder + "\\sub\\deeper\\page.html", "<html></html>");
    writeFileBytes(folder + "\\hidden.txt", "hidden");
    SetFileAttributesA((folder + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    createFolder(folder + "\\empty");
}

void putInRecycleBin(const std::string& name) {
    const std::string trash = suiteVariable("CRUMVEX_E2E_TRASH");
    writeFileBytes(trash + "\\files\\" + name, "thrown away");
    writeFileBytes(trash + "\\info\\" + name + ".trashinfo",
                   "[Trash Info]\nPath=/tmp/" + name + "\nDeletionDate=2026-12-01T10:00:00\n");
}

std::vector<std::string> recycleBinItems() {
    std::vector<std::string> items;
    const fs::path files = fs::path(suiteVariable("CRUMVEX_E2E_TRASH")) / "files";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(files, error)) {
        items.push_back(entry.path().filename().string());
    }
    return items;
}

namespace {

// The stand-ins write UTF-8, as Linux does; the driver compares GBK texts, as the program has.
std::string fromUtf8(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    const int narrow =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(narrow > 0 ? narrow : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), result.data(), narrow, nullptr,
                        nullptr);
    return result;
}

}  // namespace

std::vector<std::string> logLines(const std::string& path) {
    std::istringstream text(fromUtf8(readFileBytes(path)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace crumvex::e2e
