#pragma once
// What the toolkit's start and its library binding need of the file operations.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "toolkit/text.h"

namespace crumvex::win32 {

// The longest path the platform knows, in characters.
inline constexpr std::size_t pathLimit = 32767;

// The program file's directory, without the platform's 260-character cut, whatever its name.
std::optional<Path> programDirectory();

// True when the open file holds exactly these bytes, read from its current position.
bool holdsExactly(HANDLE file, ByteView bytes);

// WriteFile on one file: writes up to `size` bytes and says how many it wrote.
using WriteChunk = std::function<bool(const std::uint8_t* data, DWORD size, DWORD* written)>;
// Writes all the bytes, a write that takes only part of them followed by one for the rest;
// false when a write fails or takes nothing.
bool writeWhole(ByteView bytes, const WriteChunk& write);
bool writeWhole(HANDLE file, ByteView bytes);

}  // namespace crumvex::win32
