/*
 * Answers the platform's files-and-registry calls from tables a test fills in. Most calls append a
 * line naming themselves and their path to the log before deciding the answer, so refused requests
 * show up too. Writes pass through mayWrite. Deletions named by deleteAtShutdown wait until a test
 * calls shutdown, and removeFollowingLinks hands a whole tree to deleteTree.
 */
#include "recording_files.h"

#include <algorithm>

namespace crumvex::testing {

RecordingFiles::RecordingFiles() {
    // Defaults a test may overwrite or erase; knownFolder answers an empty Path for a missing one.
    knownFolders = {
        {KnownFolder::windows, "C:\\Windows"},
        {KnownFolder::programFiles, "C:\\Program Files"},
        {KnownFolder::programFilesX86, "C:\\Program Files (x86)"},
        {KnownFolder::programData, "C:\\ProgramData"},
        {KnownFolder::profile, "C:\\Users\\user"},
        {KnownFolder::desktop, "C:\\Users\\user\\Desktop"},
        {KnownFolder::documents, "C:\\Users\\user\\Documents"},
        {KnownFolder::downloads, "C:\\Users\\user\\Downloads"},
        {KnownFolder::pictures, "C:\\Users\\user\\Pictures"},
        {KnownFolder::music, "C:\\Users\\user\\Music"},
        {KnownFolder::videos, "C:\\Users\\user\\Videos"},
        {KnownFolder::roamingAppData, "C:\\Users\\user\\AppData\\Roaming"},
        {KnownFolder::localAppData, "C:\\Users\\user\\AppData\\Local"},
    };
}

void RecordingFiles::shutdown() {
    // A path named twice is logged twice; erasing one already gone does nothing.
    for (const std::string& path : deletedAtShutdown) {
        files.erase(path);
        log.push_back("deleted at shutdown " + path);
    }
}

void RecordingFiles::removeFollowingLinks(const std::string& path) {
    // The worst a component could do: links inside are followed into what they lead to.
    if (const auto folder = followLinks(path, true)) {
        deleteTree(*folder, 0);
    }
}

// --- Files and registry --------------------------------------------------------------------

void RecordingFiles::shellOpen(const UnicodeText& target) {
    log.push_back("shellOpen " + utf8(target));
}

UnicodeText RecordingFiles::registryText(RegistryRoot, const Text& keyAndValue,
                                         const UnicodeText& defaultText) {
    // The root is ignored, so every root reads the same table.
    log.push_back("registryText " + keyAndValue);
    const auto found = registry.find(keyAndValue);
    if (found == registry.end()) {
        return defaultText;
    }
    switch (found->second.type) {
        case RegistryValue::Type::text:
            return unicode(found->second.data);
        case RegistryValue::Type::expandableText: {
            std::string expanded = found->second.data;
            for (const auto& [name, value] : environment) {
                const std::string reference = "%" + name + "%";
                // Resuming the search after the inserted value keeps A mapped to %A%x from
                // expanding forever.
                for (auto at = expanded.find(reference); at != std::string::npos;
                     at = expanded.find(reference, at + value.size())) {
                    expanded.replace(at, reference.size(), value);
                }
            }
            return unicode(expanded);
        }
        // Number, binary and multi-text values answer the default, as a missing value does.
        default:
            return defaultText;
    }
}

Path RecordingFiles::temporaryDirectory() {
    return unicode(temporaryDirectoryPath);
}

Path RecordingFiles::runDirectory() {
    return unicode(runDirectoryPath);
}

Path RecordingFiles::knownFolder(KnownFolder folder) {
    const auto found = knownFolders.find(folder);
    return found == knownFolders.end() ? Path{} : unicode(found->second);
}

bool RecordingFiles::fileExists(const Path& wide) {
    const std::string path = utf8(wide);
    // Directory entries in files count as existing; existingFolders is not consulted.
    log.push_back("fileExists " + path);
    return files.contains(path);
}

bool RecordingFiles::fileHolds(const Path& wide, ByteView bytes) {
    const std::string path = utf8(wide);
    log.push_back("fileHolds " + path);
    const auto found = files.find(path);
    // The four-iterator std::equal also requires equal lengths, so a prefix of the file does not
    // match.
    return found != files.end() && !found->second.directory &&
           std::equal(bytes.begin(), bytes.end(), found->second.bytes.begin(),
                      found->second.bytes.end());
}

bool RecordingFiles::mayWrite(const std::string& path) const {
    // The trailing backslash limits this to paths below the run directory. Example: by default
    // C:\Program Files\Crumvex\a.dll is inside, and it is refused once runDirectoryWritable is
    // false.
    const bool inRunDirectory = path.starts_with(runDirectoryPath + "\\");
    const bool inUnwritableFolder =
        std::any_of(unwritableFolders.begin(), unwritableFolders.end(),
                    [&path](const std::string& folder) { return path.starts_with(folder + "\\"); });
    // An existing directory entry is never written over.
    return !path.empty() && (runDirectoryWritable || !inRunDirectory) && !inUnwritableFolder &&
           !(files.contains(path) && files.at(path).directory);
}

bool RecordingFiles::replaceFile(const Path& wide, ByteView bytes, unsigned attributes) {
    const std::string path = utf8(wide);
    log.push_back("replaceFile " + path + " " + std::to_string(bytes.size()) + " " +
                  std::to_string(attributes));
    if (!mayWrite(path)) {
        return false;
    }
    // The entry is replaced whole: earlier bytes and attributes do not survive.
    files[path] = File{Bytes(bytes.begin(), bytes.end()), attributes, false};
    return true;
}

bool RecordingFiles::writeFile(const Path& wide, ByteView bytes) {
    const std::string path = utf8(wide);
    log.push_back("writeFile " + path + " " + std::to_string(bytes.size()));
    if (!mayWrite(path)) {
        return false;
    }
    // A new file carries the archive mark, as on the platform.
    files[path] = File{Bytes(bytes.begin(), bytes.end()), FileAttribute::archive, false};
    return true;
}

bool RecordingFiles::setFileAttributes(const Path& wide, unsigned attributes) {
    // There is no write check here, so a directory entry takes new attributes too.
    const std::string path = utf8(wide);
    log.push_back("setFileAttributes " + path + " " + std::to_string(attributes));
    const auto found = files.find(path);
    if (found == files.end()) {
        return false;
    }
    found->second.attributes = attributes;
    return true;
}

bool RecordingFiles::deleteFile(const Path& wide) {
    const std::string path = utf8(wide);
    log.push_back("deleteFile " + path);
    if (undeletableFiles.contains(path) || !files.contains(path) || files[path].directory) {
        return false;
    }
    files.erase(path);
    return true;
}

bool RecordingFiles::createFolder(const Path& wide) {
    const std::string path = utf8(wide);
    log.push_back("createFolder " + path);
    // Only files gains the folder, not existingFolders, so holdFolder does not find it. An
    // existing directory answers true, and an existing file answers false.
    if (!files.contains(path) && mayWrite(path)) {
        files[path] = File{{}, 0, true};
    }
    return files.contains(path) && files[path].directory;
}

void RecordingFiles::removeLeftoverTemporaries(const Path& wide) {
    const std::string folder = utf8(wide);
    log.push_back("removeLeftoverTemporaries " + folder);
    // Only direct entries go. Example for C:\T: C:\T\~a.tmp goes, while C:\T\sub\~a.tmp stays
    // because a backslash follows the folder's name.
    std::erase_if(files, [&folder](const auto& entry) {
        const std::string& path = entry.first;
        return path.starts_with(folder + "\\~") && path.ends_with(".tmp") &&
               path.find('\\', folder.size() + 1) == std::string::npos;
    });
}

void RecordingFiles::deleteAtShutdown(const Path& wide) {
    const std::string path = utf8(wide);
    log.push_back("deleteAtShutdown " + path);
    // Only queued; the file stays until shutdown.
    deletedAtShutdown.push_back(path);
}

}  // namespace crumvex::testing
