#pragma once
// The numbers of the About window and its controls; the Win32 control ids too.

#include "toolkit/form.h"

namespace crumvex::ids {

inline constexpr WindowId aboutWindow{200};

inline constexpr ControlId statusPicture{201};
inline constexpr ControlId headingLabel{202};
inline constexpr ControlId rightsLabel{203};
inline constexpr ControlId supportLabel{204};
inline constexpr ControlId webAddressLabel{205};
inline constexpr ControlId dividerShape{206};
inline constexpr ControlId marqueeTimer{207};
inline constexpr ControlId marqueeCanvas{208};
inline constexpr ControlId marqueeLabel{209};

}  // namespace crumvex::ids
