#include "sandbox.h"

#include "environment.h"
#include "windows_path.h"

namespace fso_standin {

std::optional<Sandbox> Sandbox::FromEnvironment() {
    const auto variable = EnvironmentVariable(kSandboxVariable);
    if (!variable) {
        return std::nullopt;
    }
    auto written = FullPath(*variable);
    auto resolved = ResolvedPath(*variable);
    if (!written || !resolved || IsRoot(*written) || IsRoot(*resolved)) {
        return std::nullopt;
    }
    return Sandbox(std::move(*written), std::move(*resolved));
}

bool Sandbox::Contains(std::wstring_view path) const {
    const auto written = FullPath(path);
    const auto resolved = ResolvedPath(path);
    return written && resolved && LiesInside(*written, written_root_) &&
           LiesInside(*resolved, resolved_root_);
}

}  // namespace fso_standin
