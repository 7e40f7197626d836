#pragma once
// The window toolkit: the one interface through which the program's handlers reach windows,
// controls and the platform. crumvex.exe runs on its Win32 implementation; the unit tests run
// the same handlers against a recording stand-in.

#include <cstdint>
#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "toolkit/automation_object.h"
#include "toolkit/form.h"
#include "toolkit/text.h"

namespace crumvex {

enum class Loading { modeless, modal };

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
    Text name;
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
    virtual const Text& path() const = 0;
    // True when the name opened is itself a link: the link was held, not what it leads to.
    virtual bool isLink() const = 0;
    // Its entries, read on the held folder; those whose names the system code page cannot
    // write are left out, and nothing is listed when the folder cannot be read.
    virtual std::vector<FolderEntry> entries() const = 0;
};

// Message-box style bits, as the platform defines them (the Win32 layer checks each).
namespace MessageBoxStyle {
inline constexpr unsigned ok = 0x0;
inline constexpr unsigned okCancel = 0x1;
inline constexpr unsigned iconExclamation = 0x30;
inline constexpr unsigned iconInformation = 0x40;
inline constexpr unsigned systemModal = 0x1000;
inline constexpr unsigned taskModal = 0x2000;
}  // namespace MessageBoxStyle

// Results of the message box: the number of the button chosen.
namespace MessageBoxResult {
inline constexpr int ok = 0;
inline constexpr int cancel = 1;
inline constexpr int abort = 2;
inline constexpr int retry = 3;
inline constexpr int ignore = 4;
inline constexpr int yes = 5;
inline constexpr int no = 6;
}  // namespace MessageBoxResult

// The flag of the platform's recycle-bin call that empties it without asking.
namespace RecycleBinFlag {
inline constexpr unsigned noConfirmation = 0x1;
}  // namespace RecycleBinFlag

// File attribute bits that count.
namespace FileAttribute {
inline constexpr unsigned readOnly = 1;
inline constexpr unsigned hidden = 2;
inline constexpr unsigned system = 4;
inline constexpr unsigned archive = 32;
}  // namespace FileAttribute

// An external function's address as the toolkit hands it out; bindExternal gives it its type.
using ExternalAddress = void (*)();

class Toolkit {
  public:
    virtual ~Toolkit() = default;

    // --- Program life --------------------------------------------------------------------
    // Milliseconds from some moment of the run; the count never goes back.
    virtual std::uint64_t milliseconds() = 0;
    // The exit routine runs once, at shutdown or after a fatal runtime error.
    virtual void setExitRoutine(std::function<void()> routine) = 0;
    // Delivers events until the last program window has been destroyed.
    virtual void runEventLoop() = 0;
    // Shows an error box naming what failed, runs the exit routine and ends the process with
    // exit code -1. No window is destroyed.
    [[noreturn]] virtual void fatalError(const Text& whatFailed) = 0;

    // --- Work beside the windows ----------------------------------------------------------
    // Hands the work to the toolkit's worker thread, which has an apartment of its own for
    // automation objects, and returns at once: false, with nothing handed over, while earlier
    // work still runs. The work touches no window (files, folders, automation objects and
    // external functions only) and looks at its stop token between its steps. An exception in
    // it is the fatal runtime error. The event loop returns once the work it was running is done.
    virtual bool startWork(std::function<void(std::stop_token)> work) = 0;
    // Asks the running work, if any, to stop at its next step.
    virtual void stopWork() = 0;

    // --- Windows ---------------------------------------------------------------------------
    // Builds the window and its controls from the form, raises created, then shows the window
    // if the form says visible. Modal: owned by the toolkit's hidden tool window, the other
    // top-level windows disabled until it closes, and a nested event loop until then; a window
    // of that form already open is only activated.
    virtual void loadWindow(const WindowForm& form, Loading how) = 0;
    // Marks the window; it is destroyed when the event loop next takes a turn.
    virtual void destroyWindow(WindowId window) = 0;
    virtual void setVisible(WindowId window, bool visible) = 0;

    // --- Control properties ----------------------------------------------------------------
    virtual int left(ControlId control) = 0;
    virtual void setLeft(ControlId control, int left) = 0;
    virtual int width(ControlId control) = 0;
    virtual bool disabled(ControlId control) = 0;
    virtual void setDisabled(ControlId control, bool disabled) = 0;
    virtual Text text(ControlId control) = 0;
    virtual void setText(ControlId control, const Text& text) = 0;
    // Milliseconds; a negative value counts as 0, the current value changes nothing, another
    // restarts the countdown, 0 stops the timer.
    virtual void setPeriod(ControlId timer, int milliseconds) = 0;
    // The bytes of an image file; the picture box keeps its own copy.
    virtual void setPicture(ControlId pictureBox, ByteView imageFile) = 0;
    // Gives the control the keyboard focus; an edit box's text is selected, as when the Tab
    // key reaches it.
    virtual void focus(ControlId control) = 0;
    virtual bool hasFocus(ControlId control) = 0;

    // --- Notification area and menus -------------------------------------------------------
    // Sets, replaces or (empty bytes) removes the window's icon in the notification area.
    virtual void setTrayIcon(WindowId window, ByteView iconFile,
                             const std::optional<Text>& tooltip) = 0;
    // Pops up the items of one of the window's menus at the pointer plus 3, 3, unless a
    // coordinate is given; a chosen item raises its selected event after the menu closed.
    virtual void popUpMenu(WindowId window, MenuId menu, std::optional<int> x = std::nullopt,
                           std::optional<int> y = std::nullopt) = 0;

    // --- Messages --------------------------------------------------------------------------
    // Task-modal, without owner; gives the MessageBoxResult number, 0 when it cannot be shown.
    // Once it is closed, the window that was active is again, with its focus.
    virtual int messageBox(const Text& text, const Text& caption, unsigned style) = 0;

