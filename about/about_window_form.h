#pragma once

#include "app/program.h"
#include "toolkit/form.h"

namespace crumvex {

// The form of the About window, its handlers bound to the program.
WindowForm aboutWindowForm(Program& program);

}  // namespace crumvex
