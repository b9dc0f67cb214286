/*
 * Enters and removes a server's classes in the classes hive, finds the server's own file, and
 * converts raw call arguments to the language's numbers. Registration writes through setValue and
 * removal goes through removeKey, both under HKEY_CLASSES_ROOT. Failures come back as a result
 * code or as false; the conversions catch vb::Error, so a bad argument does not raise past them.
 */
#include "platform/com/server/inproc_server.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <string_view>

#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "platform/win32/registry.h"

namespace com::server {

namespace {

// Creates the key when it is missing; an empty name sets the key's default value.
bool setValue(const std::string& path, const std::string& name, const std::string& value) {
    win32::HKEY key = 0;
    if (win32::RegCreateKeyEx(win32::HKEY_CLASSES_ROOT, path, &key) != win32::ERROR_SUCCESS) return false;
    bool ok = win32::RegSetValueEx(key, name, win32::REG_SZ, value) == win32::ERROR_SUCCESS;
    win32::RegCloseKey(key);
    return ok;
}

bool setDefault(const std::string& path, const std::string& value) { return setValue(path, "", value); }

// A key that is already gone counts as removed.
bool removeKey(const std::string& path) {
    long r = win32::RegDeleteKey(win32::HKEY_CLASSES_ROOT, path);
    return r == win32::ERROR_SUCCESS || r == win32::ERROR_FILE_NOT_FOUND;
}

}  // namespace

// Empty when the address lies in no loaded library. If realpath fails, the loader's own name for
// the file is returned as it stands.
std::string modulePath(const void* addressInLibrary) {
    Dl_info info{};
    if (!::dladdr(addressInLibrary, &info) || !info.dli_fname) return "";
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved)) return resolved;
    return info.dli_fname;
}

kcom_result registerClass(const ClassInfo& c, const std::string& libraryPath) {
    win32::registry::reload();
    const std::string cls = "CLSID\\" + c.clsid;
    // The class and its server first and the programmatic identifier last, so a reader never
    // finds an identifier that leads nowhere.
    bool ok = setDefault(cls, c.description) && setDefault(cls + "\\InprocServer32", libraryPath) &&
              setValue(cls + "\\InprocServer32", "ThreadingModel", "Apartment") &&
              setDefault(cls + "\\ProgID", c.progId) && setDefault(cls + "\\TypeLib", c.typeLibId) &&
              setDefault(cls + "\\VERSION", c.typeLibVersion);
    // With version "1.0" the library's path ends up under TypeLib\{...}\1.0\0\win32.
    const std::string lib = "TypeLib\\" + c.typeLibId + "\\" + c.typeLibVersion;
    // Each group is written only if all before it succeeded. The first failed write stops the
    // rest, and entries already written stay.
    ok = ok && setDefault(lib, c.typeLibName) && setDefault(lib + "\\0\\win32", libraryPath) &&
         setDefault(lib + "\\FLAGS", "0");
    const std::string itf = "Interface\\" + c.interfaceId;
    ok = ok && setDefault(itf, c.interfaceName) && setDefault(itf + "\\TypeLib", c.typeLibId);
    ok = ok && setDefault(c.progId, c.description) && setDefault(c.progId + "\\CLSID", c.clsid);
    return ok ? KCOM_S_OK : KCOM_E_CANTWRITE;
}

kcom_result unregisterClass(const ClassInfo& c) {
    win32::registry::reload();
    // The identifier goes first, the reverse of registration, so it does not outlast the class it
    // leads to.
    bool ok = removeKey(c.progId);
    // The call stands to the left of &&, so each removal is tried even after an earlier one
    // failed, while ok still remembers the failure.
    ok = removeKey("CLSID\\" + c.clsid) && ok;
    ok = removeKey("Interface\\" + c.interfaceId) && ok;
    ok = removeKey("TypeLib\\" + c.typeLibId) && ok;
    return ok ? KCOM_S_OK : KCOM_E_CANTWRITE;
}

// out is assigned only after a conversion succeeds, so it keeps its old value on false. A Long of
// 40000 is above 32767: CInt raises and the result is false.
bool toInteger(const kcom_variant& v, vb::Integer& out) {
    try {
        switch (v.vt) {
        case KCOM_VT_EMPTY: out = 0; return true;
        case KCOM_VT_INTEGER: out = v.u.iVal; return true;
        case KCOM_VT_BOOLEAN: out = v.u.boolVal ? -1 : 0; return true;
        case KCOM_VT_LONG: out = vb::CInt(static_cast<double>(v.u.lVal)); return true;
        case KCOM_VT_SINGLE: out = vb::CInt(static_cast<double>(v.u.fltVal)); return true;
        case KCOM_VT_DOUBLE: out = vb::CInt(v.u.dblVal); return true;
        case KCOM_VT_STRING:
            out = vb::CInt(std::string_view(v.u.str.ptr ? v.u.str.ptr : "",
                                            v.u.str.ptr ? static_cast<std::size_t>(v.u.str.len) : 0));
            return true;
        default: return false;
        }
    } catch (const vb::Error&) { return false; }
}

// A Long is taken as it is, so 40000 passes here although toInteger refuses it. Empty, which
// toInteger reads as 0, falls to the default and is refused.
bool toNumber(const kcom_variant& v, vb::Long& out) {
    try {
        switch (v.vt) {
        case KCOM_VT_INTEGER: out = v.u.iVal; return true;
        case KCOM_VT_BOOLEAN: out = v.u.boolVal ? -1 : 0; return true;
        case KCOM_VT_LONG: out = v.u.lVal; return true;
        case KCOM_VT_SINGLE: out = vb::CLng(static_cast<double>(v.u.fltVal)); return true;
        case KCOM_VT_DOUBLE: out = vb::CLng(v.u.dblVal); return true;
        default: return false;
        }
    } catch (const vb::Error&) { return false; }
}

}  // namespace com::server
