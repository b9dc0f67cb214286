#pragma once
// The message window as the message line reaches it. The body in message_window_hooks.cpp is a
// placeholder until the message window frmCharStat4 lands: it then returns that window (loading
// it when it is not loaded, as posting a message does) and its list lstMessages.

namespace vb {
class Form;
class ListBox;
}  // namespace vb

namespace keldar {

struct MessageWindowRef {
    vb::Form* window = nullptr;
    vb::ListBox* list = nullptr;
};

// The message window and its list. Placeholder: none (the message is dropped).
MessageWindowRef kelMessageWindow();

}  // namespace keldar
