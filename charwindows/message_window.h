#pragma once
// The message window as the message line reaches it.

namespace vb {
class Form;
class ListBox;
}  // namespace vb

namespace keldar {

struct MessageWindowRef {
    vb::Form* window = nullptr;
    vb::ListBox* list = nullptr;
};

// The message window frmCharStat4 and its list, loading the window when it is not loaded.
MessageWindowRef kelMessageWindow();

}  // namespace keldar
