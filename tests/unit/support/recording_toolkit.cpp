#include "recording_toolkit.h"

#include <algorithm>
#include <cctype>

#include "toolkit/absolute_path.h"

namespace crumvex::testing {

namespace {

RecordingToolkit* running = nullptr;

// Spells a flag the way the setVisible and setDisabled log entries show it.
std::string yesNo(bool value) {
    return value ? "true" : "false";
}

// Handed out by externalFunction for user32!GetDesktopWindow; logs the call and returns the same
// fixed address each time, which emptyRecycleBin later logs as a decimal owner.
void* desktopWindow() {
    RecordingToolkit::current().log.push_back("GetDesktopWindow()");
    return reinterpret_cast<void*>(std::uintptr_t{0x10010});
}

// Handed out for shell32.dll!SHEmptyRecycleBinA: logs the owner in decimal, the quoted root path
// and the flags, leaves the files untouched, and returns 0 (S_OK).
std::int32_t emptyRecycleBin(void* owner, const char* rootPath, std::uint32_t flags) {
    RecordingToolkit::current().log.push_back(
        "SHEmptyRecycleBinA(" + std::to_string(reinterpret_cast<std::uintptr_t>(owner)) + ",\"" +
        rootPath + "\"," + std::to_string(flags) + ")");
    return 0;
}

// Handed out by ownLibraryFunction for skin.dll!SkinH_AttachEx: logs both texts in quotes and
// returns 0.
int attachSkin(const char* skinFile, const char* secondText) {
    RecordingToolkit::current().log.push_back("SkinH_AttachEx(\"" + std::string(skinFile) +
                                              "\",\"" + secondText + "\")");
    return 0;
}

}  // namespace

// An automation object of the stand-in file-system component: the file-system object itself,
// or a folder it found.
class RecordingToolkit::FakeObject final : public AutomationObject::Reference {
  public:
    // Counts itself in the toolkit's liveObjects_ for as long as it exists, so a test can check
    // that every object the program received was released. The toolkit must outlive it.
    FakeObject(RecordingToolkit& toolkit, std::string what)
        : toolkit_(toolkit), what_(std::move(what)) {
        ++toolkit_.liveObjects_;
    }
    // Logs the release with the object's description, for example "release Folder C:\\T", so the
    // log shows when the program let go of each object.
    ~FakeObject() override {
        --toolkit_.liveObjects_;
        toolkit_.log.push_back("release " + what_);
    }
    // Either "FileSystemObject" or "Folder " or "File " followed by a path; callMember takes the
    // path from after the first space.
    const std::string& what() const { return what_; }

