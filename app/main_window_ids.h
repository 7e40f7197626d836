#pragma once
// The numbers of the main window, its controls and its menu entries. They are the Win32 control
// ids too, so tests find controls by them.

#include "toolkit/form.h"

namespace crumvex::ids {

inline constexpr WindowId mainWindow{100};

inline constexpr ControlId outerFrame{101};
inline constexpr ControlId intervalFrame{102};
inline constexpr ControlId intervalLabel{103};
inline constexpr ControlId intervalUnitLabel{104};
inline constexpr ControlId intervalBox{105};
inline constexpr ControlId pathsFrame{106};
inline constexpr ControlId cookiesLabel{107};
inline constexpr ControlId cacheLabel{108};
inline constexpr ControlId tempLabel{109};
inline constexpr ControlId cookiesPathBox{110};
inline constexpr ControlId cachePathBox{111};
inline constexpr ControlId tempPathBox{112};
inline constexpr ControlId openCookiesButton{113};
inline constexpr ControlId openCacheButton{114};
inline constexpr ControlId openTempButton{115};
inline constexpr ControlId buttonsFrame{116};
inline constexpr ControlId startButton{117};
inline constexpr ControlId stopButton{118};
inline constexpr ControlId exitButton{119};
inline constexpr ControlId cleanTimer{120};

inline constexpr MenuId trayMenu{150};
inline constexpr MenuId showWindowItem{151};
inline constexpr MenuId hideWindowItem{152};
inline constexpr MenuId checkUpdateItem{153};
inline constexpr MenuId aboutItem{154};

}  // namespace crumvex::ids
