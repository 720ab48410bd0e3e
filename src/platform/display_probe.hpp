// Whether the desktop's display can be opened, asked before Qt is: Qt ends a program whose display
// it cannot open with an abort and advice to reinstall it, where the player needs to hear which
// display failed.
#pragma once

#include <string>

namespace korvanne {

// One line for the player when no display that Qt would use here can be opened: none is named
// (no desktop session), or every one named refuses the connection. Empty when one opens, or when
// it cannot be told before Qt tries (another platform chosen, a system without X11 and Wayland).
std::string DisplayProblem();

}  // namespace korvanne
