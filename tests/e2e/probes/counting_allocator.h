#pragma once
// What the counting build of the program (crumvex_counting.exe) shares with the benchmark that
// reads it: the program's own heap use, through operator new and delete, in a named block of
// shared memory of the process.

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace crumvex::e2e {

struct OwnAllocations {
    std::int64_t liveBytes = 0;  // asked for and not yet given back
    std::int64_t liveBlocks = 0;
    std::int64_t allocations = 0;  // every one so far
};

// Written into a buffer of the caller's: the counting operator new needs it before it can count.
inline const char* ownAllocationsName(DWORD processId, char (&buffer)[64]) {
    std::snprintf(buffer, sizeof(buffer), "Local\\CrumvexOwnAllocations-%lu",
                  static_cast<unsigned long>(processId));
    return buffer;
}

}  // namespace crumvex::e2e
