#pragma once
// The main window, its controls and its menu entries, each numbered and named once. The numbers
// are the Win32 control ids too, so tests find controls by them. Data only: every part of the
// program may read it.

#include "toolkit/form.h"

namespace crumvex::ids {

inline constexpr WindowId mainWindow{100, "mainWindow"};

inline constexpr ControlId outerFrame{101, "outerFrame"};
inline constexpr ControlId intervalFrame{102, "intervalFrame"};
inline constexpr ControlId intervalLabel{103, "intervalLabel"};
inline constexpr ControlId intervalUnitLabel{104, "intervalUnitLabel"};
inline constexpr ControlId intervalBox{105, "intervalBox"};
inline constexpr ControlId pathsFrame{106, "pathsFrame"};
inline constexpr ControlId cookiesLabel{107, "cookiesLabel"};
inline constexpr ControlId cacheLabel{108, "cacheLabel"};
inline constexpr ControlId tempLabel{109, "tempLabel"};
inline constexpr ControlId cookiesPathBox{110, "cookiesPathBox"};
inline constexpr ControlId cachePathBox{111, "cachePathBox"};
inline constexpr ControlId tempPathBox{112, "tempPathBox"};
inline constexpr ControlId openCookiesButton{113, "openCookiesButton"};
inline constexpr ControlId openCacheButton{114, "openCacheButton"};
inline constexpr ControlId openTempButton{115, "openTempButton"};
inline constexpr ControlId buttonsFrame{116, "buttonsFrame"};
inline constexpr ControlId startButton{117, "startButton"};
inline constexpr ControlId stopButton{118, "stopButton"};
inline constexpr ControlId exitButton{119, "exitButton"};
inline constexpr ControlId cleanTimer{120, "cleanTimer"};

inline constexpr MenuId trayMenu{150, "trayMenu"};
inline constexpr MenuId showWindowItem{151, "showWindowItem"};
inline constexpr MenuId hideWindowItem{152, "hideWindowItem"};
inline constexpr MenuId checkUpdateItem{153, "checkUpdateItem"};
inline constexpr MenuId aboutItem{154, "aboutItem"};

}  // namespace crumvex::ids
