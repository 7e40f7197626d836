/*
 * Records automation and external-function calls into the log of a RecordingFiles and answers them
 * from its file map. The constructor registers the object as the one running instance, so the
 * plain functions whose addresses externalFunction and ownLibraryFunction return reach the log
 * through current() while it lives. createObject hands out only the file-system object;
 * callForObject turns it into folder or file objects for paths in the map, and callMember with
 * Delete removes them. Each FakeObject counts itself in liveObjects_ and logs its release.
 */
#include "recording_automation.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "toolkit/absolute_path.h"

namespace crumvex::testing {

namespace {

// One instance is reachable at a time: a newer one replaces it, and destroying either sets this
// back to null.
RecordingAutomation* running = nullptr;

// These functions' addresses are returned as ExternalAddress, so they may be called only while a
// RecordingAutomation is running.
void* desktopWindow() {
    RecordingAutomation::current().record("GetDesktopWindow()");
    return reinterpret_cast<void*>(std::uintptr_t{0x10010});
}

std::int32_t emptyRecycleBin(void* owner, const char* rootPath, std::uint32_t flags) {
    RecordingAutomation::current().record("SHEmptyRecycleBinA(" +
                                          std::to_string(reinterpret_cast<std::uintptr_t>(owner)) +
                                          ",\"" + rootPath + "\"," + std::to_string(flags) + ")");
    return 0;
}

int attachSkin(const char* skinFile, const char* secondText) {
    RecordingAutomation::current().record("SkinH_AttachEx(\"" + std::string(skinFile) + "\",\"" +
                                          secondText + "\")");
    return 0;
}

// The wide-text arguments are converted with utf8 so the log holds one encoding.
int attachSkinFromPath(const char16_t* skinFile, const char16_t* secondText) {
    RecordingAutomation::current().record("SkinH_AttachExW(\"" + utf8(skinFile) + "\",\"" +
                                          utf8(secondText) + "\")");
    return 0;
}

}  // namespace

// An automation object of the stand-in file-system component: the file-system object itself,
// or a folder it found.
class RecordingAutomation::FakeObject final : public AutomationObject::Reference {
  public:
    FakeObject(RecordingAutomation& automation, std::string what)
        : automation_(automation), what_(std::move(what)) {
        ++automation_.liveObjects_;
    }
    // Destruction leaves the count and logs "release", so the RecordingAutomation must outlive
    // every FakeObject it made.
    ~FakeObject() override {
        --automation_.liveObjects_;
        automation_.record("release " + what_);
    }
    // One of "FileSystemObject", "Folder <path>" or "File <path>"; callMember reads the path after
    // the first space.
    const std::string& what() const { return what_; }

