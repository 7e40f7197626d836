#pragma once
// Reads a skin file (layout in skinkit/FORMAT.md). Any fault in the bytes gives nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "skinkit/format/skin.h"

namespace crumvex::skin {

inline constexpr std::uint32_t kFileVersion = 1;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kDirectoryEntrySize = 12;

// Limits far above anything a real skin needs, so that a damaged file cannot ask for much.
inline constexpr std::size_t kMaxFileSize = 64 * 1024;
inline constexpr std::size_t kMaxSections = 16;
inline constexpr int kMinGradientHeight = 2;
inline constexpr int kMaxGradientHeight = 4096;
inline constexpr int kMaxFocusInset = 8;
inline constexpr int kMinFontPoints = 6;
inline constexpr int kMaxFontPoints = 36;
inline constexpr std::size_t kMaxFontFaceLength = 31;
inline constexpr int kMaxTileSide = 64;

std::optional<Skin> parseSkin(std::span<const std::uint8_t> file);

}  // namespace crumvex::skin
