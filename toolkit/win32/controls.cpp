// Building the controls of a window from its form, and their colours.

#include "toolkit/win32/accessible_name.h"
#include "toolkit/win32/box_entries.h"
#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/label_texts.h"
#include "toolkit/win32/picture_box.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/window_classes.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

LiveControl::LiveControl() = default;
LiveControl::~LiveControl() {
    // The font goes with the control; the back buffer may still have it selected.
    if (font && owner) {
        owner->toolkit.backBuffer().letGoOf(font.get());
    }
}

namespace {

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

WindowKind windowKind(const ControlForm& form) {
    const DWORD common = WS_CHILD | WS_VISIBLE | (form.tabStop ? WS_TABSTOP : 0);
    const bool centre = form.alignment == TextAlignment::centre;
    switch (form.kind) {
        case ControlKind::button:
            return {L"BUTTON", common | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE, 0};
        case ControlKind::editBox:
            return {L"EDIT", common | ES_AUTOHSCROLL | (centre ? ES_CENTER : ES_LEFT),
                    form.sunkenBorder ? DWORD(WS_EX_CLIENTEDGE) : 0};
        case ControlKind::label:
            // One line, vertically centred.
            return {L"STATIC",
                    common | SS_NOPREFIX | SS_CENTERIMAGE | (centre ? SS_CENTER : SS_LEFT), 0};
        case ControlKind::transparentLabel:
            return {transparentLabelClass, common, 0};
        case ControlKind::groupBox:
            return {L"BUTTON", common | BS_GROUPBOX | BS_LEFT | WS_CLIPCHILDREN,
                    WS_EX_CONTROLPARENT};
        case ControlKind::shapeBox:
            return {shapeClass, common, 0};
        case ControlKind::canvas:
            return {canvasClass, common | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
        case ControlKind::pictureBox:
            return {pictureClass, common, 0};
        case ControlKind::timer:
            break;
    }
    return {nullptr, 0, 0};
}

// The font the form names, at its pixel size whatever the screen's DPI; none for the default.
UniqueFont makeFont(const Font& font) {
    if (font.face.empty()) {
        return {};
    }
    return UniqueFont{CreateFontW(-font.characterHeight, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                                  FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  wideProgramText(font.face).c_str())};
}

// The input rule an edit box's form names, if any.
const InputRule* inputRule(const ControlForm& form) {
    if (form.wholeNumber) {
        return &wholeNumberRule;
    }
    if (form.pathInput) {
        return &pathRule;
    }
    return nullptr;
}

// Whether the focus, leaving `box` for `next`, goes to another control of the box's window: only
// then has the user confirmed the box's text. Another program, a message box or a locked screen
// take the focus without confirming anything, and so does the window itself, which holds it while
// minimised.
bool focusGoesToAnotherControl(HWND box, HWND next) {
    const HWND window = GetAncestor(box, GA_ROOT);
    return next && next != window && GetAncestor(next, GA_ROOT) == window;
}

// Whether a standard control has the toolkit's procedure in front of its own: a group box, for its
// children's notifications, and a box or button with a rule, a confirmation or a name of its own.
bool takesToolkitProcedureFirst(const ControlForm& form) {
    switch (form.kind) {
        case ControlKind::groupBox:
            return true;
        case ControlKind::editBox:
        case ControlKind::button:
            return inputRule(form) || form.confirmed || !form.accessibleName.empty();
        default:
            return false;
    }
}

LRESULT standardControlMessage(HWND window, LiveControl& control, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    // A group box is a standard control that would keep its children's notifications to itself.
    if (isContainer(control.form.kind) && forwardsToProgramWindow(message)) {
        return forwardToProgramWindow(window, message, wParam, lParam);
    }
    if (message == WM_GETOBJECT) {
        if (const auto named = namedAccessibleObject(control.owner->toolkit.externals(), window,
                                                     control.form.accessibleName, wParam, lParam)) {
            return *named;
        }
    }
    const InputRule* rule = inputRule(control.form);
    if (rule) {
        if (const auto handled = boxEntryMessage(window, *rule, message, wParam, lParam)) {
            return *handled;
        }
    }
    const LRESULT result = control.standardLayer.passOn(window, message, wParam, lParam);
    if (message == WM_KILLFOCUS) {
        if (control.form.wholeNumber) {
            rewriteAsWholeNumber(window);
        }
        if (control.form.confirmed && focusGoesToAnotherControl(window, HWND(wParam))) {
            control.owner->toolkit.raise("确认输入", control.form.confirmed);
        }
    }
    return result;
}

// The toolkit's procedure in front of a standard control's own; the control's record is its
// user data, so no message costs a lookup beyond the window's own memory.
LRESULT CALLBACK standardControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<LiveControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!control || !control->standardLayer.inChain()) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return control->owner->toolkit.guard(control->form.id.role, [&] {
        return standardControlMessage(window, *control, message, wParam, lParam);
    });
}

