#pragma once
// Waiting for the program under test: poll a condition until it holds or time runs out.

#include <windows.h>

#include <chrono>

namespace crumvex::e2e {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

inline constexpr Milliseconds defaultTimeout = 10s;

template <class Condition>
bool waitUntil(Condition condition, Milliseconds timeout = defaultTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        Sleep(20);
    }
    return true;
}

}  // namespace crumvex::e2e