  private:
    RecordingAutomation& automation_;
    std::string what_;
};

RecordingAutomation::RecordingAutomation(RecordingFiles& files) : files_(files) {
    running = this;
}
RecordingAutomation::~RecordingAutomation() {
    running = nullptr;
}

RecordingAutomation& RecordingAutomation::current() {
    return *running;
}

void RecordingAutomation::record(std::string entry) {
    files_.log.push_back(std::move(entry));
}

// --- Automation ----------------------------------------------------------------------------

bool RecordingAutomation::createObject(AutomationObject& variable, const Text& progId) {
    // Logged before any check, so refused requests also appear.
    record("createObject " + progId);
    if (!automationAvailable || progId != "scripting.FileSystemObject") {
        return false;
    }
    variable = AutomationObject{std::make_unique<FakeObject>(*this, "FileSystemObject")};
    return true;
}

AutomationObject RecordingAutomation::callForObject(const AutomationObject& object,
                                                    const Text& member,
                                                    const std::vector<UnicodeText>& textArguments) {
    std::string call = "call " + member + "(";
    for (std::size_t i = 0; i < textArguments.size(); ++i) {
        call += (i ? "," : "") + utf8(textArguments[i]);
    }
    record(call + ")");
    const auto* fake = dynamic_cast<const FakeObject*>(object.reference());
    // Only the file-system object with exactly one argument yields anything; every other call
    // returns an empty object.
    if (!fake || fake->what() != "FileSystemObject" || textArguments.size() != 1) {
        return {};
    }
    const std::string path = utf8(textArguments[0]);
    if (member == "GetFolder" && !files_.resolveFolder(path).empty()) {
        return AutomationObject{std::make_unique<FakeObject>(*this, "Folder " + path)};
    }
    if (member == "GetFile" && files_.files.contains(path) && !files_.files.at(path).directory) {
        return AutomationObject{std::make_unique<FakeObject>(*this, "File " + path)};
    }
    return {};
}

void RecordingAutomation::callMember(const AutomationObject& object, const Text& member) {
    record("call " + member + "()");
    const auto* fake = dynamic_cast<const FakeObject*>(object.reference());
    if (!fake || member != "Delete") {
        return;
    }
    const std::string& what = fake->what();
    // The first space splits the name, so "Folder C:\a b" yields "C:\a b"; with no space npos + 1
    // wraps to 0 and the whole name is used.
    const std::string path = what.substr(what.find(' ') + 1);
    // The hook sees the path while the entry is still in the map.
    if (beforeDelete) {
        beforeDelete(path);
    }
    if (what.starts_with("Folder ")) {
        files_.removeFollowingLinks(path);
    } else {
        files_.files.erase(path);
    }
    record("deleted " + path);
}

ExternalAddress RecordingAutomation::externalFunction(std::string_view library,
                                                      std::string_view exportName) {
    // Names are matched exactly as built, such as "user32!GetDesktopWindow" beside
    // "shell32.dll!SHEmptyRecycleBinA".
    const std::string name = std::string(library) + "!" + std::string(exportName);
    record("externalFunction " + name);
    // A name listed in missingExternals goes to fatalRuntimeError before any match.
    if (missingExternals.contains(name)) {
        files_.fatalRuntimeError("external " + name);
    }
    if (name == "user32!GetDesktopWindow") {
        return reinterpret_cast<ExternalAddress>(&desktopWindow);
    }
    if (name == "shell32.dll!SHEmptyRecycleBinA") {
        return reinterpret_cast<ExternalAddress>(&emptyRecycleBin);
    }
    files_.fatalRuntimeError("no stand-in for the external " + name);
}

ExternalAddress RecordingAutomation::ownLibraryFunction(const Path& wide, ByteView image,
                                                        std::string_view exportName) {
    const std::string library = utf8(wide);
    record("ownLibraryFunction " + library + "!" + std::string(exportName));
    // Named in missingExternals by the file's name in small letters: "skin.dll!SkinH_AttachEx".
    std::string fileName = library.substr(library.rfind('\\') + 1);
    // Without a backslash rfind gives npos and npos + 1 wraps to 0, keeping the whole name;
    // tolower gets unsigned char values, since a negative char is undefined for it.
    // "C:\App\Skin.DLL" gives "skin.dll".
    std::transform(fileName.begin(), fileName.end(), fileName.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::string name = fileName + "!" + std::string(exportName);
    // The platform's file names ignore letter case.
    const auto wanted = parseAbsolutePath(wide);
    // Paths are compared parsed, with samePath; an entry or a request that does not parse never
    // matches.
    const auto file =
        std::find_if(files_.files.begin(), files_.files.end(), [&](const auto& entry) {
            const auto path = parseAbsolutePath(unicode(entry.first));
            return wanted && path && samePath(*wanted, *path);
        });
    // The library counts as one of the map's files only when it is a non-directory entry whose
    // bytes equal image exactly.
    const bool ours = file != files_.files.end() && !file->second.directory &&
                      std::equal(image.begin(), image.end(), file->second.bytes.begin(),
                                 file->second.bytes.end());
    if (!ours || missingExternals.contains(name)) {
        files_.fatalRuntimeError("external " + name);
    }
    if (name == "skin.dll!SkinH_AttachEx") {
        return reinterpret_cast<ExternalAddress>(&attachSkin);
    }
    if (name == "skin.dll!SkinH_AttachExW") {
        return reinterpret_cast<ExternalAddress>(&attachSkinFromPath);
    }
    files_.fatalRuntimeError("no stand-in for the external " + name);
}

}  // namespace crumvex::testing
