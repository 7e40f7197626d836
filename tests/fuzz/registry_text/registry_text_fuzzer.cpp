// libFuzzer target: the registry text read. A registry path is split into key and value at its
// last backslash that is a character of its own, whatever two-byte characters it holds; and an
// expanded text is taken from a platform that reports its sizes wrongly, cuts the text with or
// without its NUL, or fails, only when it is whole: a cut or a look-alike path would name
// another folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/internal/gbk_path.h"
#include "toolkit/internal/terminated_text.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The input, read from the front: the fuzzer's choices, then the rest as text.
class Choices {
  public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::string_view rest() const {
        return {reinterpret_cast<const char*>(data_) + at_, size_ - at_};
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The last backslash as the system code page reads the text: a byte of 0x81 to 0xFE starts a
// two-byte character, every other byte is a character of its own.
std::size_t lastBackslashOfCodePage(std::string_view text) {
    std::size_t found = std::string_view::npos;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x81 && byte <= 0xFE) {
            ++at;
        } else if (byte == '\\') {
            found = at;
        }
    }
    return found;
}

void checkRegistryName(std::string_view keyAndValue) {
    const auto name = crumvex::splitRegistryName(keyAndValue);
    const std::size_t cut = lastBackslashOfCodePage(keyAndValue);
    if (cut == std::string_view::npos) {
        require(name.keyPath.empty() && name.valueName == keyAndValue);
    } else {
        require(name.keyPath == keyAndValue.substr(0, cut));
        require(name.valueName == keyAndValue.substr(cut + 1));
    }
}

// How the stand-in platform answers one call.
enum class Answer : std::uint8_t {
    exact,          // the whole text and its NUL when they fit; the size with the NUL either way
    cutWithoutNul,  // as much of the text as fits, no NUL
    cutWithNul,     // as much as fits with a NUL in the last place
    bytesForCharacters,  // the text when it fits, its size reported twice over
    fails,               // nothing written, 0 reported
    count
};

template <class Char>
void checkTerminatedText(Choices& choices) {
    const std::size_t limit = choices.next() % 64;
    const std::size_t firstCapacity = choices.next() % 80;
    Answer answers[8];
    bool alwaysExact = true;
    for (Answer& answer : answers) {
        answer = Answer(choices.next() % std::uint8_t(Answer::count));
        alwaysExact = alwaysExact && answer == Answer::exact;
    }
    // The text the platform holds: no NUL inside, as no expanded text has one.
    std::basic_string<Char> text;
    for (const char byte : choices.rest().substr(0, 200)) {
        text.push_back(Char(byte == 0 ? 'N' : byte));
    }

    int calls = 0;
    const auto fill = [&](Char* buffer, std::uint32_t capacity) -> std::uint32_t {
        require(calls < 64);  // the read ends: its buffer grows on every call
        const Answer answer = answers[calls++ % 8];
        const std::size_t needed = text.size() + 1;
        switch (answer) {
            case Answer::exact:
                if (needed > capacity) {
                    return std::uint32_t(needed);
                }
                std::copy(text.begin(), text.end(), buffer);
                buffer[text.size()] = Char(0);
                return std::uint32_t(needed);
            case Answer::cutWithoutNul: {
                const std::size_t written = std::min<std::size_t>(text.size(), capacity);
                std::copy_n(text.begin(), written, buffer);
                if (written < capacity) {
                    buffer[written] = Char(0);
                }
                return std::uint32_t(needed);
            }
            case Answer::cutWithNul: {
                const std::size_t written = std::min<std::size_t>(text.size(), capacity - 1);
                std::copy_n(text.begin(), written, buffer);
                buffer[written] = Char(0);
                return std::uint32_t(written);
            }
            case Answer::bytesForCharacters:
                if (needed <= capacity) {
                    std::copy(text.begin(), text.end(), buffer);
                    buffer[text.size()] = Char(0);
                }
                return std::uint32_t(2 * needed);
            case Answer::fails:
            case Answer::count:
                return 0;
        }
        return 0;
    };
    const auto read = crumvex::readTerminatedText<Char>(fill, limit, firstCapacity);
    // Whatever the platform does, a text taken is the whole text, never a cut one.
    require(!read || *read == text);
    if (alwaysExact) {
        require(read.has_value() == (text.size() <= limit));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    const std::uint8_t which = choices.next();
    if (which % 3 == 0) {
        checkRegistryName(choices.rest());
    } else if (which % 3 == 1) {
        checkTerminatedText<char>(choices);
    } else {
        checkTerminatedText<wchar_t>(choices);
    }
    return 0;
}
