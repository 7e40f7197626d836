/*
 * Builds the table of folder slots, in box order, that the rest of the cleaning reads; each slot
 * pairs a path box with how its folder is found, a failure text and a known folder. Cookies and
 * cache come from the current user's shell folders in the registry, the temporary folder from the
 * platform.
 */
#include "cleaning/folder_slots.h"

#include <array>

#include "ids/main_window.h"

namespace crumvex {

namespace {

// Ends with a separator, so a value name appended to it completes the registry location.
const Text shellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\";

Path cookiesFolder(FilesAndRegistry& files) {
    return files.registryText(RegistryRoot::currentUser, shellFolders + "Cookies");
}

Path cacheFolder(FilesAndRegistry& files) {
    return files.registryText(RegistryRoot::currentUser, shellFolders + "Cache");
}

Path temporaryFolder(FilesAndRegistry& files) {
    return files.temporaryDirectory();
}

// The temporary directory is none of the platform's known folders.
const std::array slots{
    FolderSlot{ids::cookiesPathBox, cookiesFolder, "未能成功检测到系统Cookies目录...",
               KnownFolder::cookies},
    FolderSlot{ids::cachePathBox, cacheFolder, "未能成功检测到浏览器Cache缓存文件夹所在目录...",
               KnownFolder::internetCache},
    FolderSlot{ids::tempPathBox, temporaryFolder, "未能成功检测到系统临时目录文件夹所在处...",
               std::nullopt},
};

}  // namespace

// The span views a static array, so callers may keep it for the program's life.
std::span<const FolderSlot> folderSlots() {
    return slots;
}

}  // namespace crumvex
