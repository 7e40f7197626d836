/*
 * Checks whether a text appears on the screen by comparing columns of ink. textInk draws the text
 * black on white in a memory bitmap and records which columns hold a dark pixel. findText slides
 * that pattern across one capture of a screen band and takes the offset that agrees best.
 * missingInk lists the text's ink columns the screen lacks at a known place. A screen column
 * counts as inked when one of its pixels differs clearly from the row just above the text, so the
 * background colour need not be known.
 */
#include "text_ink.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/win32_handles.h"

namespace crumvex::e2e {

namespace {

UniqueFont createFont(const FontRequest& request) {
    // An empty face takes the stock GUI font's whole description, so pixelHeight and bold are
    // ignored.
    if (request.face.empty()) {
        LOGFONTA font{};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
        return UniqueFont(CreateFontIndirectA(&font));  // the driver runs at 96 DPI
    }
    // A negative height selects the font by character height rather than by cell height.
    return UniqueFont(CreateFontA(-request.pixelHeight, 0, 0, 0, request.bold ? FW_BOLD : FW_NORMAL,
                                  FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  request.face.c_str()));
}

// A 32-bit top-down picture of a part of the screen.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Rows lie width pixels apart, as 32-bit rows need no padding.
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Capture capture(HDC source, int left, int top, int width, int height) {
    // The vector is sized first so memcpy fills exactly width*height 32-bit pixels.
    Capture result{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    const UniqueMemoryDc memory(CreateCompatibleDC(source));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, matching the row order of at().
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, source, left, top, SRCCOPY);
    GdiFlush();
    std::memcpy(result.pixels.data(), bits, result.pixels.size() * 4);
    return result;
}

// Sums the absolute differences of the three low bytes, from 0 to 765; black against white gives
// 765. The fourth byte is left out.
int difference(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    }
    return sum;
}

// Which columns of a capture show ink: some pixel below its first row differs clearly from the
// pixel in the first row, which lies just above the text.
std::vector<bool> inkedColumns(const Capture& shown) {
    std::vector<bool> inked(std::size_t(shown.width), false);
    for (int x = 0; x < shown.width; ++x) {
        for (int y = 1; y < shown.height && !inked[std::size_t(x)]; ++y) {
            // Ink needs a sum above 90: a change of 31 on each channel counts, one of 30 does not.
            inked[std::size_t(x)] = difference(shown.at(x, y), shown.at(x, 0)) > 90;
        }
    }
    return inked;
}

}  // namespace

TextInk textInk(const FontRequest& request, const std::string& text) {
    const WindowDc screen(nullptr);
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    const UniqueFont font = createFont(request);
    const SelectedObject selectedFont(memory.get(), font.get());
    SIZE size{};
    GetTextExtentPoint32A(memory.get(), text.c_str(), int(text.size()), &size);
    // Four pixels of margin on every side keep glyphs that reach past the advance inside the
    // bitmap. That is why the text is drawn at 4,4 and columns are shifted back by 4.
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size.cx + 8, size.cy + 8));
    const SelectedObject selectedBitmap(memory.get(), bitmap.get());
    const RECT all{0, 0, size.cx + 8, size.cy + 8};
    FillRect(memory.get(), &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory.get(), RGB(0, 0, 0));
    SetBkMode(memory.get(), TRANSPARENT);
    TextOutA(memory.get(), 4, 4, text.c_str(), int(text.size()));
    const Capture drawn = capture(memory.get(), 0, 0, size.cx + 8, size.cy + 8);
    TextInk ink{int(size.cx), {}};
    for (int x = 0; x < drawn.width; ++x) {
        for (int y = 0; y < drawn.height; ++y) {
            // The threshold is 480 of 765, so only clearly dark pixels count. Each column is
            // recorded once, at its first such pixel, and columns in the left margin come out
            // negative.
            if (difference(drawn.at(x, y), 0xFFFFFF) > 3 * 160) {  // clearly dark
                ink.inkColumns.push_back(x - 4);
                break;
            }
        }
    }
    return ink;
}

std::optional<int> findText(const TextInk& ink, const RECT& band) {
    const int width = band.right - band.left;
    const WindowDc screen(nullptr);
    const auto inked = inkedColumns(
        capture(screen.get(), band.left, band.top - 1, width, band.bottom - band.top + 1));
    std::vector<bool> isInk(std::size_t(ink.width), false);
    for (const int column : ink.inkColumns) {
        // Margin columns, before 0 or past the advance, have no place in the pattern and are
        // dropped.
        if (column >= 0 && column < ink.width) {
            isInk[std::size_t(column)] = true;
        }
    }
    // Every place from the text reaching in on the left to reaching in on the right; of the
    // text's columns inside the band, the share that agree (ink or none) with the screen.
    std::optional<int> best;
    double bestAgreement = 0;
    // With a width of 40 in a band of 100, origins run from -20 to 79, so at least half of the
    // text lies inside the band at each place.
    for (int origin = -ink.width / 2; origin < width - ink.width / 2; ++origin) {
        int compared = 0;
        int agreeing = 0;
        for (int column = 0; column < ink.width; ++column) {
            const int at = origin + column;
            if (at >= 0 && at < width) {
                ++compared;
                agreeing += inked[std::size_t(at)] == isInk[std::size_t(column)] ? 1 : 0;
            }
        }
        const double agreement = compared > 0 ? double(agreeing) / compared : 0;
        // The strict comparison keeps the leftmost of equally good places.
        if (agreement > bestAgreement) {
            bestAgreement = agreement;
            best = band.left + origin;
        }
    }
    // At least 90% of the compared columns must agree, or no place is reported.
    return bestAgreement >= 0.9 ? best : std::nullopt;
}

std::vector<int> missingInk(const TextInk& ink, int left, const RECT& rows) {
    // The capture starts two pixels left of the given place and is eight pixels wider than the
    // advance, leaving room for the one-column tolerance below.
    const int first = left - 2;
    const int width = ink.width + 8;
    const WindowDc screen(nullptr);
    const Capture shown =
        capture(screen.get(), first, rows.top - 1, width, rows.bottom - rows.top + 1);
    const auto inked = [&shown](int column) {
        if (column < 0 || column >= shown.width) {
            return false;
        }
        for (int y = 1; y < shown.height; ++y) {
            if (difference(shown.at(column, y), shown.at(column, 0)) > 90) {
                return true;
            }
        }
        return false;
    };
    std::vector<int> missing;
    for (const int column : ink.inkColumns) {
        // Turns a text column into a capture column: with left 100, first is 98, so text column 0
        // is capture column 2.
        const int at = column + left - first;
        // A column counts as shown when the screen has ink there or in either neighbour, so a
        // shift of one pixel is not reported as missing.
        if (!inked(at - 1) && !inked(at) && !inked(at + 1)) {
            missing.push_back(column);
        }
    }
    return missing;
}

}  // namespace crumvex::e2e
