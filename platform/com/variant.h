#pragma once
// Variant: the values late-bound calls pass and return — Empty, Integer, Long, Single, Double,
// String, Boolean, and Object (an automation object or a picture; either may be Nothing).
#include <string>
#include <variant>

#include "platform/com/automation.h"
#include "platform/com/std_picture.h"
#include "platform/vb/types.h"

namespace com {

// VarType values of the language.
enum VarTypeValue : int {
    vbEmpty = 0,
    vbInteger = 2,
    vbLong = 3,
    vbSingle = 4,
    vbDouble = 5,
    vbString = 8,
    vbObject = 9,
    vbBoolean = 11,
};

class Variant {
public:
    Variant() = default;  // Empty
    Variant(vb::Integer v) : v_(v) {}
    Variant(vb::Long v) : v_(v) {}
    Variant(vb::Single v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(bool v) : v_(Boolean{v}) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(Object v) : v_(std::move(v)) {}
    Variant(StdPicture v) : v_(std::move(v)) {}

    int VarType() const;
    bool isEmpty() const { return v_.index() == 0; }
    // An Object variant holding Nothing (an object or picture reference that is empty).
    bool isNothing() const;

    // The object or picture; "Type mismatch" for any other kind of value.
    Object object() const;
    StdPicture picture() const;

    // Direct access for the conversions.
    struct Boolean {
        bool value;
    };
    using Storage = std::variant<std::monostate, vb::Integer, vb::Long, vb::Single, double, std::string, Boolean,
                                 Object, StdPicture>;
    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

// The language's conversions of a Variant: Empty is 0 or ""; a text converts when it reads as a
// number; "Type mismatch" (13) when it does not, "Overflow" (6) outside the type.
vb::Integer CInt(const Variant& v);
vb::Long CLng(const Variant& v);
double CDbl(const Variant& v);
std::string CStr(const Variant& v);

}  // namespace com
