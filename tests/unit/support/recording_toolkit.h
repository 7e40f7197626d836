#pragma once
// A stand-in for the window toolkit that keeps the state of windows and controls in memory,
// answers platform operations from what a test set up, and records every operation in order.
// Tests raise events on it as the event loop would.

#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/absolute_path.h"
#include "toolkit/toolkit.h"

namespace crumvex::testing {

// What the fatal runtime error does here instead of ending the process.
struct FatalRuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecordingToolkit final : public Toolkit {
  public:
    RecordingToolkit();
    ~RecordingToolkit() override;

    // --- What happened, in order -----------------------------------------------------------
    std::vector<std::string> log;
    // The entries of the log that start with the prefix.
    std::vector<std::string> logged(const std::string& prefix) const;

    // --- What the platform answers ---------------------------------------------------------
    struct RegistryValue {
        enum class Type { text, expandableText, number, binary, multiText } type;
        std::string data;
    };
    std::map<std::string, RegistryValue> registry;   // "key path\value name" under HKCU
    std::map<std::string, std::string> environment;  // for expandable texts
    Text runDirectoryPath = "C:\\Program Files\\Crumvex";
    Text temporaryDirectoryPath = "C:\\Users\\user\\AppData\\Local\\Temp\\";
    std::deque<int> messageBoxAnswers;        // empty: OK
    std::map<std::string, Bytes> webAnswers;  // by address; others give nothing
    std::set<std::string> existingFolders;    // what GetFolder finds
    // Links among the folders: a path that lies in a link's folder resolves into its target.
    // The platform shows only those in reparseLinks as links (junctions, symbolic links); the
    // others it follows without a word, as Wine does with a Unix link.
    std::map<std::string, std::string> folderLinks;
    std::set<std::string> reparseLinks;
    std::set<std::string> unremovableLinks;
    std::set<std::string> unreadableFolders;   // cannot be held: no identity to be read
    std::map<KnownFolder, Text> knownFolders;  // C:\Windows, C:\Users\user, ... unless changed
    std::vector<Text> otherKnownFolders;       // the rest of what the platform lists
    std::vector<Text> drives = {"C:\\"};
    std::uint64_t folderChangeCount = 0;
    std::uint64_t clock = 0;  // what milliseconds() gives
    // Runs before the component deletes a file or folder.
    std::function<void(const std::string& path)> beforeDelete;
    bool isHeld(const std::string& folder) const;
    // Folders whose path the system code page cannot write: wholeKnownFolder gives nothing.
    std::set<KnownFolder> unnamedKnownFolders;
    bool automationAvailable = true;
    std::set<std::string> missingExternals;  // "library!export" that cannot be bound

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

    // The control with the keyboard focus: the last one focused, or set by the test.
    ControlId focused;

    // --- Windows and controls as they are now --------------------------------------------
    bool windowOpen(WindowId window) const;
    bool windowVisible(WindowId window) const;
    bool windowEnabled(WindowId window) const;
    int period(ControlId timer) const;
    std::optional<Text> trayTooltip(WindowId window) const;  // none: no icon
    const WindowForm& form(WindowId window) const;
    std::size_t pictureBytes(ControlId pictureBox) const;
    int liveAutomationObjects() const { return liveObjects_; }

    // --- Work beside the windows -----------------------------------------------------------
    // Work handed over runs at once, unless the test holds it: then it waits for runHeldWork,
    // and other work is refused until it has run.
    bool holdWork = false;
    bool workHeld() const { return static_cast<bool>(heldWork_); }
    void runHeldWork();

    // --- Events, raised as the event loop would --------------------------------------------
    void click(ControlId button);  // does nothing while the button is disabled
    void tick(ControlId timer);
    void select(MenuId item);
    void raiseTrayEvent(WindowId window, int actionCode);
    void pressLeftButton(ControlId control);
    void closeWindow(WindowId window);  // the close box
    // What the event loop does with the destroy requests of destroyWindow.
    void processDestroyRequests();
    // Runs inside runEventLoop: the test drives the program from here.
    std::function<void()> whileRunning;
    // What the toolkit does after the start routine has returned: the exit routine runs once.
    void shutdown();
    // Runs while a modal window is open, before loadWindow returns: the test drives the
    // modal window from here; the window is closed when it returns.
    std::function<void()> whileModal;

