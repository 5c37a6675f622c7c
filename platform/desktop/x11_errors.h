#pragma once

namespace platform {

// Makes errors that the X server reports for single requests harmless. SDL
// keeps a second connection to the display to wake its event wait, and a
// request there may name a window that the first connection has just taken
// down; Xlib's own handler would end the program for it.
void KeepXErrorsFromEndingTheProgram();

}  // namespace platform
