#pragma once
// The files-and-registry role of the toolkit: the shell, the registry, the program's and the
// platform's folders, held folders, files, and the clock and change count that tell when the
// folders may have moved. None of it touches a window: the worker may use it.

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/text.h"

namespace crumvex {

enum class RegistryRoot { classesRoot, currentUser, localMachine, users };

// Folders the platform keeps for the system and the user.
enum class KnownFolder {
    windows,
    programFiles,
    programFilesX86,
    programData,
    profile,
    desktop,
    documents,
    downloads,
    pictures,
    music,
    videos,
    roamingAppData,
    localAppData,
    cookies,
    internetCache,
    userProfiles,  // the folder that holds the profiles of all users
    publicFolder,  // the profile all users share
};

// A folder as the file system knows it: the same folder under any of its names.
struct FolderIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    auto operator<=>(const FolderIdentity&) const = default;
};

// An entry of a folder, as listed by the folder itself.
struct FolderEntry {
    Path name;
    bool isFolder = false;
    bool isLink = false;  // a junction or a symbolic link: the platform shows it as one
};

// A folder opened and held: while it is held it cannot be renamed, moved or removed, so the
// folder it names stays the one that was checked.
class HeldFolder {
  public:
    virtual ~HeldFolder() = default;
    virtual FolderIdentity identity() const = 0;
    // The path as the platform names the held folder, every link before it followed.
    virtual const Path& path() const = 0;
    // True when the name opened is itself a link: the link was held, not what it leads to.
    virtual bool isLink() const = 0;
    // Its entries, read on the held folder, whatever their names; nothing is listed when the
    // folder cannot be read.
    virtual std::vector<FolderEntry> entries() const = 0;
};

// File attribute bits that count.
namespace FileAttribute {
inline constexpr unsigned readOnly = 1;
inline constexpr unsigned hidden = 2;
inline constexpr unsigned system = 4;
inline constexpr unsigned archive = 32;
}  // namespace FileAttribute

class FilesAndRegistry {
  public:
    virtual ~FilesAndRegistry() = default;

    // --- Shell and registry ----------------------------------------------------------------
    // Hands a folder path or a web address to the shell's "open" verb; the result is ignored.
    virtual void shellOpen(const UnicodeText& target) = 0;
    // Reads "key path\value name"; REG_SZ as stored, REG_EXPAND_SZ expanded, anything else
    // (absent key or value, another type) gives the default text.
    virtual UnicodeText registryText(RegistryRoot root, const Text& keyAndValue,
                                     const UnicodeText& defaultText = {}) = 0;

    // --- Folders ---------------------------------------------------------------------------
    // The current user's temporary directory, or the empty text.
    virtual Path temporaryDirectory() = 0;
    // The program file's directory without a trailing backslash; a fresh copy each time.
    virtual Path runDirectory() = 0;
    // The folder's path as the platform names it; the empty text when the platform names none.
    virtual Path knownFolder(KnownFolder folder) = 0;
    // Every folder the platform knows for the user and the machine, apart from those named;
    // as for knownFolder, a folder without a path is left out.
    virtual std::vector<Path> everyKnownFolder(const std::vector<KnownFolder>& except) = 0;
    // The root of every drive there is now: "C:\", "D:\", ...
    virtual std::vector<Path> driveRoots() = 0;
    // Milliseconds from some moment of the run; the count never goes back. With the count of
    // changes below, it tells when the folders are to be looked at again.
    virtual std::uint64_t milliseconds() = 0;
    // A count that moves on whenever the platform says the shell folders or the drives may
    // have changed. A drive made by a program of the user's is announced to nobody: the guard
    // knows it by a volume it has not seen.
    virtual std::uint64_t folderChanges() = 0;
    // The final path of the existing folder at `path`: absolute, links and short names followed;
    // the empty text when no folder is there.
    virtual Path resolveFolder(const Path& path) = 0;
    // Opens the folder at the path without following a final link and holds it, shared for
    // reading and writing but not for deleting; nothing when no folder is there or its
    // identity or path cannot be read.
    virtual std::unique_ptr<HeldFolder> holdFolder(const Path& path) = 0;
    // Removes the link at the path as a link, never what lies behind it; false when the platform
    // shows no link there or it stays.
    virtual bool removeFolderLink(const Path& path) = 0;

    // --- Files -----------------------------------------------------------------------------
    virtual bool fileExists(const Path& path) = 0;
    // True when the file at the path holds exactly these bytes.
    virtual bool fileHolds(const Path& path, ByteView bytes) = 0;
    virtual bool writeFile(const Path& path, ByteView bytes) = 0;
    // Writes the bytes whole under a temporary name beside the path, gives that file the
    // attributes and renames it into place over what was there; false, with nothing at the path
    // changed, when a step fails.
    virtual bool replaceFile(const Path& path, ByteView bytes, unsigned attributes) = 0;
    virtual bool setFileAttributes(const Path& path, unsigned attributes) = 0;
    virtual bool deleteFile(const Path& path) = 0;
    // Creates the folder where none is; true when a folder is there afterwards.
    virtual bool createFolder(const Path& path) = 0;
    // Deletes what an interrupted replaceFile left in the folder: its temporary files, except
    // one that is still being written.
    virtual void removeLeftoverTemporaries(const Path& folder) = 0;
    // Deletes the file, or the folder once it is empty, at the shutdown, after the libraries of
    // external functions have been released: a loaded library cannot be deleted before.
    virtual void deleteAtShutdown(const Path& path) = 0;
};

}  // namespace crumvex
