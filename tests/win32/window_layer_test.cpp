// Layers of procedures on one window, as the program and the skin kit put them there: some read
// their texts in the code page and some in Unicode, and they are taken away in every order.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/win32_handles.h"
#include "common/window_layer.h"

namespace crumvex {
namespace {

constexpr UINT countMessage = WM_APP + 7;

// What each layer saw, in the order the messages reached them.
std::vector<std::string> visits;
std::array<WindowLayer, 3> layers;
constexpr std::array<MessageText, 3> speaks{MessageText::codePage, MessageText::unicode,
                                            MessageText::codePage};

template <int index>
LRESULT CALLBACK layerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == countMessage) {
        visits.push_back(std::to_string(index));
    } else if (message == WM_SETTEXT && speaks[index] == MessageText::codePage) {
        visits.push_back(std::to_string(index) + " code page " +
                         reinterpret_cast<const char*>(lParam));
    } else if (message == WM_SETTEXT) {
        const std::wstring text(reinterpret_cast<const wchar_t*>(lParam));
        visits.push_back(std::to_string(index) + " unicode " + std::to_string(text.size()));
    }
    return layers[index].passOn(window, message, wParam, lParam);
}

constexpr std::array<WNDPROC, 3> procedures{layerProcedure<0>, layerProcedure<1>,
                                            layerProcedure<2>};

// "AB" and two characters of the program's code page.
const std::string mixedText = "AB\xD6\xD0\xCE\xC4";

struct WindowLayers : ::testing::Test {
    void SetUp() override {
        visits.clear();
        window.reset(CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr));
        ASSERT_TRUE(window);
        ownCodePage = GetWindowLongPtrA(window.get(), GWLP_WNDPROC);
        ownUnicode = GetWindowLongPtrW(window.get(), GWLP_WNDPROC);
        for (int index = 0; index < 3; ++index) {
            ASSERT_TRUE(layers[index].putInFront(window.get(), procedures[index], speaks[index]));
        }
    }
    void TearDown() override {
        for (auto& layer : layers) {
            layer.leave();
        }
    }

    // Which layers a message passes, front first.
    std::vector<std::string> passage() {
        visits.clear();
        SendMessageA(window.get(), countMessage, 0, 0);
        return visits;
    }

    // The text as each layer saw it being set, and as the edit keeps it.
    std::string textSeenAndKept() {
        visits.clear();
        SetWindowTextA(window.get(), mixedText.c_str());
        std::string seen;
        for (const auto& visit : visits) {
            seen += visit + "; ";
        }
        std::array<char, 32> kept{};
        GetWindowTextA(window.get(), kept.data(), int(kept.size()));
        return seen + "kept " + (kept.data() == mixedText ? "whole" : kept.data());
    }

    // The edit's own procedure, in both its forms: the one for texts in the code page and the
    // one for Unicode texts.
    bool hasItsOwnProcedure() const {
        return GetWindowLongPtrA(window.get(), GWLP_WNDPROC) == ownCodePage &&
               GetWindowLongPtrW(window.get(), GWLP_WNDPROC) == ownUnicode;
    }

    UniqueWindow window;
    LONG_PTR ownCodePage = 0;
    LONG_PTR ownUnicode = 0;
};

TEST_F(WindowLayers, EachLayerSeesTheTextAsItSpeaksItAndTheEditKeepsItWhole) {
    const std::size_t unicodeLength =
        MultiByteToWideChar(CP_ACP, 0, mixedText.c_str(), -1, nullptr, 0) - 1;
    EXPECT_EQ(passage(), (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(textSeenAndKept(), "2 code page " + mixedText + "; 1 unicode " +
                                     std::to_string(unicodeLength) + "; 0 code page " + mixedText +
                                     "; kept whole");
}

// Every order of taking the three layers away: after each, the rest still pass every message
// front to back, the texts still arrive as each speaks, and at the end the edit has its own
// procedure back.
TEST_F(WindowLayers, LayersLeaveInAnyOrder) {
    std::array<int, 3> order{0, 1, 2};
    do {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]));
        std::vector<std::string> left{"2", "1", "0"};
        for (const int leaving : order) {
            ASSERT_TRUE(layers[leaving].leave());
            EXPECT_FALSE(layers[leaving].inChain());
            std::erase(left, std::to_string(leaving));
            EXPECT_EQ(passage(), left);
            EXPECT_TRUE(textSeenAndKept().ends_with("kept whole"));
        }
        EXPECT_TRUE(hasItsOwnProcedure());
        for (int index = 0; index < 3; ++index) {
            ASSERT_TRUE(layers[index].putInFront(window.get(), procedures[index], speaks[index]));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(WindowLayers, ALayerAddedAfterOneLeftFromTheMiddleStandsInFront) {
    ASSERT_TRUE(layers[1].leave());
    ASSERT_TRUE(layers[1].putInFront(window.get(), procedures[1], speaks[1]));
    EXPECT_EQ(passage(), (std::vector<std::string>{"1", "2", "0"}));
    ASSERT_TRUE(layers[2].leave());
    EXPECT_EQ(passage(), (std::vector<std::string>{"1", "0"}));
}

LRESULT CALLBACK stranger(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC strangersNext = nullptr;
LRESULT CALLBACK stranger(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == countMessage) {
        visits.emplace_back("stranger");
    }
    return CallWindowProcA(strangersNext, window, message, wParam, lParam);
}

// A procedure put in front by other code passes to the layer behind it: that layer cannot leave
// without cutting it off, so it stays, and the messages still pass through all of them.
TEST_F(WindowLayers, ALayerBehindAProcedureOfOtherCodeStays) {
    strangersNext = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(stranger)));
    EXPECT_FALSE(layers[2].leave());
    EXPECT_TRUE(layers[2].inChain());
    EXPECT_TRUE(layers[1].leave());
    EXPECT_EQ(passage(), (std::vector<std::string>{"stranger", "2", "0"}));
    SetWindowLongPtrA(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(strangersNext));
}

TEST_F(WindowLayers, ALayerOfAWindowThatIsGoneLeavesQuietly) {
    window.reset();
    for (auto& layer : layers) {
        EXPECT_TRUE(layer.leave());
        EXPECT_FALSE(layer.inChain());
    }
}

TEST_F(WindowLayers, AWindowHoldsEightLayers) {
    std::array<WindowLayer, 6> more;
    for (int index = 0; index < 5; ++index) {
        EXPECT_TRUE(more[index].putInFront(window.get(), DefWindowProcA, MessageText::codePage));
    }
    EXPECT_FALSE(more[5].putInFront(window.get(), DefWindowProcA, MessageText::codePage));
    EXPECT_FALSE(more[0].putInFront(window.get(), DefWindowProcA, MessageText::codePage));
    for (auto& layer : more) {
        EXPECT_TRUE(layer.leave());
    }
    EXPECT_EQ(passage(), (std::vector<std::string>{"2", "1", "0"}));
}

}  // namespace
}  // namespace crumvex
