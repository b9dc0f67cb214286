#pragma once
// A reference to a form that turns null when the form is unloaded (a window remembered for later,
// such as the one the focus returns to). Usable without the window system's headers.
#include <memory>

namespace vb {

class Form;

class FormRef {
public:
    FormRef() = default;
    FormRef(Form* form);
    // The form while it is loaded, else null.
    Form* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Form* f) const { return get() == f; }

private:
    Form* form_ = nullptr;
    std::weak_ptr<int> alive_;
};

}  // namespace vb
