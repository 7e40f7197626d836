/*
 * Builds the sandbox from its environment variable, holding the root both as written and with
 * links resolved. It tests a path in the same two forms, and the path counts as inside only when
 * each form lies inside the matching root.
 */
#include "sandbox.h"

#include "environment.h"
#include "windows_path.h"

namespace fso_standin {

std::optional<Sandbox> Sandbox::fromEnvironment() {
    const auto variable = environmentVariable(sandboxVariable);
    if (!variable) {
        return std::nullopt;
    }
    auto written = fullPath(*variable);
    auto resolved = resolvedPath(*variable);
    if (!written || !resolved || isRoot(*written) || isRoot(*resolved)) {
        return std::nullopt;
    }
    return Sandbox(std::move(*written), std::move(*resolved));
}

bool Sandbox::contains(std::wstring_view path) const {
    const auto written = fullPath(path);
    const auto resolved = resolvedPath(path);
    return written && resolved && liesInside(*written, writtenRoot_) &&
           liesInside(*resolved, resolvedRoot_);
}

}  // namespace fso_standin