    // --- Toolkit ---------------------------------------------------------------------------
    std::uint64_t milliseconds() override { return clock; }
    void setExitRoutine(std::function<void()> routine) override;
    void runEventLoop() override;
    [[noreturn]] void fatalError(const Text& whatFailed) override;
    bool startWork(std::function<void(std::stop_token)> work) override;
    void stopWork() override;
    void loadWindow(const WindowForm& form, Loading how) override;
    void destroyWindow(WindowId window) override;
    void setVisible(WindowId window, bool visible) override;
    int left(ControlId control) override;
    void setLeft(ControlId control, int left) override;
    int width(ControlId control) override;
    bool disabled(ControlId control) override;
    void setDisabled(ControlId control, bool disabled) override;
    Text text(ControlId control) override;
    void setText(ControlId control, const Text& text) override;
    void setPeriod(ControlId timer, int milliseconds) override;
    void setPicture(ControlId pictureBox, ByteView imageFile) override;
    void focus(ControlId control) override;
    bool hasFocus(ControlId control) override;
    void setTrayIcon(WindowId window, ByteView iconFile,
                     const std::optional<Text>& tooltip) override;
    void popUpMenu(WindowId window, MenuId menu, std::optional<int> x,
                   std::optional<int> y) override;
    int messageBox(const Text& text, const Text& caption, unsigned style) override;
    void shellOpen(const Text& target) override;
    Text registryText(RegistryRoot root, const Text& keyAndValue, const Text& defaultText) override;
    Text temporaryDirectory() override;
    Text runDirectory() override;
    Text knownFolder(KnownFolder folder) override;
    std::vector<Text> everyKnownFolder(const std::vector<KnownFolder>& except) override;
    std::vector<Text> driveRoots() override;
    std::uint64_t folderChanges() override;
    std::optional<Text> wholeKnownFolder(KnownFolder folder, Text& shown) override;
    Text resolveFolder(const Text& path) override;
    std::unique_ptr<HeldFolder> holdFolder(const Text& path) override;
    bool removeFolderLink(const Text& path) override;
    bool fileExists(const Text& path) override;
    bool fileHolds(const Text& path, ByteView bytes) override;
    bool writeFile(const Text& path, ByteView bytes) override;
    bool replaceFile(const Text& path, ByteView bytes, unsigned attributes) override;
    bool setFileAttributes(const Text& path, unsigned attributes) override;
    bool deleteFile(const Text& path) override;
    bool createFolder(const Text& path) override;
    void removeLeftoverTemporaries(const Text& folder) override;
    void deleteAtShutdown(const Text& path) override;
    void showWebPicture(ControlId pictureBox, const Text& address) override;
    bool createObject(AutomationObject& variable, const Text& progId) override;
    AutomationObject callForObject(const AutomationObject& object, const Text& member,
                                   const std::vector<Text>& textArguments) override;
    void callMember(const AutomationObject& object, const Text& member) override;
    ExternalAddress externalFunction(std::string_view library,
                                     std::string_view exportName) override;
    ExternalAddress ownLibraryFunction(const Text& library, ByteView image,
                                       std::string_view exportName) override;

    // The external functions call back into the toolkit of the running test.
    static RecordingToolkit& current();

  private:
    std::function<void(std::stop_token)> heldWork_;
    std::stop_source workStop_;

    struct ControlState {
        ControlForm form;
        Text text;
        int left = 0;
        bool disabled = false;
        int period = 0;
        std::size_t pictureBytes = 0;
    };
    struct WindowState {
        WindowForm form;
        bool visible = false;
        bool enabled = true;
        bool destroyRequested = false;
        std::optional<Text> trayTooltip;
    };
    class FakeObject;
    class FakeHeldFolder;

    ControlState& control(ControlId id);
    const ControlState& control(ControlId id) const;
    WindowState* findWindow(WindowId id);
    const WindowState* findWindow(WindowId id) const;
    void destroy(WindowId id);
    // The folder's name as stored; the folders above an existing folder exist too.
    std::optional<AbsolutePath> existingFolder(const AbsolutePath& path) const;
    // The path with the links on its way followed, the last name's only when asked.
    std::optional<AbsolutePath> followLinks(const Text& path, bool followLast) const;
    std::vector<FolderEntry> entriesOf(const AbsolutePath& folder) const;
    FolderIdentity identityOf(const AbsolutePath& path, bool link);
    void deleteTree(const AbsolutePath& folder, int depth);
    bool mayWrite(const Text& path) const;
    std::string describe(ControlId id) const;

    std::map<int, WindowState> windows_;
    std::map<int, ControlState> controls_;
    std::function<void()> exitRoutine_;
    int liveObjects_ = 0;
    std::map<std::string, std::uint64_t> identities_;
    std::multiset<std::string> held_;
};

}  // namespace crumvex::testing
