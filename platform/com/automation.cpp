/*
 * Turns a programmatic identifier into a live server object and carries late-bound calls to it.
 * CreateObject reads the class and the library path from the registry, has the library opened or
 * found among those already open, and gets the object through a class factory. Invoke then
 * translates the arguments to raw variants, makes the call and copies the result back into our own
 * types. Two function-level statics are shared: the list of open libraries and the text of the
 * last creation failure. Each object holds its library by shared pointer, so the library's code
 * outlives the objects that run it.
 */
#include "platform/com/automation.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstring>

#include "platform/com/library_seal.h"
#include "platform/vb/error.h"
#include "platform/win32/registry.h"

namespace com {

// The destructor gives up the handle, so load can raise after dlopen without leaking it.
struct Library {
    std::string path;
    void* handle = nullptr;
    kcom_DllGetClassObject_fn getClassObject = nullptr;
    kcom_DllCanUnloadNow_fn canUnloadNow = nullptr;
    ~Library() {
        if (handle) ::dlclose(handle);
    }
};

// The one server reference that copies of an Object share. The destructor body runs before the
// members are destroyed, so Release, whose code lies in the library, is called while the library
// is still open.
struct Object::Ref {
    kcom_object* raw = nullptr;
    std::shared_ptr<Library> library;  // released after the object
    ~Ref() {
        if (raw) raw->vtbl->Release(raw);
    }
};

namespace {

// Each entry holds one share of its library, which keeps it open even with no object alive;
// FreeUnusedLibraries counts on that share.
std::vector<std::shared_ptr<Library>>& libraries() {
    static std::vector<std::shared_ptr<Library>> loaded;
    return loaded;
}

std::string& problem() {
    static std::string text;
    return text;
}

// The text is stored before the raise, because control does not come back from it.
[[noreturn]] void cannotCreate(const std::string& why) {
    problem() = why;
    vb::raise(vb::errCantCreateObject);
}

// The default value of a key of the classes hive, or "" when it is missing.
std::string classesValue(const std::string& keyPath) {
    win32::HKEY key = 0;
    if (win32::RegOpenKeyEx(win32::HKEY_CLASSES_ROOT, keyPath, 0, win32::KEY_READ, &key) != win32::ERROR_SUCCESS)
        return "";
    int type = 0;
    std::string data;
    long r = win32::RegQueryValueEx(key, "", &type, &data);
    // Closed before the result is judged, so the failing return below does not leak the key.
    win32::RegCloseKey(key);
    if (r != win32::ERROR_SUCCESS || type != win32::REG_SZ) return "";
    while (!data.empty() && data.back() == '\0') data.pop_back();
    return data;
}

std::shared_ptr<Library> load(const std::string& path) {
    char resolved[PATH_MAX];
    // The canonical path lets two links to one file share one entry. When realpath fails, the path
    // is kept as given and the check below judges it.
    std::string canonical = ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    for (const auto& lib : libraries())
        if (lib->path == canonical) return lib;
    // A damaged library would crash the system's loader: it is refused before the loader sees it.
    if (std::string why = seal::fileProblem(canonical); !why.empty())
        cannotCreate("the library " + canonical + " is not loaded: " + why);
    ::dlerror();
    // RTLD_NOW makes an unresolved function fail the load with a reason instead of failing at a
    // later call. RTLD_LOCAL keeps one server's exports out of the symbol lookup of the others,
    // which use the same export names.
    void* h = ::dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = ::dlerror();
        cannotCreate("the library " + canonical + " does not load: " + (e ? e : "unknown reason"));
    }
    auto lib = std::make_shared<Library>();
    lib->path = canonical;
    lib->handle = h;
    lib->getClassObject = reinterpret_cast<kcom_DllGetClassObject_fn>(::dlsym(h, "DllGetClassObject"));
    lib->canUnloadNow = reinterpret_cast<kcom_DllCanUnloadNow_fn>(::dlsym(h, "DllCanUnloadNow"));
    // The library is not in the list yet, so raising here destroys it and closes the handle.
    if (!lib->getClassObject) cannotCreate("the library " + canonical + " has no DllGetClassObject");
    libraries().push_back(lib);
    return lib;
}

// The raw variant only borrows: a string points into v's own buffer and an object gets no extra
// reference. It is valid only while v lives unchanged, which is enough for the length of a call.
kcom_variant toRaw(const Variant& v) {
    kcom_variant r{};
    const auto& s = v.storage();
    switch (s.index()) {
    case 0: r.vt = KCOM_VT_EMPTY; break;
    case 1:
        r.vt = KCOM_VT_INTEGER;
        r.u.iVal = std::get<1>(s);
        break;
    case 2:
        r.vt = KCOM_VT_LONG;
        r.u.lVal = std::get<2>(s);
        break;
    case 3:
        r.vt = KCOM_VT_SINGLE;
        r.u.fltVal = std::get<3>(s);
        break;
    case 4:
        r.vt = KCOM_VT_DOUBLE;
        r.u.dblVal = std::get<4>(s);
        break;
    case 5:
        r.vt = KCOM_VT_STRING;
        r.u.str.ptr = std::get<5>(s).data();
        r.u.str.len = static_cast<std::int32_t>(std::get<5>(s).size());
        break;
    case 6:
        r.vt = KCOM_VT_BOOLEAN;
        r.u.boolVal = std::get<6>(s).value ? -1 : 0;
        break;
    case 7:
        r.vt = KCOM_VT_OBJECT;
        r.u.object = std::get<7>(s).raw();
        break;
    default:
        // Only a picture that is Nothing can be passed; one with content raises.
        if (!std::get<8>(s).isNothing()) vb::notHandled("a picture as an argument of a late-bound call");
        r.vt = KCOM_VT_PICTURE;
        r.u.picture = nullptr;
        break;
    }
    return r;
}

QImage imageOf(const kcom_image& src, bool icon) {
    // Checked before anything is allocated or read; the limits keep an image to 16384 * 16384 =
    // 268435456 pixels.
    if (src.width <= 0 || src.height <= 0 || src.width > 16384 || src.height > 16384 || !src.pixels || !src.palette ||
        src.paletteSize <= 0 || src.paletteSize > 256)
        vb::raise(vb::errInvalidPicture);
    QImage img(src.width, src.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    // A bitmap's entries are forced opaque, 0x00FF0000 becoming 0xFFFF0000, while an icon's
    // entries keep their alpha for transparency.
    for (int i = 0; i < src.paletteSize; ++i) table.push_back(icon ? src.palette[i] : (src.palette[i] | 0xFF000000u));
    img.setColorTable(table);
    // Rows are copied singly because QImage pads each scan line to 4 bytes: a width of 5 takes 5
    // source bytes but 8 in the image. Indexes are checked first; with 16 palette entries, a byte
    // of 16 raises.
    for (int y = 0; y < src.height; ++y) {
        const std::uint8_t* row = src.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width);
        for (int x = 0; x < src.width; ++x)
            if (row[x] >= src.paletteSize) vb::raise(vb::errInvalidPicture);
        std::memcpy(img.scanLine(y), row, static_cast<std::size_t>(src.width));
    }
    return img;
}

StdPicture pictureOf(const kcom_picture* p) {
    if (!p) return StdPicture();
    if (p->imageCount <= 0 || !p->images) vb::raise(vb::errInvalidPicture);
    if (p->type == KCOM_PICTYPE_BITMAP) return StdPicture::bitmap(imageOf(p->images[0], false));
    if (p->type != KCOM_PICTYPE_ICON) vb::raise(vb::errInvalidPicture);
    std::vector<QImage> sizes;
    for (int i = 0; i < p->imageCount; ++i) sizes.push_back(imageOf(p->images[i], true));
    return StdPicture::icon(std::move(sizes));
}

// Whatever the result holds is copied or referenced anew, since Invoke hands the raw variant back
// right after this.
Variant fromRaw(const kcom_variant& r, const std::shared_ptr<Library>& library) {
    switch (r.vt) {
    case KCOM_VT_EMPTY: return Variant();
    case KCOM_VT_INTEGER: return Variant(r.u.iVal);
    case KCOM_VT_LONG: return Variant(r.u.lVal);
    case KCOM_VT_SINGLE: return Variant(r.u.fltVal);
    case KCOM_VT_DOUBLE: return Variant(r.u.dblVal);
    case KCOM_VT_BOOLEAN: return Variant(r.u.boolVal != 0);
    case KCOM_VT_STRING:
        if (!r.u.str.ptr || r.u.str.len <= 0) return Variant(std::string());
        return Variant(std::string(r.u.str.ptr, static_cast<std::size_t>(r.u.str.len)));
    case KCOM_VT_OBJECT:
        if (!r.u.object) return Variant(Object());
        // ClearVariant will drop the result's own reference, so the one that attach takes over has
        // to be added first.
        r.u.object->vtbl->AddRef(r.u.object);
        return Variant(Object::attach(r.u.object, library));
    case KCOM_VT_PICTURE: return Variant(pictureOf(r.u.picture));
    default: vb::notHandled("a late-bound result of variant type " + std::to_string(r.vt));
    }
}

}  // namespace

