#pragma once
// Forms: a window and its controls, menus and handled events, as data that the window load
// operation builds from.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/text.h"

namespace crumvex {

// Every window, control and menu entry of the program has its own number, unique across all
// forms, and its name in the code, such as "startButton". The Win32 toolkit uses the number as
// the control id, so tests can find controls by it; the number alone tells two apart.
template <class Tag>
struct NumberedName {
    int value = 0;
    std::string_view role;
    friend bool operator==(NumberedName a, NumberedName b) { return a.value == b.value; }
};
using WindowId = NumberedName<struct WindowTag>;
using ControlId = NumberedName<struct ControlTag>;
using MenuId = NumberedName<struct MenuTag>;

enum class ControlKind {
    button,
    editBox,
    label,
    transparentLabel,  // draws only its text; the parent shows through everywhere else
    groupBox,
    shapeBox,
    canvas,
    pictureBox,
    timer,  // has no window
};

// Can other controls be placed inside it?
constexpr bool isContainer(ControlKind kind) {
    return kind == ControlKind::groupBox || kind == ControlKind::canvas;
}

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(Colour, Colour) = default;
};

inline constexpr Colour black{0, 0, 0};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour navy{0, 0, 128};
inline constexpr Colour blue{0, 0, 255};

// A font named by its face; the empty face is the system's default GUI font. Named fonts use
// the GB2312 character set.
struct Font {
    Text face;
    int characterHeight = 0;  // pixels
    bool bold = false;
};

enum class TextAlignment { left, centre };

// Where the pointer was when a mouse button went down on a control.
struct MousePress {
    int x = 0;
    int y = 0;
    unsigned keys = 0;  // KeyState bits
};
namespace KeyState {
inline constexpr unsigned shift = 1;
inline constexpr unsigned control = 2;
inline constexpr unsigned alt = 4;
}  // namespace KeyState

using Handler = std::function<void()>;

// A click on a window's notification-area icon; the right button stands for the context-menu key
// too.
enum class TrayClick { left, leftDouble, right };

struct ControlForm {
    ControlId id;
    Text storedName;  // the control's name in the form, such as 按钮1
    ControlKind kind = ControlKind::label;
    ControlId parent;  // 0: the window itself; else a container control of the same form
    Rect place;        // within the parent's client area
    Text text;
    // What a screen reader announces the control as, where its text or its label does not say
    // it (empty: the platform's own name).
    Text accessibleName;
    Font font;
    std::optional<Colour> textColour;  // none: the platform's default
    std::optional<Colour> backColour;  // none: the platform's default
    TextAlignment alignment = TextAlignment::left;
    bool tabStop = false;
    bool sunkenBorder = false;  // edit boxes
    bool wholeNumber = false;   // edit boxes: the whole-number input rule
    // Edit boxes: the path input rule: the box holds at most the longest path the platform
    // takes, and an entry that would make its text longer is refused whole.
    bool pathInput = false;
    // Edit boxes: the button that Enter in the box presses, when it is enabled (0: none). Enter
    // on a focused push button presses that button.
    ControlId enterPresses;
    bool stretch = false;  // picture boxes: the picture fills the box
    bool animate = false;  // picture boxes: animated images play
    bool handPointer = false;
    std::optional<Colour> outline;  // shape boxes: a solid 1-pixel rectangle, no fill
    int period = 0;                 // timers, in milliseconds; above 0 runs from creation

    Handler clicked;
    Handler ticked;  // timers
    // Edit boxes: the user confirmed the box's text, by leaving the box for another control of
    // its window or by Enter in it.
    Handler confirmed;
    std::function<void(const MousePress&)> leftButtonPressed;
};

// A menu entry under a top-level menu; the caption "-" makes a separator.
struct MenuItemForm {
    MenuId id;
    Text caption;
    Handler selected;

    bool isSeparator() const { return caption == "-"; }
};

// A top-level menu of a window. A hidden one shows no menu bar and serves as a pop-up menu.
struct MenuForm {
    MenuId id;
    Text caption;
    bool visible = true;
    std::vector<MenuItemForm> items;
};

struct WindowForm {
    WindowId id;
    Text storedName;
    Text caption;
    Rect place;           // width and height are the outer size
    bool centred = true;  // centred on the primary screen; the stored left and top are unused
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool showInTaskbar = true;
    bool visible = true;
    std::vector<ControlForm> controls;
    std::vector<MenuForm> menus;
    // The tab stops in the order the Tab key visits them; empty: the order of the form.
    std::vector<ControlId> tabOrder;

    Handler created;
    std::function<bool()> canBeClosed;  // none: the window always closes
    Handler closed;                     // the window goes: raised before its controls are destroyed
    std::function<void(TrayClick)> trayIconClicked;
};

const ControlForm* findControlForm(const WindowForm& form, ControlId id);

// Checks what the window load operation relies on: unique numbers, parents that are
// containers of the same form (in any order, without cycles), sizes that are not negative.
// Gives the first fault found, or nothing.
std::optional<Text> findFormFault(const WindowForm& form);

// The order in which the controls are made: form order, each container followed at once by the
// controls inside it. Controls under a missing parent are left out.
std::vector<const ControlForm*> creationOrder(const WindowForm& form);

// The tab stops in the order the Tab key visits them: the form's tab order, or else the order
// in which the controls are made.
std::vector<ControlId> tabStopsInOrder(const WindowForm& form);

}  // namespace crumvex
