// The library's four exports, its class factory and the Interface object.
#include <strings.h>
#include <atomic>
#include <cstring>

#include "ole/graphic_server.h"
#include "platform/com/kcom.h"
#include "platform/com/server/inproc_server.h"

namespace {

// Built on the first call and then shared, so class lookup, registration and unregistration work
// from the same ids.
const com::server::ClassInfo& interfaceClass() {
    static const com::server::ClassInfo info{
        "KeldarGraphicServer32.Interface",
        "{8C1E6F52-3B7A-4D19-A0E4-5F2B9C7D1E01}",
        "KeldarGraphicServer32.Interface",
        "{8C1E6F52-3B7A-4D19-A0E4-5F2B9C7D1E00}",
        "KeldarGraphicServer32",
        "1.0",
        "{8C1E6F52-3B7A-4D19-A0E4-5F2B9C7D1E02}",
        "_Interface",
    };
    return info;
}

// Raised by factoryCreate and lowered by the last objRelease; together with gLocks it decides
// whether the library may be unloaded.
std::atomic<int> gLiveObjects{0};
std::atomic<int> gLocks{0};

// Ignores case, and null equals nothing, not even another null, so a null method name or id ends
// in the caller's "not found" code.
bool same(const char* a, const char* b) { return a && b && ::strcasecmp(a, b) == 0; }

// --- the Interface object ------------------------------------------------------------------------

struct InterfaceObject {
    // Kept first so that the kcom_object pointer handed out can be cast back to InterfaceObject.
    kcom_object base;
    // Starts at 1 for the creator's reference, which is why factoryCreate does not call objAddRef.
    std::atomic<int32_t> refs{1};
};

int32_t objAddRef(kcom_object* self) { return ++reinterpret_cast<InterfaceObject*>(self)->refs; }

int32_t objRelease(kcom_object* self) {
    auto* o = reinterpret_cast<InterfaceObject*>(self);
    // The new count is kept in a local because o may be deleted before the return.
    int32_t left = --o->refs;
    if (left == 0) {
        delete o;
        --gLiveObjects;
    }
    return left;
}

kcom_result objInvoke(kcom_object*, const char* method, int32_t argc, const kcom_variant* argv, kcom_variant* result,
                      kcom_exception* exception) {
    if (!result || (argc > 0 && !argv)) return KCOM_E_FAIL;
    if (exception) {
        exception->number = 0;
        exception->description[0] = '\0';
    }
    // Overwrites the caller's variant without freeing it, so an earlier result must go through
    // objClear first. Zeroing also means that clearResult in the handler below never meets a stray
    // picture pointer.
    std::memset(result, 0, sizeof *result);
    try {
        if (same(method, "GetGraphic")) {
            // A missing format is Empty, which converts to 0: a bitmap.
            if (argc < 1 || argc > 2) return KCOM_E_BADPARAMCOUNT;
            kcom_variant empty{};
            kgraph::GetGraphic(argv[0], argc == 2 ? argv[1] : empty, *result);
            return KCOM_S_OK;
        }
        if (same(method, "GetString")) {
            if (argc != 1) return KCOM_E_BADPARAMCOUNT;
            kgraph::GetString(argv[0], *result);
            return KCOM_S_OK;
        }
    } catch (...) {
        // Neither method reports an error; whatever went wrong leaves the empty result.
        kgraph::clearResult(*result);
        return KCOM_S_OK;
    }
    return KCOM_E_UNKNOWNNAME;
}

// Callers give results back here so that the picture block is deleted by the library that
// allocated it.
void objClear(kcom_object*, kcom_variant* result) {
    if (result) kgraph::clearResult(*result);
}

const kcom_dispatch_vtbl kInterfaceVtbl = {objAddRef, objRelease, objInvoke, objClear};

// --- the class factory ----------------------------------------------------------------------------

int32_t factoryAddRef(kcom_class_factory*) { return 2; }
// The factory is a static object, so both counts are constants and releasing it never destroys
// anything.
int32_t factoryRelease(kcom_class_factory*) { return 1; }  // lives as long as the library

kcom_result factoryCreate(kcom_class_factory*, const char* iid, kcom_object** object) {
    if (!object) return KCOM_E_FAIL;
    *object = nullptr;
    if (!same(iid, KCOM_IID_DISPATCH)) return KCOM_E_NOINTERFACE;
    // A failed allocation comes back as null and becomes an error code instead of an exception
    // leaving through the function table.
    auto* o = new (std::nothrow) InterfaceObject;
    if (!o) return KCOM_E_OUTOFMEMORY;
    o->base.vtbl = &kInterfaceVtbl;
    ++gLiveObjects;
    *object = &o->base;
    return KCOM_S_OK;
}

kcom_result factoryLock(kcom_class_factory*, int32_t lock) {
    // Any nonzero value locks. An unlock with no lock held leaves the count at 0, since a negative
    // count would keep DllCanUnloadNow from agreeing.
    if (lock) ++gLocks;
    else if (gLocks > 0) --gLocks;
    return KCOM_S_OK;
}

const kcom_class_factory_vtbl kFactoryVtbl = {factoryAddRef, factoryRelease, factoryCreate, factoryLock};
kcom_class_factory gFactory = {&kFactoryVtbl};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) kcom_result DllGetClassObject(const char* clsid, const char* iid,
                                                                     void** factory) {
    if (!factory) return KCOM_E_FAIL;
    *factory = nullptr;
    if (!same(clsid, interfaceClass().clsid.c_str())) return KCOM_E_CLASSNOTAVAILABLE;
    if (!same(iid, KCOM_IID_CLASSFACTORY)) return KCOM_E_NOINTERFACE;
    *factory = &gFactory;
    return KCOM_S_OK;
}

__attribute__((visibility("default"))) kcom_result DllCanUnloadNow(void) {
    // Both counts must be zero: with every object released but one lock still held, the answer is
    // KCOM_S_FALSE.
    return gLiveObjects == 0 && gLocks == 0 ? KCOM_S_OK : KCOM_S_FALSE;
}

__attribute__((visibility("default"))) kcom_result DllRegisterServer(void) {
    try {
        // The address of a function inside this library tells modulePath which module is meant; an
        // empty path stops before anything is registered. The handler keeps exceptions from
        // crossing the C interface.
        std::string self = com::server::modulePath(reinterpret_cast<const void*>(&DllRegisterServer));
        if (self.empty()) return KCOM_E_FAIL;
        return com::server::registerClass(interfaceClass(), self);
    } catch (...) { return KCOM_E_FAIL; }
}

__attribute__((visibility("default"))) kcom_result DllUnregisterServer(void) {
    try {
        return com::server::unregisterClass(interfaceClass());
    } catch (...) { return KCOM_E_FAIL; }
}

}  // extern "C"