Object Object::attach(kcom_object* raw, std::shared_ptr<Library> library) {
    Object o;
    if (!raw) return o;
    o.ref_ = std::make_shared<Ref>();
    o.ref_->raw = raw;
    o.ref_->library = std::move(library);
    return o;
}

kcom_object* Object::raw() const { return ref_ ? ref_->raw : nullptr; }

Variant Object::Invoke(const std::string& method) const { return Invoke(method, {}); }

Variant Object::Invoke(const std::string& method, const std::vector<Variant>& args) const {
    if (!ref_) vb::raise(vb::errObjectNotSet);
    std::vector<kcom_variant> raw;
    raw.reserve(args.size());
    for (const Variant& a : args) raw.push_back(toRaw(a));
    kcom_variant result{};
    kcom_exception exc{};
    kcom_object* self = ref_->raw;
    kcom_result hr =
        self->vtbl->Invoke(self, method.c_str(), static_cast<std::int32_t>(raw.size()), raw.data(), &result, &exc);
    switch (hr) {
    case KCOM_S_OK: break;
    case KCOM_E_UNKNOWNNAME: vb::raise(vb::errNoSuchMethod);
    case KCOM_E_BADPARAMCOUNT: vb::raise(450, "Wrong number of arguments or invalid property assignment");
    case KCOM_E_EXCEPTION:
        // The server may have filled the whole array, so the end is forced before the text is
        // read.
        exc.description[sizeof exc.description - 1] = '\0';
        // An error number of 0 is replaced by errAutomation; without a description the number is
        // raised alone.
        if (exc.description[0]) vb::raise(exc.number ? exc.number : vb::errAutomation, exc.description);
        vb::raise(exc.number ? exc.number : vb::errAutomation);
    default: vb::raise(vb::errAutomation);
    }
    // The result belongs to the server until it is handed back, whatever happens to the copy.
    struct Giveback {
        kcom_object* self;
        kcom_variant* result;
        ~Giveback() { self->vtbl->ClearVariant(self, result); }
    } giveback{self, &result};
    return fromRaw(result, ref_->library);
}

