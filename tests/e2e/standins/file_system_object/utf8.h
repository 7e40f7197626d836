// UTF-8, the encoding of the call log.
#pragma once

#include <string>
#include <string_view>

namespace fso_standin {

std::string utf8(std::wstring_view text);

}  // namespace fso_standin
