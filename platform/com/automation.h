#pragma once
// Automation: objects created by programmatic identifier from in-process server libraries, and
// late-bound calls by method name. CreateObject looks the identifier up in the classes hive of the
// registry store (ProgID -> CLSID -> InprocServer32), loads the library with dlopen and asks its
// DllGetClassObject for the class factory. The binary contract is platform/com/kcom.h.
#include <memory>
#include <string>
#include <vector>

#include "platform/com/kcom.h"

namespace com {

class Variant;
struct Library;

// A reference to an automation object; default-constructed it is Nothing. Copies share the
// reference; the object is released when the last copy goes.
class Object {
public:
    Object() = default;
    bool isNothing() const { return !ref_; }
    // Calls the method by name (letter case ignored). Raises "Object variable or With block
    // variable not set" (91) on Nothing, "Object doesn't support this property or method" (438)
    // for an unknown name, 450 for a wrong number of arguments, and the server's own error when
    // the method raised one.
    Variant Invoke(const std::string& method, const std::vector<Variant>& args) const;
    Variant Invoke(const std::string& method) const;

    // Takes over one reference of a raw object of the library (which stays loaded meanwhile).
    static Object attach(kcom_object* raw, std::shared_ptr<Library> library);
    kcom_object* raw() const;

    bool operator==(const Object& o) const { return ref_ == o.ref_; }

private:
    struct Ref;
    std::shared_ptr<Ref> ref_;
};

// The object of the class registered under the programmatic identifier. Raises "ActiveX
// component can't create object" (429) when the identifier is not registered, the library does
// not load or has no such class, or the class refuses to create one.
Object CreateObject(const std::string& progId);
// Why the last CreateObject failed, for diagnostics ("" after a success).
const std::string& lastCreateObjectProblem();

// Unloads the server libraries that hold no live object of ours and say they can go
// (DllCanUnloadNow); the shut-down calls it after dropping its objects.
void FreeUnusedLibraries();
// How many server libraries are loaded.
int loadedLibraryCount();

}  // namespace com

#include "platform/com/variant.h"