Object CreateObject(const std::string& progId) {
    problem().clear();
    const std::string clsid = classesValue(progId + "\\CLSID");
    if (clsid.empty()) cannotCreate("\"" + progId + "\" is not registered");
    const std::string path = classesValue("CLSID\\" + clsid + "\\InprocServer32");
    if (path.empty()) cannotCreate("the class " + clsid + " of \"" + progId + "\" has no in-process server");
    std::shared_ptr<Library> lib = load(path);
    void* f = nullptr;
    if (lib->getClassObject(clsid.c_str(), KCOM_IID_CLASSFACTORY, &f) != KCOM_S_OK || !f)
        cannotCreate("the library " + lib->path + " has no class " + clsid);
    auto* factory = static_cast<kcom_class_factory*>(f);
    kcom_object* raw = nullptr;
    kcom_result hr = factory->vtbl->CreateInstance(factory, KCOM_IID_DISPATCH, &raw);
    // Released before the outcome is tested, so the failing path gives the factory up too.
    factory->vtbl->Release(factory);
    if (hr != KCOM_S_OK || !raw) cannotCreate("the class " + clsid + " of " + lib->path + " did not create an object");
    return Object::attach(raw, lib);
}

// This refers to the shared text, which the next CreateObject changes; a caller that wants to keep
// it takes a copy.
const std::string& lastCreateObjectProblem() { return problem(); }

void FreeUnusedLibraries() {
    auto& libs = libraries();
    // A use count of 1 means that only the list holds the library. That is tested first, so a
    // library with live objects of ours is not even asked. Erasing drops the last share, which
    // closes the library.
    for (auto it = libs.begin(); it != libs.end();) {
        // A library that cannot say whether it is in use stays loaded.
        bool unused = it->use_count() == 1 && (*it)->canUnloadNow && (*it)->canUnloadNow() == KCOM_S_OK;
        if (unused) it = libs.erase(it);
        else ++it;
    }
}

int loadedLibraryCount() { return static_cast<int>(libraries().size()); }

}  // namespace com
