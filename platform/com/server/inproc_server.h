#pragma once
// What every in-process server library needs of the platform: entering and removing its classes
// in the classes hive of the registry store, finding its own file, and reading the arguments of a
// late-bound call as the language converts them. Plain C++ without Qt, so a server library links
// only this and the language runtime.
#include <string>

#include "platform/com/kcom.h"
#include "platform/vb/types.h"

namespace com::server {

// One creatable class of a server library, as registration enters it.
struct ClassInfo {
    std::string progId;          // "Library.Class"
    std::string clsid;           // "{...}"
    std::string description;     // shown as the class's name
    std::string typeLibId;       // "{...}"
    std::string typeLibName;     // the project name
    std::string typeLibVersion;  // "1.0"
    std::string interfaceId;     // the default interface "{...}"
    std::string interfaceName;   // "_Class"
};

// The absolute path of the library that holds the address.
std::string modulePath(const void* addressInLibrary);

// Enters the class with its programmatic identifier, the library's path as its in-process server
// and its type library. KCOM_S_OK, or KCOM_E_CANTWRITE when the store cannot be written.
kcom_result registerClass(const ClassInfo& info, const std::string& libraryPath);
// Removes the same entries; entries already missing are no error.
kcom_result unregisterClass(const ClassInfo& info);

// The value as the language's CInt converts it: false for a value that does not convert (a text
// that is no number, an object, a number outside the 16-bit range).
bool toInteger(const kcom_variant& v, vb::Integer& out);
// A numeric value as a whole number (rounded as CLng does); false for texts, objects and Empty.
bool toNumber(const kcom_variant& v, vb::Long& out);

}  // namespace com::server
