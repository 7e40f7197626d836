#pragma once

#include "about/about_window.h"
#include "toolkit/form.h"

namespace crumvex {

// The form of the About window, its handlers bound to what it keeps.
WindowForm aboutWindowForm(AboutWindow& about);

}  // namespace crumvex
