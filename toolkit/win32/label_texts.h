#pragma once
// The texts of labels, plain and see-through alike, are painted by the window or container they
// lie in, over its background and not clipped at the label's own edges: a text a little wider
// than its label shows whole, as the forms' texts in the faces they name often are. The label
// windows keep the places and sizes they were made with but cover no pixel of their own; a
// label's text and place are the toolkit's record of it, so a label that moves (the sliding
// welcome line) moves no window: its container paints the text at its new place.

#include <windows.h>

#include <functional>

namespace crumvex::win32 {

struct LiveControl;
struct LiveWindow;

// Whether the control is a label with a window, plain or see-through.
bool isLabel(const LiveControl& control);

// Gives the label's window an empty region: its parent paints what it shows.
void leaveLabelToItsParent(LiveControl& label);

// Measures the label's text in its font, after the text changed.
void measureLabelText(LiveControl& label);

// Runs a window's or container's painting, then paints the texts of the labels in it, within
// the part that was to be painted.
LRESULT paintWithLabelTexts(HWND parent, const LiveWindow& window,
                            const std::function<LRESULT()>& paint);

// Once the window is created, and whatever decorates it (a skin) has hooked in: a standard
// control holding labels (a group box) paints their texts over all of that.
void paintLabelTextsOverDecorations(LiveWindow& window);

// The label's place and its text's rectangle together, in its parent's client coordinates.
RECT labelTextBounds(const LiveControl& label);

// After a label's text or place changed, its parent repaints where the text was and is now:
// at once when the toolkit paints the parent, else through the parent's paint message.
void repaintLabelText(const LiveControl& label, const RECT& formerBounds);

}  // namespace crumvex::win32
