#pragma once
// Whether a text shows whole on the screen: where its glyphs leave ink when the driver draws it
// in a font, compared with the columns of the screen where the program drew it.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace crumvex::e2e {

struct FontRequest {
    std::string face;  // empty: the platform's GUI font, at its size at 96 DPI
    int pixelHeight = 0;
    bool bold = false;
};

struct TextInk {
    int width = 0;                // the text's advance, as the font measures it
    std::vector<int> inkColumns;  // columns from the text's left edge with a dark pixel
};

// Draws the text black on white in the font, as the program asks for it.
TextInk textInk(const FontRequest& font, const std::string& text);

// Where the text shows on the screen within `band` (screen coordinates, its rows those of the
// text, at least half of the text's width inside it): the screen column its ink columns count
// from, where the screen's columns agree best with the text's ink; nothing when no place agrees
// well. One picture of the band is taken, so a text that moves is found where it stood.
std::optional<int> findText(const TextInk& ink, const RECT& band);

// The columns of the text's ink that the screen does not show at `left` within the rows of
// `rows` (screen coordinates): a column shows when some pixel in it differs clearly from the
// pixel just above the rows.
std::vector<int> missingInk(const TextInk& ink, int left, const RECT& rows);

}  // namespace crumvex::e2e
