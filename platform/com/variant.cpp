/*
 * Reports, extracts and converts the value in a variant's storage. The switches here go by the
 * storage index, so their case numbers must follow the order of types in Variant::Storage. CInt
 * and CLng return a value of their own type directly and send the rest through CDbl, which deals
 * with Empty, text and Boolean for both.
 */
#include "platform/com/variant.h"

#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace com {

int Variant::VarType() const {
    switch (v_.index()) {
    case 0: return vbEmpty;
    case 1: return vbInteger;
    case 2: return vbLong;
    case 3: return vbSingle;
    case 4: return vbDouble;
    case 5: return vbString;
    case 6: return vbBoolean;
    // Indexes 7 and 8, an automation object and a picture, both report vbObject.
    default: return vbObject;
    }
}

bool Variant::isNothing() const {
    if (auto* o = std::get_if<Object>(&v_)) return o->isNothing();
    if (auto* p = std::get_if<StdPicture>(&v_)) return p->isNothing();
    return false;
}

// Nothing crosses between the two reference kinds: an empty picture comes back as an empty Object,
// while a picture with an image raises the error.
Object Variant::object() const {
    if (auto* o = std::get_if<Object>(&v_)) return *o;
    if (auto* p = std::get_if<StdPicture>(&v_); p && p->isNothing()) return Object();
    vb::raise(vb::errTypeMismatch);
}

StdPicture Variant::picture() const {
    if (auto* p = std::get_if<StdPicture>(&v_)) return *p;
    if (auto* o = std::get_if<Object>(&v_); o && o->isNothing()) return StdPicture();
    vb::raise(vb::errTypeMismatch);
}

double CDbl(const Variant& v) {
    const auto& s = v.storage();
    switch (s.index()) {
    case 0: return 0;
    case 1: return std::get<1>(s);
    case 2: return std::get<2>(s);
    case 3: return std::get<3>(s);
    case 4: return std::get<4>(s);
    case 5: return vb::CDbl(std::get<5>(s));
    // True is -1 in the language, not 1, so CInt of True also gives -1.
    case 6: return std::get<6>(s).value ? -1 : 0;
    default: vb::raise(vb::errTypeMismatch);
    }
}

vb::Integer CInt(const Variant& v) {
    if (auto* i = std::get_if<vb::Integer>(&v.storage())) return *i;
    return vb::CInt(CDbl(v));
}

vb::Long CLng(const Variant& v) {
    if (auto* l = std::get_if<vb::Long>(&v.storage())) return *l;
    return vb::CLng(CDbl(v));
}

std::string CStr(const Variant& v) {
    const auto& s = v.storage();
    switch (s.index()) {
    case 0: return "";
    case 1: return vb::CStr(std::get<1>(s));
    case 2: return vb::CStr(static_cast<long long>(std::get<2>(s)));
    case 3: return vb::CStr(std::get<3>(s));
    case 4: return vb::CStr(std::get<4>(s));
    case 5: return std::get<5>(s);
    case 6: return std::get<6>(s).value ? "True" : "False";
    default: vb::raise(vb::errTypeMismatch);
    }
}

}  // namespace com
