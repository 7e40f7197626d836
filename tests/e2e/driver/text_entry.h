#pragma once
// The ways a text enters an edit box of another process: the keyboard, the clipboard by message,
// key and menu, and the messages another program may send.

#include <windows.h>

#include <string>

namespace crumvex::e2e {

enum class TextEntry {
    typing,            // WM_CHAR, one a byte
    pasteMessage,      // WM_PASTE
    shiftInsert,       // the Shift+Insert keys, as the keyboard sends them
    controlV,          // the Ctrl+V keys, as the keyboard sends them
    contextMenuPaste,  // the box's own context menu, its paste entry
    replaceSelection,  // EM_REPLACESEL
    setText,           // WM_SETTEXT
};

const char* nameOf(TextEntry way);

// Enters the text into the box the given way (a paste takes it from the clipboard, put there
// first), over the box's whole text, or for typing after it, and waits until the box has taken it
// or refused it: the message returns, or for the keys and the menu the Home key that follows them
// has moved the caret (in a box that holds a text; in an empty box, until its text changes).
// False when that does not happen within the time (the box's thread is busy or the process is
// gone). `milliseconds` is how long the entry took from the message or key on, the clipboard's
// filling left out.
bool enterText(HWND box, TextEntry way, const std::string& text, double& milliseconds,
               int timeoutMilliseconds = 10000);

}  // namespace crumvex::e2e
