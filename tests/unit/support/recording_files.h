#pragma once
// A stand-in for the toolkit's files-and-registry role: a registry, a small file system of
// folders, files and links with identities and held folders, the platform's folders and its
// clock, all answering from what a test set up, and every operation recorded in order. A test
// writes the paths of its tables in UTF-8; the program sees them as it sees any path.
//
// A folder's identity (a volume and a file number) belongs to the folder, not to its names: the
// folder keeps it when it is renamed, and has the same one under a second name that reaches it.
// A link is an entry of its own, with an identity of its own, whatever it leads to.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "recording_log.h"
#include "test_text.h"
#include "toolkit/absolute_path.h"
#include "toolkit/files_and_registry_role.h"

namespace crumvex::testing {

class RecordingFiles : public virtual FilesAndRegistry, public virtual RecordingLog {
  public:
    RecordingFiles();
    RecordingFiles(const RecordingFiles&) = delete;
    RecordingFiles& operator=(const RecordingFiles&) = delete;

    // --- What the platform answers ---------------------------------------------------------
    struct RegistryValue {
        enum class Type { text, expandableText, number, binary, multiText } type;
        std::string data;
    };
    std::map<std::string, RegistryValue> registry;   // "key path\value name" under HKCU
    std::map<std::string, std::string> environment;  // for expandable texts
    std::string runDirectoryPath = "C:\\Program Files\\Crumvex";
    std::string temporaryDirectoryPath = "C:\\Users\\user\\AppData\\Local\\Temp\\";
    std::set<std::string> existingFolders;  // what GetFolder finds
    // Links among the folders: a path that lies in a link's folder resolves into its target.
    // The platform shows only those in reparseLinks as links (junctions, symbolic links); the
    // others it follows without a word, as Wine does with a Unix link.
    std::map<std::string, std::string> folderLinks;
    std::set<std::string> reparseLinks;  // carry a reparse tag: a junction or a symbolic link
    // Second names that reach a folder and everything in it, which the platform keeps as the
    // name of what is held through them: a share of a drive ("\\localhost\C$" for "C:\"), or
    // Wine's drive Z:, which reaches every folder under its Unix path. A folder reached under one
    // is the folder it names, of the same identity; no folder lists it as an entry.
    std::map<std::string, std::string> folderAliases;
    std::set<std::string> unremovableLinks;
    std::set<std::string> unreadableFolders;          // cannot be held: no identity to be read
    std::map<KnownFolder, std::string> knownFolders;  // C:\Windows, C:\Users\user, ...
    std::vector<std::string> otherKnownFolders;       // the rest of what the platform lists
    std::vector<std::string> drives = {"C:\\"};
    std::uint64_t folderChangeCount = 0;
    std::uint64_t clock = 0;  // what milliseconds() gives
    bool isHeld(const std::string& folder) const;
    std::size_t holdsMade = 0;  // folders held so far
    // What another program does just before a folder is held, given the path to be held: a test
    // may swap the folder for a link there.
    std::function<void(const std::string& path)> beforeHold;

    struct File {
        Bytes bytes;
        unsigned attributes = 0;
        bool directory = false;
    };
    std::map<std::string, File> files;
    std::set<std::string> undeletableFiles;
    bool runDirectoryWritable = true;         // false: nothing new can be written there
    std::set<std::string> unwritableFolders;  // nothing can be written or created in them
    std::vector<std::string> deletedAtShutdown;

    // What the toolkit does at the shutdown, after the exit routine: what deleteAtShutdown
    // named goes.
    void shutdown();
    // Removes the folder at the path and everything in it, following the links inside into what
    // they lead to, as the worst of components would; a held folder stays, what is in it goes.
    void removeFollowingLinks(const std::string& path);
    // Renames the folder at `from` to `to` on its volume, as another program may do unannounced:
    // it and everything in it keep their identities, the links inside go with it, and links
    // elsewhere that lead into it now lead nowhere. False, with nothing changed, while a folder
    // at or inside it is held.
    bool renameFolder(const std::string& from, const std::string& to);
    // The identity the file system gives the folder at the path (UTF-8), or the link there when
    // the platform shows one; nothing when it cannot be held.
    std::optional<FolderIdentity> identityAt(const std::string& path);

    // --- Files and registry ----------------------------------------------------------------
    std::uint64_t milliseconds() override { return clock; }
    void shellOpen(const UnicodeText& target) override;
    UnicodeText registryText(RegistryRoot root, const Text& keyAndValue,
                             const UnicodeText& defaultText) override;
    Path temporaryDirectory() override;
    Path runDirectory() override;
    Path knownFolder(KnownFolder folder) override;
    std::vector<Path> everyKnownFolder(const std::vector<KnownFolder>& except) override;
    std::vector<Path> driveRoots() override;
    std::uint64_t folderChanges() override;
    Path resolveFolder(const Path& path) override;
    std::unique_ptr<HeldFolder> holdFolder(const Path& path) override;
    bool removeFolderLink(const Path& path) override;
    bool fileExists(const Path& path) override;
    bool fileHolds(const Path& path, ByteView bytes) override;
    bool writeFile(const Path& path, ByteView bytes) override;
    bool replaceFile(const Path& path, ByteView bytes, unsigned attributes) override;
    bool setFileAttributes(const Path& path, unsigned attributes) override;
    bool deleteFile(const Path& path) override;
    bool createFolder(const Path& path) override;
    void removeLeftoverTemporaries(const Path& folder) override;
    void deleteAtShutdown(const Path& path) override;

    // The folder at the path (UTF-8) with the links on its way followed, as the platform names
    // it; the empty text when none is there.
    std::string resolveFolder(const std::string& path);

  private:
    class FakeHeldFolder;

    // The folder's name as stored; the folders above an existing folder exist too.
    std::optional<AbsolutePath> existingFolder(const AbsolutePath& path) const;
    // The path with an alias it lies in and the links on its way followed, the last name's only
    // when asked.
    std::optional<AbsolutePath> followLinks(const std::string& path, bool followLast) const;
    // How the platform names the folder at `place` reached by the path `given`: under the alias
    // the path lies in, when the folder lies where the alias leads; by its own name otherwise.
    AbsolutePath nameOf(const std::string& given, const AbsolutePath& place) const;
    std::vector<FolderEntry> entriesOf(const AbsolutePath& folder) const;
    FolderIdentity identityOf(const AbsolutePath& path, bool link);
    void deleteTree(const AbsolutePath& folder, int depth);
    bool mayWrite(const std::string& path) const;

    // By the folder's name in lower case, "link " before a link's.
    std::map<std::string, FolderIdentity> identities_;
    std::uint64_t lastFileNumber_ = 0;
    std::multiset<std::string> held_;
};

}  // namespace crumvex::testing
