#pragma once
// The ids of the resources the toolkit reads from the program file. A macro, not a constant:
// the resource script includes this file too.

// The program's icon: the one Explorer shows for the file, and every window's icon.
#define CRUMVEX_PROGRAM_ICON 1
