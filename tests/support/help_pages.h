#pragma once
// Whether a window's help page names what the window shows: every tab, every button, check box
// and option as it shows, and the fixed captions of its labels and frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/help/winhelp.h"

namespace keldar::test {

// A caption as it shows: "&" marks the underlined letter, "&&" stands for "&".
inline std::string shown(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (caption[i] != '&') {
            out += caption[i];
        }
    }
    return out;
}

// The captions of the window that its page does not name: its tabs, the captions of its buttons,
// check boxes and options as they show, and the fixed captions of its labels and frames (those
// still as designed and shown; a label the window fills is a value, a hidden one's design caption a
// placeholder). Figures and quoted names are values too.
inline std::vector<std::string> unnamed(const vb::Form& w, const std::string& page) {
    std::vector<std::string> missing;
    auto need = [&](const std::string& name, const std::string& caption) {
        const std::string s = shown(caption);
        if (s.find_first_not_of(' ') == std::string::npos || s.find_first_of("0123456789\"") != std::string::npos)
            return;
        if (page.find(s) == std::string::npos) missing.push_back(name + ": " + s);
    };
    for (const vb::ControlDesign& d : w.design().entries) {
        const vb::Control* c = w.findControl(d.name, d.arrayIndex);
        if (!c) continue;
        switch (d.kind) {
        case vb::Kind::SSTab:
            for (const std::string& tab : d.tabs) need(d.name, tab);
            break;
        case vb::Kind::CommandButton:
        case vb::Kind::CheckBox:
        case vb::Kind::OptionButton: need(d.name, c->Caption()); break;
        case vb::Kind::Label:
        case vb::Kind::Frame:
            if (d.visible && c->Caption() == d.caption) need(d.name, d.caption);
            break;
        default: break;
        }
    }
    return missing;
}

// Fails the test when the window has no page in the help file or its page leaves a caption out.
inline void expectPageNamesEveryControl(const help::HelpFile& file, const vb::Form& w) {
    SCOPED_TRACE(w.Name());
    ASSERT_NE(w.HelpContextID(), 0) << "the window has a page";
    const help::Page* page = file.find(w.HelpContextID());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(unnamed(w, page->title + "\n" + page->body), std::vector<std::string>{}) << "page " << page->context;
}

}  // namespace keldar::test
