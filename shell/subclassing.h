#pragma once
// Window subclassing of the main window: its frame ("Main") and its client window ("MainChild")
// get WindowProc as their window procedure, which realizes the palette when the frame is
// activated by a mouse click, minimizes the frame when the screen saver starts, tiles the client
// window after each painting and keeps its background from being erased. Every other message
// goes on to the window's previous procedure.
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

// One hooked window.
struct clsControlClass {
    vb::Long hWnd = 0;
    vb::Long SubClassAddress = 0;  // the window's previous procedure
    vb::Long Options = 0;          // never set or read
    std::string Name;
};

// The hooked windows, in the order they were hooked, keyed by hook name (letter case ignored).
extern std::vector<clsControlClass> mcolHookedWindows;
// Set at the first error in WindowProc; from then on every message goes straight on.
extern bool mbSubclassFailed;

// Gives the window WindowProc and records it under the name (its handle in decimal when none is
// given). A name already in use raises "This key is already associated with an element of this
// collection" (457) after the procedure was replaced.
bool HookhWnd(vb::Long& hwnd, const std::string& name = "");
// Gives the window its previous procedure back and forgets it; the result is the procedure
// replaced. A hook whose stored procedure is 0 or negative stays, and the result is 0.
vb::Long UnhookhWnd(vb::Long& hwnd, const std::string& name = "");
vb::Long WindowProc(vb::Long hwnd, vb::Long msg, vb::Long wParam, vb::Long lParam);

}  // namespace keldar
