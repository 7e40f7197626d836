#pragma once
// Waiting for the program under test: poll a condition until it holds or time runs out.
// (Without <chrono>: its duration suffixes have a character that GBK lacks.)

#include <windows.h>

namespace crumvex::e2e {

// Generous: a wait ends as soon as its event comes, and on a busy machine Wine may take many
// seconds for what takes it a fraction of one on an idle machine.
inline constexpr int defaultTimeout = 60000;  // milliseconds

template <class Condition>
bool waitUntil(Condition condition, int timeoutMilliseconds = defaultTimeout) {
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(timeoutMilliseconds);
    while (!condition()) {
        if (GetTickCount64() >= deadline) {
            return condition();
        }
        Sleep(20);
    }
    return true;
}

}  // namespace crumvex::e2e
