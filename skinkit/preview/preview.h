#pragma once
// A window with one control of each kind the program uses, shown with or without the skin:
// a tool for looking at skin.dll under Wine. Not part of the product.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace crumvex::skin::preview {

// Control ids of the preview window.
enum ControlId : int {
    kGroupBox = 100,
    kGroupLabel,
    kGroupEdit,
    kGroupTransparentLabel,
    kDefaultButton,
    kHoverButton,
    kPressedButton,
    kFocusButton,
    kDisabledButton,
    kMultilineButton,
    kWindowLabel,
    kColoredLabel,
    kWindowEdit,
    kCanvas,
    kCanvasTransparentLabel,
    kCanvasButton,
    kMessageBoxButton,
};

struct Options {
    std::string skinFile;  // empty: the standard look
    std::string logFile;
    bool states = false;      // show hover, pressed, focus and a disabled-at-runtime look
    bool messageBox = false;  // open a message box once shown
    int unloadAfterMs = 0;    // FreeLibrary from the message loop, then keep working
    int repaintLoops = 0;     // repaint this many times and report GDI object counts
    int exitAfterMs = 0;
    bool flashProbe = false;     // report what the standard button procedure leaves on screen
    std::string secondSkinFile;  // attached again once shown: the new skin replaces the first
    bool focusEdit = false;
    int unloadOnClickAfterMs = 0;  // click the canvas button, whose handler frees skin.dll
};

// Frees skin.dll at once; for the canvas button's handler with --unload-on-click.
void freeSkinLibrary();
bool unloadOnClick();

void log(const char* format, ...);

HWND createPreviewWindow(HINSTANCE instance);
HWND control(HWND window, int id);

void startStateDemo(HWND window);
void runRepaintLoop(HWND window, int loops);
void exerciseAfterUnload(HWND window);
// Installed before the skin, so that it sits between the kit and the standard procedure.
void installFlashProbe(HWND window);
void runFlashProbe(HWND window);

}  // namespace crumvex::skin::preview
