/*
 * Decides how the kit treats a window from its class name, its button style and a property the
 * program may set: as a backdrop, an edit, or a push button or group box. A window that matches
 * none of these gets no role.
 */
#include <optional>

#include "skinkit/dll/skinned_window.h"

namespace crumvex::skin {

std::optional<WindowRole> roleOf(HWND window) {
    wchar_t name[64] = {};
    if (GetClassNameW(window, name, static_cast<int>(std::size(name))) == 0) {
        return std::nullopt;
    }
    // The property comes first, so any class the program marks is treated as a backdrop, as are
    // dialog boxes.
    if (GetPropW(window, backdropProperty) || lstrcmpiW(name, L"#32770") == 0) {
        return WindowRole::backdrop;
    }
    if (lstrcmpiW(name, L"Edit") == 0) {
        return WindowRole::edit;
    }
    if (lstrcmpiW(name, L"Button") == 0) {
        switch (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
            case BS_GROUPBOX:
                return WindowRole::button;
            default:  // check boxes and radio buttons keep their look; their parent colours them
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace crumvex::skin
