#pragma once

#include "app/program.h"
#include "toolkit/form.h"

namespace crumvex {

// The form of the main window, its handlers bound to the program.
WindowForm mainWindowForm(Program& program);

}  // namespace crumvex
