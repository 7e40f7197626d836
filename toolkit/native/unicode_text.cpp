// The program's texts as Unicode texts where there is no Win32: converted from GBK by the C
// library's converter, as the native tests and tools run.

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "toolkit/text.h"

namespace crumvex {

namespace {

struct CloseConverter {
    void operator()(iconv_t converter) const { iconv_close(converter); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, CloseConverter>;

}  // namespace

UnicodeText unicodeText(const Text& programText) {
    const Converter converter(iconv_open("UTF-16LE", "GBK"));
    if (converter.get() == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no GBK converter");
    }
    UnicodeText result;
    Text input = programText;
    char* in = input.data();
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char16_t buffer[256];
        char* out = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof(buffer);
        const std::size_t done = iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        result.append(buffer, (sizeof(buffer) - outLeft) / sizeof(char16_t));
        if (done == std::size_t(-1) && errno != E2BIG) {
            result += u'\uFFFD';  // a byte that is no GBK, as the platform shows one
            ++in;
            --inLeft;
        }
    }
    return result;
}

}  // namespace crumvex