    // --- Shell, registry and files ---------------------------------------------------------
    // Hands a folder path or a web address to the shell's "open" verb; the result is ignored.
    virtual void shellOpen(const Text& target) = 0;
    // Reads "key path\value name"; REG_SZ as stored, REG_EXPAND_SZ expanded, anything else
    // (absent key or value, another type) gives the default text.
    virtual Text registryText(RegistryRoot root, const Text& keyAndValue,
                              const Text& defaultText = {}) = 0;
    // The current user's temporary directory, or the empty text.
    virtual Text temporaryDirectory() = 0;
    // The program file's directory without a trailing backslash; a fresh copy each time.
    virtual Text runDirectory() = 0;
    // The folder's path as the platform names it; where a name cannot be written in the system
    // code page the path ends before it. The empty text when the platform names none.
    virtual Text knownFolder(KnownFolder folder) = 0;
    // Every folder the platform knows for the user and the machine, apart from those named;
    // as for knownFolder, a folder without a path is left out.
    virtual std::vector<Text> everyKnownFolder(const std::vector<KnownFolder>& except) = 0;
    // The root of every drive there is now: "C:\", "D:\", ...
    virtual std::vector<Text> driveRoots() = 0;
    // A count that moves on whenever the platform says the shell folders or the drives may
    // have changed. A drive made by a program of the user's is announced to nobody: the guard
    // knows it by a volume it has not seen.
    virtual std::uint64_t folderChanges() = 0;
    // The folder's whole path as the platform names it (the empty text when it names none);
    // nothing when a name in it cannot be written in the system code page, and `shown` then
    // gives the path as well as the code page can show it.
    virtual std::optional<Text> wholeKnownFolder(KnownFolder folder, Text& shown) = 0;
    // The final path of the existing folder at `path`: absolute, links and short names followed;
    // the empty text when no folder is there or its path cannot be written in the system code
    // page.
    virtual Text resolveFolder(const Text& path) = 0;
    // Opens the folder at the path without following a final link and holds it, shared for
    // reading and writing but not for deleting; nothing when no folder is there or its
    // identity or path cannot be read.
    virtual std::unique_ptr<HeldFolder> holdFolder(const Text& path) = 0;
    // Removes the link at the path as a link, never what lies behind it; false when the platform
    // shows no link there or it stays.
    virtual bool removeFolderLink(const Text& path) = 0;
    virtual bool fileExists(const Text& path) = 0;
    // True when the file at the path holds exactly these bytes.
    virtual bool fileHolds(const Text& path, ByteView bytes) = 0;
    virtual bool writeFile(const Text& path, ByteView bytes) = 0;
    // Writes the bytes whole under a temporary name beside the path, gives that file the
    // attributes and renames it into place over what was there; false, with nothing at the path
    // changed, when a step fails.
    virtual bool replaceFile(const Text& path, ByteView bytes, unsigned attributes) = 0;
    virtual bool setFileAttributes(const Text& path, unsigned attributes) = 0;
    virtual bool deleteFile(const Text& path) = 0;
    // Creates the folder where none is; true when a folder is there afterwards.
    virtual bool createFolder(const Text& path) = 0;
    // Deletes what an interrupted replaceFile left in the folder: its temporary files, except
    // one that is still being written.
    virtual void removeLeftoverTemporaries(const Text& folder) = 0;
    // Deletes the file, or the folder once it is empty, at the shutdown, after the libraries of
    // external functions have been released: a loaded library cannot be deleted before.
    virtual void deleteAtShutdown(const Text& path) = 0;

    // --- Web -------------------------------------------------------------------------------
    // Reads the body of a GET answer at the address, whatever its status, and shows it as the
    // picture box's picture, as a picture write does. The read and the decoding together end
    // within the toolkit's budget for a web read, 4 s; a failed read, an answer that is no
    // picture and a picture not decoded by then leave the box without a picture.
    virtual void showWebPicture(ControlId pictureBox, const Text& address) = 0;

    // --- Automation ------------------------------------------------------------------------
    // Creates an object from a ProgID (or a "{" class id); on success the variable holds it.
    virtual bool createObject(AutomationObject& variable, const Text& progId) = 0;
    // Calls a member bound by name; the result as an object, empty on any failure.
    virtual AutomationObject callForObject(const AutomationObject& object, const Text& member,
                                           const std::vector<Text>& textArguments) = 0;
    // Calls a member bound by name and discards the result; failures are silent.
    virtual void callMember(const AutomationObject& object, const Text& member) = 0;

    // --- External functions ----------------------------------------------------------------
    // Binds a function of a platform library at the first call, the library taken from the
    // system folder only, and holds both until shutdown; a missing library or export is a fatal
    // error.
    virtual ExternalAddress externalFunction(std::string_view library,
                                             std::string_view exportName) = 0;
    // The same for the program's own library, the file at the full path `library`: it is
    // loaded only when it holds exactly `image`, and cannot change while it is checked and
    // loaded. Another file, or none, is the fatal error of a missing library.
    virtual ExternalAddress ownLibraryFunction(const Text& library, ByteView image,
                                               std::string_view exportName) = 0;
};

// An external function with its type.
template <class Signature>
Signature* bindExternal(Toolkit& toolkit, std::string_view library, std::string_view exportName) {
    return reinterpret_cast<Signature*>(toolkit.externalFunction(library, exportName));
}
template <class Signature>
Signature* bindOwnLibrary(Toolkit& toolkit, const Text& library, ByteView image,
                          std::string_view exportName) {
    return reinterpret_cast<Signature*>(toolkit.ownLibraryFunction(library, image, exportName));
}

}  // namespace crumvex