  private:
    RecordingToolkit& toolkit_;
    std::string what_;
};

RecordingToolkit::RecordingToolkit() {
    running = this;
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
RecordingToolkit::~RecordingToolkit() {
    // Drop the windows first: their handlers may refer to program state that goes with them.
    windows_.clear();
    controls_.clear();
    running = nullptr;
}

// Precondition: a RecordingToolkit is alive, because the pointer is dereferenced without a check.
RecordingToolkit& RecordingToolkit::current() {
    return *running;
}

// Keeps the log's order. An empty prefix returns the whole log, and a prefix that matches nothing
// returns an empty vector.
std::vector<std::string> RecordingToolkit::logged(const std::string& prefix) const {
    std::vector<std::string> found;
    std::copy_if(log.begin(), log.end(), std::back_inserter(found),
                 [&prefix](const std::string& entry) { return entry.starts_with(prefix); });
    return found;
}

// --- State ---------------------------------------------------------------------------------

RecordingToolkit::WindowState* RecordingToolkit::findWindow(WindowId id) {
    const auto found = windows_.find(id.value);
    return found == windows_.end() ? nullptr : &found->second;
}

const RecordingToolkit::WindowState* RecordingToolkit::findWindow(WindowId id) const {
    const auto found = windows_.find(id.value);
    return found == windows_.end() ? nullptr : &found->second;
}

// Unlike findWindow, this treats a missing control as a test error and throws std::logic_error,
// for example "no control 7 is loaded". That includes the controls of a window already destroyed,
// because destroy erases them.
RecordingToolkit::ControlState& RecordingToolkit::control(ControlId id) {
    const auto found = controls_.find(id.value);
    if (found == controls_.end()) {
        throw std::logic_error("no control " + std::to_string(id.value) + " is loaded");
    }
    return found->second;
}

const RecordingToolkit::ControlState& RecordingToolkit::control(ControlId id) const {
    // Reuses the lookup and its throw from the non-const overload; that overload changes nothing,
    // so the const_cast only selects it.
    return const_cast<RecordingToolkit*>(this)->control(id);
}

// Names a control in log entries by its form's role, or by its number when it is not loaded, so
// building a log entry never throws. The setters log first and only then throw from control(),
// which leaves the failed attempt in the log.
std::string RecordingToolkit::describe(ControlId id) const {
    const auto found = controls_.find(id.value);
    return found == controls_.end() ? std::to_string(id.value)
                                    : std::string(found->second.form.id.role);
}

bool RecordingToolkit::windowOpen(WindowId window) const {
    return findWindow(window) != nullptr;
}

// A window that is not open counts as neither visible nor enabled.
bool RecordingToolkit::windowVisible(WindowId window) const {
    const WindowState* found = findWindow(window);
    return found && found->visible;
}

bool RecordingToolkit::windowEnabled(WindowId window) const {
    const WindowState* found = findWindow(window);
    return found && found->enabled;
}

// A stopped timer gives 0, because every stored period is clamped to at least 0.
int RecordingToolkit::period(ControlId timer) const {
    return control(timer).period;
}

// Null both for a window that is not open and for an open window without a tray icon.
std::optional<Text> RecordingToolkit::trayTooltip(WindowId window) const {
    const WindowState* found = findWindow(window);
    return found ? found->trayTooltip : std::nullopt;
}

// Throws std::logic_error for a window that is not open, so raiseTrayEvent and closeWindow fail
// loudly rather than doing nothing.
const WindowForm& RecordingToolkit::form(WindowId window) const {
    const WindowState* found = findWindow(window);
    if (!found) {
        throw std::logic_error("window " + std::to_string(window.value) + " is not open");
    }
    return found->form;
}

// The byte size of the last picture set by setPicture or showWebPicture; it is 0 when
// showWebPicture had no answer.
std::size_t RecordingToolkit::pictureBytes(ControlId pictureBox) const {
    return control(pictureBox).pictureBytes;
}

// --- Events --------------------------------------------------------------------------------

void RecordingToolkit::click(ControlId button) {
    // A disabled button ignores the click and its handler is not called; a control that is not
    // loaded throws.
    ControlState& state = control(button);
    if (state.disabled) {
        return;
    }
    // Clicking a button takes the focus first, as the whole-number boxes rely on.
    if (Handler clicked = state.form.clicked) {
        clicked();
    }
}

// Only a running timer can tick. A period of 0 or less throws with the timer's role, so a test
// cannot fire a timer the program stopped with setPeriod(id, 0).
void RecordingToolkit::tick(ControlId timer) {
    ControlState& state = control(timer);
    if (state.period <= 0) {
        throw std::logic_error(state.form.id.role.data() + std::string(" is not running"));
    }
    if (Handler periodic = state.form.periodicEvent) {
        periodic();
    }
}

// Searches the menus of every open window. Separators never match; the first matching item has its
// handler called, if it has one, and the search stops. An item found in no open window throws, for
// example after its window was destroyed.
void RecordingToolkit::select(MenuId item) {
    for (auto& [id, window] : windows_) {
        for (const MenuForm& menu : window.form.menus) {
            for (const MenuItemForm& entry : menu.items) {
                if (entry.id == item && !entry.isSeparator()) {
                    if (Handler selected = entry.selected) {
                        selected();
                    }
                    return;
                }
            }
        }
    }
    throw std::logic_error("no menu item " + std::to_string(item.value));
}

// Passes the action code to the window's tray handler unchanged; throws through form() when the
// window is not open.
void RecordingToolkit::raiseTrayEvent(WindowId window, int actionCode) {
    if (auto trayEvent = form(window).trayEvent) {
        trayEvent(actionCode);
    }
}

// Does nothing for a control without a left-button handler and throws for one that is not loaded;
// every press carries the same MousePress values.
void RecordingToolkit::pressLeftButton(ControlId id) {
    if (auto pressed = control(id).form.leftButtonPressed) {
        pressed(MousePress{1, 1, 0});
    }
}

// A canBeClosed handler that returns false keeps the window open; without such a handler the
// window is destroyed at once. Throws when the window is not open.
void RecordingToolkit::closeWindow(WindowId window) {
    if (auto canBeClosed = form(window).canBeClosed; canBeClosed && !canBeClosed()) {
        return;
    }
    destroy(window);
}

// Collects the ids first because destroy erases from windows_ while the loop would still be
// walking it. Windows that destroyWindow marked are destroyed only here.
void RecordingToolkit::processDestroyRequests() {
    std::vector<WindowId> requested;
    for (const auto& [id, window] : windows_) {
        if (window.destroyRequested) {
            requested.push_back(WindowId{id});
        }
    }
    for (WindowId id : requested) {
        destroy(id);
    }
}

// Does nothing for a window that is not open. The role is copied first because the form goes away
// with the erase. The willBeDestroyed handler runs while the window and its controls are still
// loaded, so it can still read and set them; only after it returns are the controls and the window
// erased.
void RecordingToolkit::destroy(WindowId id) {
    WindowState* window = findWindow(id);
    if (!window) {
        return;
    }
    const std::string role(window->form.id.role);
    if (Handler willBeDestroyed = window->form.willBeDestroyed) {
        willBeDestroyed();
    }
    // An open tray icon goes with its window; the log tells this apart from the program removing
    // the icon itself with setTrayIcon.
    if (window->trayTooltip) {
        log.push_back("toolkit removes the tray icon of " + role);
    }
    for (const ControlForm& control : window->form.controls) {
        controls_.erase(control.id.value);
    }
    windows_.erase(id.value);
    log.push_back("destroyed " + role);
}

// --- Toolkit -------------------------------------------------------------------------------

void RecordingToolkit::setExitRoutine(std::function<void()> routine) {
    // Kept until shutdown runs it; a later call replaces an earlier routine.
    exitRoutine_ = std::move(routine);
}

// Instead of a real loop, runs the test's whileRunning callback once, if there is one, and
// returns.
void RecordingToolkit::runEventLoop() {
    log.push_back("runEventLoop");
    if (whileRunning) {
        whileRunning();
    }
}

// The routine is moved out before it runs, and the "exit routine" entry follows whatever the
// routine logged. The paths registered with deleteAtShutdown are then erased in the order of
// registration, each one logged even if it no longer exists.
void RecordingToolkit::shutdown() {
    if (auto routine = std::move(exitRoutine_)) {
        routine();
        log.push_back("exit routine");
    }
    for (const std::string& path : deletedAtShutdown) {
        files.erase(path);
        log.push_back("deleted at shutdown " + path);
    }
}

// Logs and then throws instead of ending the process, so the test can catch the failure and
// inspect the log; code after a call to it never runs.
void RecordingToolkit::fatalError(const Text& whatFailed) {
    log.push_back("fatalError " + whatFailed);
    throw FatalRuntimeError(whatFailed);
}

// Runs one piece of work at a time: while held work waits, a new start is refused with false. Each
// start gets a fresh stop source, so an earlier stopWork does not reach it. With holdWork unset,
// the work runs to its end inside this call.
bool RecordingToolkit::startWork(std::function<void(std::stop_token)> work) {
    if (heldWork_) {
        return false;
    }
    workStop_ = std::stop_source();
    if (holdWork) {
        heldWork_ = std::move(work);
    } else {
        work(workStop_.get_token());
    }
    return true;
}

// heldWork_ is cleared before the work runs, so the work may itself start new work. Precondition:
// some work is held, since calling the empty function throws std::bad_function_call.
void RecordingToolkit::runHeldWork() {
    const auto work = std::exchange(heldWork_, nullptr);
    work(workStop_.get_token());
}

// Only makes the request: the work sees it through its stop token and has to check for it. Held
// work that has not yet run receives a token already stopped.
void RecordingToolkit::stopWork() {
    log.push_back("stopWork");
    workStop_.request_stop();
}

// Loading a window that is already open only activates it, and nothing else happens. A modal load
// disables every other enabled window, runs whileModal, closes the window through closeWindow so
// that canBeClosed is still asked, and then re-enables the windows it disabled.
void RecordingToolkit::loadWindow(const WindowForm& form, Loading how) {
    const std::string role(form.id.role);
    log.push_back("loadWindow " + role + (how == Loading::modal ? " modal" : " modeless"));
    if (findWindow(form.id)) {
        log.push_back("activate " + role);
        return;
    }
    // Checked before anything is stored, and fatalError throws, so a faulty form leaves no window
    // or control state behind.
    if (const auto fault = findFormFault(form)) {
        fatalError(*fault);
    }
    WindowState& window = windows_[form.id.value];
    window.form = form;
    for (const ControlForm& control : window.form.controls) {
        ControlState& state = controls_[control.id.value];
        state.form = control;
        state.text = control.text;
        state.left = control.place.left;
        // A negative period in the form loads the timer stopped: -5 becomes 0, so tick throws for
        // that timer.
        state.period = std::max(control.period, 0);
    }
    if (Handler created = window.form.created) {
        created();
    }
    // The created handler may have destroyed the window; in that case it is neither shown nor run
    // modally.
    if (!findWindow(form.id)) {
        return;
    }
    // The form decides whether the window starts visible; "show" is logged either way.
    findWindow(form.id)->visible = form.visible;
    log.push_back("show " + role);
    if (how == Loading::modal) {
        // Remembers only the windows this load disabled, so windows that were already disabled
        // stay disabled afterwards.
        std::vector<int> disabled;
        for (auto& [id, other] : windows_) {
            if (id != form.id.value && other.enabled) {
                other.enabled = false;
                disabled.push_back(id);
            }
        }
        if (whileModal) {
            whileModal();
        }
        // The modal loop ends with the window: the user closes it with its close box.
        closeWindow(form.id);
        // Windows that closed while the modal window was up are skipped.
        for (int id : disabled) {
            if (WindowState* other = findWindow(WindowId{id})) {
                other->enabled = true;
            }
        }
    }
}

// Only marks the window. It stays loaded, with its handlers callable, until
// processDestroyRequests, so a handler that asks for the destruction of its own window keeps
// running on a window that still exists.
void RecordingToolkit::destroyWindow(WindowId window) {
    if (WindowState* found = findWindow(window)) {
        log.push_back("destroyWindow " + std::string(found->form.id.role));
        found->destroyRequested = true;
    }
}

// Neither acts nor logs for a window that is not open.
void RecordingToolkit::setVisible(WindowId window, bool visible) {
    if (WindowState* found = findWindow(window)) {
        log.push_back("setVisible " + std::string(found->form.id.role) + " " + yesNo(visible));
        found->visible = visible;
    }
}

int RecordingToolkit::left(ControlId id) {
    return control(id).left;
}

void RecordingToolkit::setLeft(ControlId id, int left) {
    log.push_back("setLeft " + describe(id) + " " + std::to_string(left));
    control(id).left = left;
}

// Comes from the form and has no setter, so it never changes after loading.
int RecordingToolkit::width(ControlId id) {
    return control(id).form.place.width;
}

bool RecordingToolkit::disabled(ControlId id) {
    return control(id).disabled;
}

void RecordingToolkit::setDisabled(ControlId id, bool disabled) {
    log.push_back("setDisabled " + describe(id) + " " + yesNo(disabled));
    control(id).disabled = disabled;
}

Text RecordingToolkit::text(ControlId id) {
    return control(id).text;
}

void RecordingToolkit::setText(ControlId id, const Text& text) {
    log.push_back("setText " + describe(id) + " " + text);
    control(id).text = text;
}

// A negative period stops the timer just as 0 does. The log keeps the value that was asked for,
// for example -1, while period() then gives 0.
void RecordingToolkit::setPeriod(ControlId id, int milliseconds) {
    log.push_back("setPeriod " + describe(id) + " " + std::to_string(milliseconds));
    control(id).period = std::max(milliseconds, 0);
}

// Only the image's size is kept and logged; an empty view gives 0.
void RecordingToolkit::setPicture(ControlId id, ByteView imageFile) {
    log.push_back("setPicture " + describe(id) + " " + std::to_string(imageFile.size()));
    control(id).pictureBytes = imageFile.size();
}

// The id is not checked: a control that is not loaded can hold the focus, and hasFocus compares
// ids only.
void RecordingToolkit::focus(ControlId id) {
    log.push_back("focus " + describe(id));
    focused = id;
}

bool RecordingToolkit::hasFocus(ControlId id) {
    return focused == id;
}

// An empty icon removes the tray icon, leaving the tooltip null. Any other icon stores the
// tooltip, with an absent tooltip kept as empty text, so trayTooltip separates an icon without a
// tooltip ("") from no icon at all (null). The log shows an absent tooltip as "(none)".
void RecordingToolkit::setTrayIcon(WindowId window, ByteView iconFile,
                                   const std::optional<Text>& tooltip) {
    WindowState* found = findWindow(window);
    if (!found) {
        return;
    }
    log.push_back("setTrayIcon " + std::string(found->form.id.role) + " " +
                  std::to_string(iconFile.size()) + " " + tooltip.value_or("(none)"));
    found->trayTooltip =
        iconFile.empty() ? std::nullopt : std::optional<Text>(tooltip.value_or(""));
}

// Only logs; the menu id is not checked. When just one coordinate is given, the other prints as
// -1, so x 10 without y logs " at 10,-1"; with neither, no position is logged. Throws through
// form() when the window is not open.
void RecordingToolkit::popUpMenu(WindowId window, MenuId menu, std::optional<int> x,
                                 std::optional<int> y) {
    std::string entry =
        "popUpMenu " + std::string(form(window).id.role) + " " + std::to_string(menu.value);
    if (x || y) {
        entry += " at " + std::to_string(x.value_or(-1)) + "," + std::to_string(y.value_or(-1));
    }
    log.push_back(entry);
}

// Answers in the order the test queued them, using each answer once; once the queue is empty,
// every box gets MessageBoxResult::ok.
int RecordingToolkit::messageBox(const Text& text, const Text& caption, unsigned style) {
    log.push_back("messageBox " + caption + "|" + text + "|" + std::to_string(style));
    if (messageBoxAnswers.empty()) {
        return MessageBoxResult::ok;
    }
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

void RecordingToolkit::shellOpen(const Text& target) {
    log.push_back("shellOpen " + target);
}

// The root is ignored: values are looked up by keyAndValue alone. A missing value, or a type other
// than text or expandable text, gives the default. In expandable text each %name% from environment
// is replaced, so with TEMP set to C:\\T, "%TEMP%\\x" becomes "C:\\T\\x". The search resumes after
// the inserted value, so a value containing its own reference is not expanded again, and names
// missing from environment stay as written.
Text RecordingToolkit::registryText(RegistryRoot, const Text& keyAndValue,
                                    const Text& defaultText) {
    log.push_back("registryText " + keyAndValue);
    const auto found = registry.find(keyAndValue);
    if (found == registry.end()) {
        return defaultText;
    }
    switch (found->second.type) {
        case RegistryValue::Type::text:
            return found->second.data;
        case RegistryValue::Type::expandableText: {
            Text expanded = found->second.data;
            for (const auto& [name, value] : environment) {
                const std::string reference = "%" + name + "%";
                for (auto at = expanded.find(reference); at != Text::npos;
                     at = expanded.find(reference, at + value.size())) {
                    expanded.replace(at, reference.size(), value);
                }
            }
            return expanded;
        }
        default:
            return defaultText;
    }
}

Text RecordingToolkit::temporaryDirectory() {
    return temporaryDirectoryPath;
}

Text RecordingToolkit::runDirectory() {
    return runDirectoryPath;
}

// A folder missing from knownFolders gives empty text.
Text RecordingToolkit::knownFolder(KnownFolder folder) {
    const auto found = knownFolders.find(folder);
    return found == knownFolders.end() ? Text{} : found->second;
}

// shown always receives the path; a folder listed in unnamedKnownFolders still returns null.
std::optional<Text> RecordingToolkit::wholeKnownFolder(KnownFolder folder, Text& shown) {
    shown = knownFolder(folder);
    if (unnamedKnownFolders.contains(folder)) {
        return std::nullopt;
    }
    return shown;
}

// Folders count as existing too: files holds both, told apart by the directory flag.
bool RecordingToolkit::fileExists(const Text& path) {
    log.push_back("fileExists " + path);
    return files.contains(path);
}

// True only for a file, never a folder, whose bytes equal the given ones in length and content; an
// empty view matches only an empty file.
bool RecordingToolkit::fileHolds(const Text& path, ByteView bytes) {
    log.push_back("fileHolds " + path);
    const auto found = files.find(path);
    return found != files.end() && !found->second.directory &&
           std::equal(bytes.begin(), bytes.end(), found->second.bytes.begin(),
                      found->second.bytes.end());
}

// A path may be written unless it is empty, lies under the run directory while
// runDirectoryWritable is unset, lies under any folder in unwritableFolders, or names an existing
// folder. "Under" means starting with the folder and a backslash: with the run directory C:\\App,
// C:\\App\\a.txt is inside, while C:\\AppData\\a.txt and C:\\App itself are not. Letter case
// counts in these comparisons.
bool RecordingToolkit::mayWrite(const Text& path) const {
    const bool inRunDirectory = path.starts_with(runDirectoryPath + "\\");
    const bool inUnwritableFolder =
        std::any_of(unwritableFolders.begin(), unwritableFolders.end(),
                    [&path](const std::string& folder) { return path.starts_with(folder + "\\"); });
    return !path.empty() && (runDirectoryWritable || !inRunDirectory) && !inUnwritableFolder &&
           !(files.contains(path) && files.at(path).directory);
}

// Logged even when refused. On success it replaces both the bytes and the attributes of any
// existing file.
bool RecordingToolkit::replaceFile(const Text& path, ByteView bytes, unsigned attributes) {
    log.push_back("replaceFile " + path + " " + std::to_string(bytes.size()) + " " +
                  std::to_string(attributes));
    if (!mayWrite(path)) {
        return false;
    }
    files[path] = File{Bytes(bytes.begin(), bytes.end()), attributes, false};
    return true;
}

// Logged even when refused; overwriting an existing file resets its attributes to the archive mark
// alone.
bool RecordingToolkit::writeFile(const Text& path, ByteView bytes) {
    log.push_back("writeFile " + path + " " + std::to_string(bytes.size()));
    if (!mayWrite(path)) {
        return false;
    }
    // A new file carries the archive mark, as on the platform.
    files[path] = File{Bytes(bytes.begin(), bytes.end()), FileAttribute::archive, false};
    return true;
}

// Applies to folders as well and does not ask mayWrite; only a missing path gives false.
bool RecordingToolkit::setFileAttributes(const Text& path, unsigned attributes) {
    log.push_back("setFileAttributes " + path + " " + std::to_string(attributes));
    const auto found = files.find(path);
    if (found == files.end()) {
        return false;
    }
    found->second.attributes = attributes;
    return true;
}

// Refuses a path listed in undeletableFiles, a missing path and a folder, returning false and
// leaving files unchanged.
bool RecordingToolkit::deleteFile(const Text& path) {
    log.push_back("deleteFile " + path);
    if (undeletableFiles.contains(path) || !files.contains(path) || files[path].directory) {
        return false;
    }
    files.erase(path);
    return true;
}

// Succeeds when the path is a folder afterwards: an existing folder gives true without being
// created again, while an existing file or an unwritable path gives false. Parent folders are
// neither required nor created.
bool RecordingToolkit::createFolder(const Text& path) {
    log.push_back("createFolder " + path);
    if (!files.contains(path) && mayWrite(path)) {
        files[path] = File{{}, 0, true};
    }
    return files.contains(path) && files[path].directory;
}

// Removes only entries directly inside the folder whose names start with ~ and end with .tmp. With
// folder C:\\T, C:\\T\\~a.tmp goes, while C:\\T\\sub\\~a.tmp and C:\\T\\b.tmp stay; the search for
// a further backslash starts just after the separator that follows the folder.
void RecordingToolkit::removeLeftoverTemporaries(const Text& folder) {
    log.push_back("removeLeftoverTemporaries " + folder);
    std::erase_if(files, [&folder](const auto& entry) {
        const std::string& path = entry.first;
        return path.starts_with(folder + "\\~") && path.ends_with(".tmp") &&
               path.find('\\', folder.size() + 1) == std::string::npos;
    });
}

// Only registers the path; shutdown deletes it, in registration order, and the same path may be
// registered more than once.
void RecordingToolkit::deleteAtShutdown(const Text& path) {
    log.push_back("deleteAtShutdown " + path);
    deletedAtShutdown.push_back(path);
}

// An address with no answer in webAnswers shows nothing, so the picture size becomes 0. The entry
// is logged before control() looks up the box.
void RecordingToolkit::showWebPicture(ControlId id, const Text& address) {
    const auto found = webAnswers.find(address);
    const std::size_t size = found == webAnswers.end() ? 0 : found->second.size();
    log.push_back("showWebPicture " + describe(id) + " " + address + " " + std::to_string(size));
    control(id).pictureBytes = size;
}

// Succeeds only for the prog id "scripting.FileSystemObject", compared with letter case, and only
// while automationAvailable is set. On success the variable holds a new FakeObject, which counts
// in liveObjects_ until it is destroyed.
bool RecordingToolkit::createObject(AutomationObject& variable, const Text& progId) {
    log.push_back("createObject " + progId);
    if (!automationAvailable || progId != "scripting.FileSystemObject") {
        return false;
    }
    variable = AutomationObject{std::make_unique<FakeObject>(*this, "FileSystemObject")};
    return true;
}

// Logs the call with its arguments separated by commas, for example "call GetFolder(C:\\T)". Only
// the FileSystemObject answers, and only with exactly one argument: GetFolder answers for a path
// that resolveFolder resolves, GetFile for an existing file that is not a folder. Anything else
// returns an empty object.
AutomationObject RecordingToolkit::callForObject(const AutomationObject& object, const Text& member,
                                                 const std::vector<Text>& textArguments) {
    std::string call = "call " + member + "(";
    for (std::size_t i = 0; i < textArguments.size(); ++i) {
        call += (i ? "," : "") + textArguments[i];
    }
    log.push_back(call + ")");
    const auto* fake = dynamic_cast<const FakeObject*>(object.reference());
    if (!fake || fake->what() != "FileSystemObject" || textArguments.size() != 1) {
        return {};
    }
    const Text& path = textArguments[0];
    if (member == "GetFolder" && !resolveFolder(path).empty()) {
        return AutomationObject{std::make_unique<FakeObject>(*this, "Folder " + path)};
    }
    if (member == "GetFile" && files.contains(path) && !files.at(path).directory) {
        return AutomationObject{std::make_unique<FakeObject>(*this, "File " + path)};
    }
    return {};
}

// Only Delete on a fake folder or file acts; other members and other objects are just logged. The
// path is the object's description after its first space. beforeDelete runs first, so a test can
// change the files between the lookup and the deletion.
void RecordingToolkit::callMember(const AutomationObject& object, const Text& member) {
    log.push_back("call " + member + "()");
    const auto* fake = dynamic_cast<const FakeObject*>(object.reference());
    if (!fake || member != "Delete") {
        return;
    }
    const std::string& what = fake->what();
    const std::string path = what.substr(what.find(' ') + 1);
    if (beforeDelete) {
        beforeDelete(path);
    }
    if (what.starts_with("Folder ")) {
        // The worst a component could do: links inside are followed into what they lead to.
        if (const auto folder = followLinks(path, true)) {
            deleteTree(*folder, 0);
        }
    } else {
        // A file object erases only its own entry; a path that is already gone changes nothing,
        // and "deleted" is logged either way.
        files.erase(path);
    }
    log.push_back("deleted " + path);
}

ExternalAddress RecordingToolkit::externalFunction(std::string_view library,
                                                   std::string_view exportName) {
    const std::string name = std::string(library) + "!" + std::string(exportName);
    log.push_back("externalFunction " + name);
    if (missingExternals.contains(name)) {
        fatalError("external " + name);
    }
    if (name == "user32!GetDesktopWindow") {
        return reinterpret_cast<ExternalAddress>(&desktopWindow);
    }
    if (name == "shell32.dll!SHEmptyRecycleBinA") {
        return reinterpret_cast<ExternalAddress>(&emptyRecycleBin);
    }
    fatalError("no stand-in for the external " + name);
}

ExternalAddress RecordingToolkit::ownLibraryFunction(const Text& library, ByteView image,
                                                     std::string_view exportName) {
    log.push_back("ownLibraryFunction " + library + "!" + std::string(exportName));
    // Named in missingExternals by the file's name in small letters: "skin.dll!SkinH_AttachEx".
    std::string fileName = library.substr(library.rfind('\\') + 1);
    std::transform(fileName.begin(), fileName.end(), fileName.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::string name = fileName + "!" + std::string(exportName);
    // The platform's file names ignore letter case.
    const auto wanted = parseAbsolutePath(library);
    // A path that does not parse as absolute matches nothing, and neither does a library path that
    // fails to parse.
    const auto file = std::find_if(files.begin(), files.end(), [&](const auto& entry) {
        const auto path = parseAbsolutePath(entry.first);
        return wanted && path && samePath(*wanted, *path);
    });
    const bool ours = file != files.end() && !file->second.directory &&
                      std::equal(image.begin(), image.end(), file->second.bytes.begin(),
                                 file->second.bytes.end());
    // The library counts only when it is a file in files whose bytes equal image; otherwise it
    // fails like a missing external.
    if (!ours || missingExternals.contains(name)) {
        fatalError("external " + name);
    }
    if (name == "skin.dll!SkinH_AttachEx") {
        return reinterpret_cast<ExternalAddress>(&attachSkin);
    }
    fatalError("no stand-in for the external " + name);
}

}  // namespace crumvex::testing
