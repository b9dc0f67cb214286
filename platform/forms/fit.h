#pragma once
// Whether a window's texts fit their controls at their fonts, and whether windows cover one
// another: what a window shows that a player could not read.
#include <string>
#include <vector>

namespace vb {

class Form;

// Every control of the form whose text is wider (or, for a label that wraps, taller) than the
// control at its font, each as "name: why": labels by their wrapped height; buttons, check and
// option buttons and frames by their width (check and option buttons tall enough for two lines by
// their wrapped caption); tab captions by their tab's width; a list's entries by its width (unless
// it wraps them); a text box of several lines by the height its wrapped text takes. A shown control
// whose text (a label's text, a bordered label's box, a button, a list or text box) lies partly
// outside what its container shows is listed too.
std::vector<std::string> textsThatDoNotFit(const Form& f);

// Pairs of shown child windows of the main window, neither minimised, whose frames overlap, each
// as "first second" (window names, in load order).
std::vector<std::string> overlappingWindows();

}  // namespace vb
