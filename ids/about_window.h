#pragma once
// The About window and its controls, each numbered and named once; the numbers are the Win32
// control ids too. Data only: every part of the program may read it.

#include "toolkit/form.h"

namespace crumvex::ids {

inline constexpr WindowId aboutWindow{200, "aboutWindow"};

inline constexpr ControlId statusPicture{201, "statusPicture"};
inline constexpr ControlId headingLabel{202, "headingLabel"};
inline constexpr ControlId rightsLabel{203, "rightsLabel"};
inline constexpr ControlId supportLabel{204, "supportLabel"};
inline constexpr ControlId webAddressLabel{205, "webAddressLabel"};
inline constexpr ControlId dividerShape{206, "dividerShape"};
inline constexpr ControlId marqueeTimer{207, "marqueeTimer"};
inline constexpr ControlId marqueeCanvas{208, "marqueeCanvas"};
inline constexpr ControlId marqueeLabel{209, "marqueeLabel"};

}  // namespace crumvex::ids
