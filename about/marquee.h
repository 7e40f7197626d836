#pragma once
// The sliding welcome line: one step per tick between the two edges of its band.

#include "toolkit/text.h"

namespace crumvex {

// The two directions, as the program-wide text holds them.
Text marqueeLeft();   // "左"
Text marqueeRight();  // "右"

// The label's next position, turning the direction at an edge: at the left edge it turns
// right; with its right edge on the band's right edge it turns left. The turn and the first
// step in the new direction happen in the same tick.
int nextMarqueePosition(int left, int labelWidth, int bandWidth, Text& direction);

}  // namespace crumvex
