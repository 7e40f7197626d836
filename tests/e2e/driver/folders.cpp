/*
 * Builds and inspects the file trees, trash items and logs that tests hand to the program. Folder
 * contents are checked through the narrow ANSI functions. Unix paths and symbolic links go through
 * Wine's kernel32 export and a request folder served by the suite's link maker. The trash is
 * written directly in the freedesktop layout under CRUMVEX_E2E_TRASH.
 */
#include "folders.h"

#include <windows.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "suite.h"
#include "wait.h"

namespace crumvex::e2e {

namespace fs = std::filesystem;

void makeTree(const std::string& folder) {
    // The service may be emptying the folder meanwhile: the nested folder is made beside it and
    // moved in whole, so that no cycle takes a folder from under a file being written.
    const std::string staging = folder + ".staging";
    writeFileBytes(staging + "\\sub\\deeper\\page.html", "<html></html>");
    createFolder(folder);
    // Flag 0 means no replacing, so the move fails when folder\sub already exists.
    if (!MoveFileExA((staging + "\\sub").c_str(), (folder + "\\sub").c_str(), 0)) {
        // One is there already, left by an earlier tree.
        DeleteFileA((staging + "\\sub\\deeper\\page.html").c_str());
        RemoveDirectoryA((staging + "\\sub\\deeper").c_str());
        RemoveDirectoryA((staging + "\\sub").c_str());
    }
    RemoveDirectoryA(staging.c_str());
    writeFileBytes(folder + "\\index.dat", "cookie");
    writeFileBytes(folder + "\\hidden.txt", "hidden");
    SetFileAttributesA((folder + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    createFolder(folder + "\\empty");
}

bool emptied(const std::string& folder) {
    // The narrow functions, as the program names its folders: GBK paths.
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    WIN32_FIND_DATAA entry{};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool empty = true;
    do {
        const std::string name = entry.cFileName;
        empty = empty && (name == "." || name == "..");
    } while (empty && FindNextFileA(search, &entry));
    FindClose(search);
    return empty;
}

std::string unixPath(const std::string& windowsPath) {
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[4096] = {};
    // The path is read in the ANSI code page into a buffer of 4096 wide characters.
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, 4096);
    char* const path = toUnix ? toUnix(wide) : nullptr;
    const std::string result = path ? path : "";
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

void makeUnixLink(const std::string& link, const std::string& target) {
    static int requests = 0;
    const std::string folder = suiteVariable("CRUMVEX_E2E_LINK_REQUESTS");
    const std::string name = folder + "\\" + std::to_string(++requests);
    writeFileBytes(name + ".tmp", link + "\n" + target + "\n");
    // The request is written under a temporary name and then renamed, so it appears under its
    // .link name only once complete.
    MoveFileExA((name + ".tmp").c_str(), (name + ".link").c_str(), MOVEFILE_REPLACE_EXISTING);
    // The link maker is a loop of the suite's own: it answers at once.
    const bool done = waitUntil([&] { return exists(name + ".done"); }, 60000);
    if (!done) {
        throw std::runtime_error("the suite's link maker did not answer");
    }
}

void putInRecycleBin(const std::string& name) {
    const std::string trash = suiteVariable("CRUMVEX_E2E_TRASH");
    // The item goes into files and its record into info under the same name plus .trashinfo; the
    // record gives /tmp/name as the original path.
    writeFileBytes(trash + "\\files\\" + name, "thrown away");
    writeFileBytes(trash + "\\info\\" + name + ".trashinfo",
                   "[Trash Info]\nPath=/tmp/" + name + "\nDeletionDate=2026-12-01T10:00:00\n");
}

std::vector<std::string> recycleBinItems() {
    std::vector<std::string> items;
    const fs::path files = fs::path(suiteVariable("CRUMVEX_E2E_TRASH")) / "files";
    std::error_code error;
    // With the error_code overload, a missing files folder yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(files, error)) {
        items.push_back(entry.path().filename().string());
    }
    return items;
}

namespace {

// The stand-ins write UTF-8, as Linux does; the driver compares GBK texts, as the program has.
std::string fromUtf8(const std::string& text) {
    // Each conversion runs twice, first to size the buffer and then to fill it; a failed or empty
    // conversion gives an empty string.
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
    // The file is converted as a whole, then split on newlines; a last line without a newline is
    // still returned.
    std::istringstream text(fromUtf8(readFileBytes(path)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace crumvex::e2e