void standInFrontOf(LiveControl& control) {
    SetWindowLongPtrW(control.window, GWLP_USERDATA, LONG_PTR(&control));
    control.standardLayer.putInFront(control.window, standardControlProcedure,
                                     MessageText::unicode);
}

}  // namespace

void Win32Toolkit::createControls(LiveWindow& window) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlForm* creating : creationOrder(window.form)) {
        const ControlForm& form = *creating;
        auto live = std::make_unique<LiveControl>();
        LiveControl& control = *live;
        control.form = form;
        control.owner = &window;
        window.controls.push_back(std::move(live));

        if (form.kind == ControlKind::timer) {
            setPeriod(form.id, form.period);
            continue;
        }
        const HWND parent =
            form.parent.value == 0 ? window.window : findControl(form.parent)->window;
        const WindowKind kind = windowKind(form);
        const Rect place = form.place;
        control.window =
            CreateWindowExW(kind.extendedStyle, kind.className, wideProgramText(form.text).c_str(),
                            kind.style, place.left, place.top, place.width, place.height, parent,
                            HMENU(INT_PTR(form.id.value)), instance, &control);
        if (!control.window) {
            fatalError("无法创建控件：" + Text{window.form.id.role} + "." + Text{form.id.role});
        }
        control.font = makeFont(form.font);
        control.shownFont = control.font ? control.font.get() : guiFont_.get();
        SendMessageW(control.window, WM_SETFONT, WPARAM(control.shownFont), FALSE);
        if (isLabel(control)) {
            leaveLabelToItsParent(control);
        }

        if (takesToolkitProcedureFirst(form)) {
            standInFrontOf(control);
        }
        switch (form.kind) {
            case ControlKind::editBox:
                SendMessageW(control.window, EM_LIMITTEXT, 0, 0);  // the input rule bounds it
                break;
            case ControlKind::pictureBox:
                control.picture = std::make_unique<PictureBox>(control);
                break;
            default:
                break;
        }
    }
}

LiveControl* Win32Toolkit::liveControl(HWND handle) const {
    for (const auto& window : windows_) {
        for (const auto& control : window->controls) {
            if (control->window == handle) {
                return control.get();
            }
        }
    }
    return nullptr;
}

LiveControl* Win32Toolkit::findControl(ControlId id) const {
    for (const auto& window : windows_) {
        for (const auto& control : window->controls) {
            if (control->form.id == id) {
                return control.get();
            }
        }
    }
    return nullptr;
}

LiveControl& Win32Toolkit::control(ControlId id) const {
    LiveControl* found = findControl(id);
    if (!found) {
        // Only a fault of the program itself reaches a control that is not loaded.
        const_cast<Win32Toolkit*>(this)->fatalError("控件不存在：" + std::to_string(id.value));
    }
    return *found;
}

LRESULT Win32Toolkit::controlColour(LiveWindow& window, UINT message, HDC dc, HWND handle) {
    LiveControl* control = findControl(ControlId{GetDlgCtrlID(handle)});
    if (!control) {
        return DefWindowProcW(window.window, message, WPARAM(dc), LPARAM(handle));
    }
    const ControlForm& form = control->form;
    SetTextColor(dc, form.textColour ? colourRef(*form.textColour) : GetSysColor(COLOR_BTNTEXT));
    if (form.backColour) {
        SetBkColor(dc, colourRef(*form.backColour));
        SetDCBrushColor(dc, colourRef(*form.backColour));
        return LRESULT(GetStockObject(DC_BRUSH));
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace crumvex::win32
