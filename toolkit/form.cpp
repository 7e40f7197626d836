#include "toolkit/form.h"

namespace crumvex {

std::optional<Text> findFormFault(const WindowForm&) { return std::nullopt; }

}  // namespace crumvex
