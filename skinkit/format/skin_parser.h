#pragma once
// Reads a skin file (layout in skinkit/FORMAT.md). Any fault in the bytes gives nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "skinkit/format/skin.h"

namespace crumvex::skin {

inline constexpr std::uint32_t fileVersion = 1;
inline constexpr std::size_t headerSize = 16;
inline constexpr std::size_t directoryEntrySize = 12;

// Limits far above anything a real skin needs, so that a damaged file cannot ask for much.
inline constexpr std::size_t maxFileSize = 64 * 1024;
inline constexpr std::size_t maxSections = 16;
inline constexpr int minGradientHeight = 2;
inline constexpr int maxGradientHeight = 4096;
inline constexpr int maxFocusInset = 8;
inline constexpr int minFontPoints = 6;
inline constexpr int maxFontPoints = 36;
inline constexpr std::size_t maxFontFaceLength = 31;
inline constexpr int maxTileSide = 64;

std::optional<Skin> parseSkin(std::span<const std::uint8_t> file);

}  // namespace crumvex::skin
