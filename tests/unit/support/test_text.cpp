#include "test_text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace crumvex::testing {

namespace {

struct CloseConverter {
    void operator()(iconv_t converter) const { iconv_close(converter); }
};

// Converts whole texts; what the target cannot take, or the source does not hold, becomes
// `replacement` and the converter goes on after one unit of the source.
template <class Out, class In>
Out convert(const char* to, const char* from, const In& input, const Out& replacement) {
    const std::unique_ptr<std::remove_pointer_t<iconv_t>, CloseConverter> converter(
        iconv_open(to, from));
    if (converter.get() == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("no converter from ") + from + " to " + to);
    }
    using Unit = typename In::value_type;
    std::basic_string<Unit> source(input.begin(), input.end());
    char* in = reinterpret_cast<char*>(source.data());
    std::size_t inLeft = source.size() * sizeof(Unit);
    Out result;
    while (inLeft > 0) {
        typename Out::value_type buffer[256];
        char* out = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof(buffer);
        const std::size_t done = iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        result.append(buffer, (sizeof(buffer) - outLeft) / sizeof(buffer[0]));
        if (done == std::size_t(-1) && errno != E2BIG) {
            result += replacement;
            in += sizeof(Unit);
            inLeft -= sizeof(Unit);
        }
    }
    return result;
}

}  // namespace

std::string utf8(const UnicodeText& text) {
    return convert("UTF-8", "UTF-16LE", text, std::string("?"));
}

std::string utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

UnicodeText unicode(std::string_view utf8Text) {
    return convert("UTF-16LE", "UTF-8", utf8Text, UnicodeText(u"\uFFFD"));
}

UnicodeText unicode(std::u8string_view utf8Text) {
    return unicode(utf8(utf8Text));
}

Text gbk(const UnicodeText& text) {
    return convert("GBK", "UTF-16LE", text, Text("?"));
}

}  // namespace crumvex::testing
