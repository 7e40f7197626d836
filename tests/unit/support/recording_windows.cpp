/*
 * Records the window role of the toolkit: each window and control operation goes into the shared
 * log, and open windows and loaded controls are kept by id number for tests to inspect. Events a
 * test raises, such as click, tick, select, closing and focus changes, look up that state and call
 * the handlers of the loaded form, which call back into the setters here. A control's content is
 * held as Unicode text and is read or written either as the program's GBK text or as a path.
 * fatalError goes through fatalRuntimeError, which logs and throws instead of ending the process.
 */
#include "recording_windows.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "test_text.h"

namespace crumvex::testing {

namespace {

std::string yesNo(bool value) {
    return value ? "true" : "false";
}

}  // namespace

RecordingWindows::~RecordingWindows() {
    // Drop the windows first: their handlers may refer to program state that goes with them.
    windows_.clear();
    controls_.clear();
}

// --- State ---------------------------------------------------------------------------------

RecordingWindows::WindowState* RecordingWindows::findWindow(WindowId id) {
    const auto found = windows_.find(id.value);
    return found == windows_.end() ? nullptr : &found->second;
}

const RecordingWindows::WindowState* RecordingWindows::findWindow(WindowId id) const {
    const auto found = windows_.find(id.value);
    return found == windows_.end() ? nullptr : &found->second;
}

// A missing control is a test error and throws std::logic_error; this includes the controls of a
// destroyed window, because destroy erases them.
RecordingWindows::ControlState& RecordingWindows::control(ControlId id) {
    const auto found = controls_.find(id.value);
    if (found == controls_.end()) {
        throw std::logic_error("no control " + std::to_string(id.value) + " is loaded");
    }
    return found->second;
}

const RecordingWindows::ControlState& RecordingWindows::control(ControlId id) const {
    return const_cast<RecordingWindows*>(this)->control(id);
}

// Falls back to the id number for a control that is not loaded, so building a log entry never
// throws before control() does.
std::string RecordingWindows::describe(ControlId id) const {
    const auto found = controls_.find(id.value);
    return found == controls_.end() ? std::to_string(id.value)
                                    : std::string(found->second.form.id.role);
}

bool RecordingWindows::windowOpen(WindowId window) const {
    return findWindow(window) != nullptr;
}

bool RecordingWindows::windowVisible(WindowId window) const {
    const WindowState* found = findWindow(window);
    return found && found->visible;
}

bool RecordingWindows::windowEnabled(WindowId window) const {
    const WindowState* found = findWindow(window);
    return found && found->enabled;
}

int RecordingWindows::period(ControlId timer) const {
    return control(timer).period;
}

std::optional<Text> RecordingWindows::trayTooltip(WindowId window) const {
    const WindowState* found = findWindow(window);
    return found ? found->trayTooltip : std::nullopt;
}

const WindowForm& RecordingWindows::form(WindowId window) const {
    const WindowState* found = findWindow(window);
    if (!found) {
        throw std::logic_error("window " + std::to_string(window.value) + " is not open");
    }
    return found->form;
}

std::size_t RecordingWindows::pictureBytes(ControlId pictureBox) const {
    return control(pictureBox).pictureBytes;
}

// Lets the web role record a shown picture's size without logging a setPicture entry.
void RecordingWindows::setPictureBytes(ControlId pictureBox, std::size_t bytes) {
    control(pictureBox).pictureBytes = bytes;
}

// --- Events --------------------------------------------------------------------------------

void RecordingWindows::userFocus(ControlId id) {
    // Moves the focus as a user would. When the focus passes from one loaded control to another in
    // the same window, the control left behind has its confirmed handler called, after the focus
    // has already moved. Refocusing the same control, leaving no control (id 0) or leaving a
    // control that is no longer loaded confirms nothing.
    const ControlId left = focused;
    focused = id;
    if (left == id || left.value == 0 || !controls_.contains(left.value)) {
        return;
    }
    // Another control of the same window: the box left has its text confirmed.
    const auto windowOf = [this](ControlId control) {
        for (const auto& [number, window] : windows_) {
            if (findControlForm(window.form, control)) {
                return number;
            }
        }
        return 0;
    };
    // windowOf gives 0 only for a control in no open window, and the control left behind is
    // loaded, so equal results mean the same open window.
    if (windowOf(left) == windowOf(id)) {
        if (Handler confirmed = control(left).form.confirmed) {
            confirmed();
        }
    }
}

// Confirms the box without moving the focus; a box without a confirmed handler does nothing.
void RecordingWindows::pressEnter(ControlId box) {
    if (Handler confirmed = control(box).form.confirmed) {
        confirmed();
    }
}

// A disabled button ignores the click and its handler is not called.
void RecordingWindows::click(ControlId button) {
    ControlState& state = control(button);
    if (state.disabled) {
        return;
    }
    // A click of the mouse takes the focus first (userFocus); a click from the keyboard, such as
    // Enter in the interval box, does not.
    if (Handler clicked = control(button).form.clicked) {
        clicked();
    }
}

// A stopped timer, with a period of 0 or less, throws with its role instead of ticking.
void RecordingWindows::tick(ControlId timer) {
    ControlState& state = control(timer);
    if (state.period <= 0) {
        throw std::logic_error(state.form.id.role.data() + std::string(" is not running"));
    }
    if (Handler periodic = state.form.ticked) {
        periodic();
    }
}

// The first matching item in any open window's menus has its handler called and the search stops;
// separators never match, and an item found nowhere throws.
void RecordingWindows::select(MenuId item) {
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

// Throws through form() when the window is not open; a window without a tray handler ignores the
// click.
void RecordingWindows::clickTrayIcon(WindowId window, TrayClick click) {
    if (auto clicked = form(window).trayIconClicked) {
        clicked(click);
    }
}

void RecordingWindows::pressLeftButton(ControlId id) {
    if (auto pressed = control(id).form.leftButtonPressed) {
        pressed(MousePress{1, 1, 0});
    }
}

// A canBeClosed handler that returns false keeps the window open; otherwise the window is
// destroyed at once.
void RecordingWindows::closeWindow(WindowId window) {
    if (auto canBeClosed = form(window).canBeClosed; canBeClosed && !canBeClosed()) {
        return;
    }
    destroy(window);
}

// Collects the ids first because destroy erases from windows_ while the loop would still be
// walking it.
void RecordingWindows::processDestroyRequests() {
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

// The closed handler runs while the window and its controls are still loaded; only afterwards are
// they erased, and the copied role names the window in the log.
void RecordingWindows::destroy(WindowId id) {
    WindowState* window = findWindow(id);
    if (!window) {
        return;
    }
    const std::string role(window->form.id.role);
    if (Handler closed = window->form.closed) {
        closed();
    }
    if (window->trayTooltip) {
        log.push_back("toolkit removes the tray icon of " + role);
    }
    for (const ControlForm& control : window->form.controls) {
        controls_.erase(control.id.value);
    }
    windows_.erase(id.value);
    log.push_back("destroyed " + role);
}

// --- Windows -------------------------------------------------------------------------------

void RecordingWindows::setExitRoutine(std::function<void()> routine) {
    exitRoutine_ = std::move(routine);
}

void RecordingWindows::runEventLoop() {
    log.push_back("runEventLoop");
    if (whileRunning) {
        whileRunning();
    }
}

// The routine is moved out and run once; "exit routine" is logged after whatever the routine
// itself logged.
void RecordingWindows::shutdown() {
    if (auto routine = std::move(exitRoutine_)) {
        routine();
        log.push_back("exit routine");
    }
}

void RecordingWindows::fatalError(const Text& whatFailed) {
    fatalRuntimeError(whatFailed);
}

void RecordingWindows::fatalError(const UnicodeText& whatFailed) {
    fatalRuntimeError(whatFailed);
}

// Refuses with false while held work waits. Each start gets a fresh stop source; with holdWork
// unset the work runs to its end inside this call.
bool RecordingWindows::startWork(std::function<void(std::stop_token)> work) {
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

// Precondition: some work is held. heldWork_ is cleared first, so the work may start new work.
void RecordingWindows::runHeldWork() {
    const auto work = std::exchange(heldWork_, nullptr);
    work(workStop_.get_token());
}

void RecordingWindows::stopWork() {
    log.push_back("stopWork");
    workStop_.request_stop();
}

// Loading an open window only activates it. Control content starts as the form's GBK text
// converted to Unicode. A modal load disables the other enabled windows, runs whileModal, closes
// the window and re-enables those it disabled that are still open.
void RecordingWindows::loadWindow(const WindowForm& form, Loading how) {
    const std::string role(form.id.role);
    log.push_back("loadWindow " + role + (how == Loading::modal ? " modal" : " modeless"));
    if (findWindow(form.id)) {
        log.push_back("activate " + role);
        return;
    }
    if (const auto fault = findFormFault(form)) {
        fatalError(*fault);
    }
    WindowState& window = windows_[form.id.value];
    window.form = form;
    for (const ControlForm& control : window.form.controls) {
        ControlState& state = controls_[control.id.value];
        state.form = control;
        state.content = unicodeText(control.text);
        state.left = control.place.left;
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
    findWindow(form.id)->visible = form.visible;
    log.push_back("show " + role);
    if (how == Loading::modal) {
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
        for (int id : disabled) {
            if (WindowState* other = findWindow(WindowId{id})) {
                other->enabled = true;
            }
        }
    }
}

// Only marks the window; processDestroyRequests destroys it later, so the handler that asked keeps
// running on a loaded window.
void RecordingWindows::destroyWindow(WindowId window) {
    if (WindowState* found = findWindow(window)) {
        log.push_back("destroyWindow " + std::string(found->form.id.role));
        found->destroyRequested = true;
    }
}

void RecordingWindows::setVisible(WindowId window, bool visible) {
    if (WindowState* found = findWindow(window)) {
        log.push_back("setVisible " + std::string(found->form.id.role) + " " + yesNo(visible));
        found->visible = visible;
    }
}

int RecordingWindows::left(ControlId id) {
    return control(id).left;
}

void RecordingWindows::setLeft(ControlId id, int left) {
    log.push_back("setLeft " + describe(id) + " " + std::to_string(left));
    control(id).left = left;
}

int RecordingWindows::width(ControlId id) {
    return control(id).form.place.width;
}

bool RecordingWindows::disabled(ControlId id) {
    return control(id).disabled;
}

void RecordingWindows::setDisabled(ControlId id, bool disabled) {
    log.push_back("setDisabled " + describe(id) + " " + yesNo(disabled));
    control(id).disabled = disabled;
}

// Gives the content converted to GBK; setText converts the other way, so the program reads back
// what passed through unicodeText and gbk.
Text RecordingWindows::text(ControlId id) {
    return gbk(control(id).content);
}

void RecordingWindows::setText(ControlId id, const Text& text) {
    log.push_back("setText " + describe(id) + " " + text);
    control(id).content = unicodeText(text);
}

// Path and text are two views of the same content: after setPath, text() gives the path in GBK,
// and after setText, path() gives the text as Unicode.
Path RecordingWindows::path(ControlId box) {
    return control(box).content;
}

void RecordingWindows::setPath(ControlId box, const Path& path) {
    log.push_back("setPath " + describe(box) + " " + utf8(path));
    control(box).content = path;
}

void RecordingWindows::setPeriod(ControlId id, int milliseconds) {
    log.push_back("setPeriod " + describe(id) + " " + std::to_string(milliseconds));
    control(id).period = std::max(milliseconds, 0);
}

void RecordingWindows::setPicture(ControlId id, ByteView imageFile) {
    log.push_back("setPicture " + describe(id) + " " + std::to_string(imageFile.size()));
    control(id).pictureBytes = imageFile.size();
}

// Goes through userFocus, so a focus change made in code also confirms the box left behind in the
// same window.
void RecordingWindows::focus(ControlId id) {
    log.push_back("focus " + describe(id));
    userFocus(id);
}

bool RecordingWindows::hasFocus(ControlId id) {
    return focused == id;
}

// An empty icon removes the tray icon; any other icon stores the tooltip, with an absent one kept
// as empty text and logged as "(none)".
void RecordingWindows::setTrayIcon(WindowId window, ByteView iconFile,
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

// Only logs, with -1 standing for the missing coordinate when just one is given; throws when the
// window is not open.
void RecordingWindows::popUpMenu(WindowId window, MenuId menu, std::optional<int> x,
                                 std::optional<int> y) {
    std::string entry =
        "popUpMenu " + std::string(form(window).id.role) + " " + std::to_string(menu.value);
    if (x || y) {
        entry += " at " + std::to_string(x.value_or(-1)) + "," + std::to_string(y.value_or(-1));
    }
    log.push_back(entry);
}

// Uses the queued answers in order, each once, and answers with MessageBoxResult::ok once the
// queue is empty.
int RecordingWindows::messageBox(const Text& text, const Text& caption, unsigned style) {
    log.push_back("messageBox " + caption + "|" + text + "|" + std::to_string(style));
    if (messageBoxAnswers.empty()) {
        return MessageBoxResult::ok;
    }
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

}  // namespace crumvex::testing
