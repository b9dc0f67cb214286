// The handle table: device contexts, bitmaps, fonts and palettes, their selection and deletion.
#include <QFont>

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/vb/error.h"
#include "platform/win32/gdi_internal.h"
#include "platform/win32/screen_depth.h"

namespace win32 {

namespace {

// Holds the code of the latest failure on this thread. The calls here set it when they fail and
// leave it untouched when they succeed, so it means something only right after a call has returned
// its failure value.
thread_local long lastError = 0;

// Keeps every object alive and ties handles to them. Public calls look a handle up here, work on
// the body found and write the selection state back, and deletion consults that state. A bitmap
// records the one DC holding it, while fonts and palettes count their selections. Stock objects
// stand outside this bookkeeping, which is why any number of DCs can share them.
struct Table {
    // The unique_ptr keeps each object at a fixed address, so a body pointer already in hand
    // survives a rehash when another object is added. It does not survive the removal of its own
    // entry.
    std::unordered_map<HGDIOBJ, std::unique_ptr<gdi::Object>> objects;
    // Holds at most one DC per surface, keyed by the surface's address. An entry has to go no
    // later than its surface, because a new surface could be allocated at the same address and
    // would then find the old DC.
    std::unordered_map<const Surface*, HDC> surfaceDCs;
    // Handles count up and are never reused, so a stale handle can never reach a newer object.
    // They stay far below 2^31 and fit the game's Longs.
    HGDIOBJ next = 0x1000;
    HBITMAP stockBitmap = 0;
    HFONT stockFont = 0;
    HPALETTE stockPalette = 0;
};

// Never destroyed: surfaces may go away during static destruction and still look here.
Table& table() {
    // The lambda runs once, on the first call. It works on `created` throughout, since calling
    // table() from inside would re-enter the initialisation of this same static.
    static Table* t = [] {
        auto* created = new Table;
        // Stock handles are chosen by hand (0x10, 0x14, 0x18) and lie below the first counted
        // handle, 0x1000, so addObject cannot collide with them.
        auto addStock = [&](HGDIOBJ handle, auto body) {
            auto object = std::make_unique<gdi::Object>();
            object->body = std::move(body);
            object->stock = true;
            created->objects.emplace(handle, std::move(object));
            return handle;
        };
        gdi::BitmapObject bitmap;
        bitmap.surface = std::make_shared<Surface>();
        bitmap.surface->image = QImage(1, 1, QImage::Format_RGB32);
        bitmap.surface->image.fill(0xFF000000u);
        created->stockBitmap = addStock(0x10, std::move(bitmap));
        gdi::FontObject font;
        font.font = QFont(QStringLiteral("Liberation Sans"));
        font.font.setPointSizeF(8.25);
        font.font.setBold(true);
        created->stockFont = addStock(0x14, std::move(font));
        gdi::PaletteObject palette;
        palette.entries = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        created->stockPalette = addStock(0x18, std::move(palette));
        return created;
    }();
    return *t;
}

// Finds an object of whatever kind, without setting the last error and without filling a deferred
// DC. Callers report a null result themselves.
gdi::Object* findObject(HGDIOBJ handle) {
    auto& objects = table().objects;
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : it->second.get();
}

// Hands out handles in steps of 4: 0x1000, then 0x1004, and so on. Zero is never produced, so it
// can stand for failure in the callers.
HGDIOBJ addObject(gdi::Object object) {
    Table& t = table();
    HGDIOBJ handle = t.next;
    t.next += 4;
    t.objects.emplace(handle, std::make_unique<gdi::Object>(std::move(object)));
    return handle;
}

// A live handle of the wrong kind fails just like an unknown one: null, with ERROR_INVALID_HANDLE
// set. It leaves a deferred fill alone, which findDC relies on and DeleteDC uses on purpose.
template <class T>
T* findKind(HGDIOBJ handle) {
    if (gdi::Object* object = findObject(handle)) {
        if (T* body = std::get_if<T>(&object->body)) return body;
    }
    gdi::failInvalidHandle();
    return nullptr;
}

// Takes an entry out of the table before its body dies: a dying bitmap's surface may take a DC
// with it, which erases from the same table.
void eraseEntry(std::unordered_map<HGDIOBJ, std::unique_ptr<gdi::Object>>::iterator it) {
    // The body dies when this local goes out of scope, after the erase has completed. Once this
    // returns, the iterator and any pointer into the body are dead.
    std::unique_ptr<gdi::Object> dying = std::move(it->second);
    table().objects.erase(it);
}

void freeObject(HGDIOBJ handle) {
    auto it = table().objects.find(handle);
    if (it != table().objects.end()) eraseEntry(it);
}

// Takes an object out of a DC; it can be deleted once no DC holds it.
void releaseBitmap(HBITMAP handle) {
    auto& objects = table().objects;
    auto it = objects.find(handle);
    if (it == objects.end() || it->second->stock) return;
    if (auto* bitmap = std::get_if<gdi::BitmapObject>(&it->second->body)) bitmap->selectedInto = 0;
}

// Undoes one retainCounted. Both skip stock objects and must go on doing so together: newDC puts
// the stock font and palette into a DC without counting them, so a release that did count them
// would drive their number below zero.
template <class T>
void releaseCounted(HGDIOBJ handle) {
    auto& objects = table().objects;
    auto it = objects.find(handle);
    if (it == objects.end() || it->second->stock) return;
    if (T* body = std::get_if<T>(&it->second->body)) --body->selections;
}

template <class T>
void retainCounted(HGDIOBJ handle) {
    auto& objects = table().objects;
    auto it = objects.find(handle);
    if (it == objects.end() || it->second->stock) return;
    if (T* body = std::get_if<T>(&it->second->body)) ++body->selections;
}

// Frees a DC and lets go of what is selected into it.
void destroyDC(HDC handle) {
    auto& objects = table().objects;
    auto it = objects.find(handle);
    if (it == objects.end()) return;
    auto* dc = std::get_if<gdi::DCObject>(&it->second->body);
    if (dc == nullptr) return;
    // The handles are copied out because eraseEntry destroys the DC that holds them, and they are
    // released only afterwards.
    HBITMAP bitmap = dc->bitmap;
    HFONT font = dc->font;
    HPALETTE palette = dc->palette;
    // The surface's entry must go before the DC does. If the DC holds the last reference to its
    // surface, erasing it runs ~Surface, which would otherwise find the entry and try to destroy
    // this DC again.
    if (dc->kind == gdi::DCKind::Surface) {
        auto found = table().surfaceDCs.find(dc->surface);
        if (found != table().surfaceDCs.end() && found->second == handle) table().surfaceDCs.erase(found);
    }
    eraseEntry(it);
    // Zero here means a surface or printer DC, which never holds a bitmap.
    if (bitmap != 0) releaseBitmap(bitmap);
    releaseCounted<gdi::FontObject>(font);
    releaseCounted<gdi::PaletteObject>(palette);
}

// Every DC is made through here. The stock font and palette overwrite whatever the caller set,
// while the bitmap is left to the caller because only memory DCs have one.
HDC newDC(gdi::DCObject dc) {
    dc.font = table().stockFont;
    dc.palette = table().stockPalette;
    gdi::Object object;
    object.body = std::move(dc);
    return addObject(std::move(object));
}

// Gives every caller of the same surface the same DC and counts the requests, so two calls need
// two releases before the handle dies. State set through one caller's handle, such as a text
// colour, is therefore seen by the others.
HDC surfaceDCFor(Surface* surface, std::shared_ptr<Surface> owned) {
    if (surface == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Table& t = table();
    if (auto found = t.surfaceDCs.find(surface); found != t.surfaceDCs.end()) {
        if (gdi::DCObject* dc = gdi::findDC(found->second)) {
            ++dc->references;
            // A DC first made from a plain pointer can gain ownership later, when the same surface
            // arrives in a shared_ptr. From then on the DC keeps the surface alive until it is
            // destroyed itself.
            if (owned && !dc->ownedSurface) dc->ownedSurface = std::move(owned);
            return found->second;
        }
    }
    gdi::DCObject dc;
    dc.kind = gdi::DCKind::Surface;
    dc.surface = surface;
    dc.ownedSurface = std::move(owned);
    HDC handle = newDC(std::move(dc));
    t.surfaceDCs[surface] = handle;
    return handle;
}

}  // namespace

long GetLastError() { return lastError; }
void SetLastError(long code) { lastError = code; }

namespace gdi {

void failInvalidHandle() { SetLastError(ERROR_INVALID_HANDLE); }

HBITMAP stockBitmap() { return table().stockBitmap; }
HFONT stockFont() { return table().stockFont; }
HPALETTE stockPalette() { return table().stockPalette; }

// May run arbitrary drawing code through the fill, so pointers to other objects should be looked
// up after this call and not carried across it.
DCObject* findDC(HDC dc) {
    DCObject* object = findKind<DCObject>(dc);
    if (object != nullptr && object->deferredFill) {
        // Taken out first: the fill reaches the DC itself.
        const std::function<void(HDC)> fill = std::move(object->deferredFill);
        // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
        // When the fill calls back into findDC with this handle, the test above then fails and the
        // fill does not recurse.
        object->deferredFill = nullptr;
        fill(dc);
        // Looked up again because the fill could have deleted the DC, in which case the caller
        // gets null.
        object = findKind<DCObject>(dc);
    }
    return object;
}
BitmapObject* findBitmap(HGDIOBJ handle) { return findKind<BitmapObject>(handle); }
FontObject* findFont(HGDIOBJ handle) { return findKind<FontObject>(handle); }
PaletteObject* findPalette(HGDIOBJ handle) { return findKind<PaletteObject>(handle); }

// A memory DC stores only the bitmap's handle, so the surface is resolved anew on each call and
// follows the latest SelectObject. Fresh memory DCs all resolve to the single stock 1 x 1 surface.
Surface* targetSurface(const DCObject& dc) {
    switch (dc.kind) {
    case DCKind::Surface: return dc.surface;
    case DCKind::Memory: {
        auto& objects = table().objects;
        auto it = objects.find(dc.bitmap);
        if (it == objects.end()) return nullptr;
        auto* bitmap = std::get_if<BitmapObject>(&it->second->body);
        return bitmap != nullptr ? bitmap->surface.get() : nullptr;
    }
    case DCKind::Printer: return nullptr;
    }
    return nullptr;
}

int dotsPerInch(const DCObject& dc) {
    return dc.kind == DCKind::Printer && dc.page != nullptr ? dc.page->dotsPerInch() : kLogicalDpi;
}

// The stock font handle acts as a marker for "nothing selected": a surface or printer page then
// supplies its own font, and a memory DC takes the stock one. Whichever font is found is scaled to
// the device, so the result is ready to draw with.
QFont currentFont(const DCObject& dc) {
    QFont font;
    if (dc.font == table().stockFont) {
        if (dc.kind == DCKind::Surface) font = dc.surface->font;
        else if (dc.kind == DCKind::Printer && dc.page != nullptr) font = dc.page->font();
        else font = std::get<FontObject>(table().objects.at(dc.font)->body).font;
    } else {
        auto& objects = table().objects;
        auto it = objects.find(dc.font);
        if (it != objects.end()) font = std::get<FontObject>(it->second->body).font;
    }
    return fontAtDpi(font, dotsPerInch(dc));
}

// An unset colour is read from the surface at each call, so a later change of the surface's
// foreColor shows at once. After a colour is set on the DC, the surface no longer matters. Memory
// and printer DCs fall back to black text, and bkColor to white.
COLORREF textColor(const DCObject& dc) {
    if (dc.textColor) return *dc.textColor;
    return dc.kind == DCKind::Surface ? dc.surface->foreColor : 0x000000;
}

COLORREF bkColor(const DCObject& dc) {
    if (dc.bkColor) return *dc.bkColor;
    return dc.kind == DCKind::Surface ? dc.surface->backColor : 0xFFFFFF;
}

int bkMode(const DCObject& dc) {
    if (dc.bkMode) return *dc.bkMode;
    if (dc.kind == DCKind::Surface) return dc.surface->transparentText ? TRANSPARENT : OPAQUE;
    return OPAQUE;
}

// Both accepted formats store one 32-bit QRgb per pixel, so they pass unchanged. A conversion
// replaces the image's buffer, so scan line pointers must be fetched after this call. A null image
// stays null.
void ensureRgb32(QImage& image) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 && !image.isNull())
        image = image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace gdi

// ---- surfaces ----

Surface::~Surface() {
    // Takes the surface's DC down with it, however many references are still out, so handles to it
    // become invalid instead of pointing at a dead surface. The map entry is erased first, so
    // destroyDC finds nothing left to remove there.
    Table& t = table();
    auto found = t.surfaceDCs.find(this);
    if (found == t.surfaceDCs.end()) return;
    HDC dc = found->second;
    t.surfaceDCs.erase(found);
    destroyDC(dc);
}

HDC surfaceDC(Surface* surface) { return surfaceDCFor(surface, nullptr); }

HDC surfaceDC(std::shared_ptr<Surface> surface) {
    // The raw pointer is read before the move: within a single call the order of the arguments is
    // not fixed, and get() could run on an already emptied shared_ptr.
    Surface* raw = surface.get();
    return surfaceDCFor(raw, std::move(surface));
}

void releaseSurfaceDC(HDC dc) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return;
    if (object->kind != gdi::DCKind::Surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return;
    }
    // The count starts at 1 when the DC is made, so the first release of a DC requested once
    // destroys it. The next surfaceDC call for that surface then makes a new DC with a new handle
    // and default state.
    if (--object->references <= 0) destroyDC(dc);
}

Surface* surfaceOf(HDC dc) {
    gdi::DCObject* object = gdi::findDC(dc);
    return object != nullptr ? gdi::targetSurface(*object) : nullptr;
}

// Turns a point size into pixels: 8.25 points at 96 dpi give 8.25 * 96 / 72 = 11, and at 600 dpi
// 68.75, rounded to 69. A font already sized in pixels reports no positive point size; it is taken
// as sized for 96 dpi, so 11 pixels also become 69 at 600 dpi. Sizes never fall below one pixel.
QFont fontAtDpi(const QFont& font, int dpi) {
    QFont result(font);
    // Rounded as Windows rounds a point size to a cell height: half a pixel up.
    if (font.pointSizeF() > 0)
        result.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pointSizeF() * dpi / 72.0 + 0.5))));
    else if (font.pixelSize() > 0 && dpi != kLogicalDpi)
        result.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * dpi / 96.0 + 0.5))));
    return result;
}

// ---- device contexts and objects ----

HDC CreateCompatibleDC(HDC dc) {
    // Zero is accepted as "the screen". Another handle is only checked, and filled if deferred;
    // nothing is copied from it into the new DC.
    if (dc != 0 && gdi::findDC(dc) == nullptr) return 0;
    gdi::DCObject memory;
    memory.kind = gdi::DCKind::Memory;
    memory.bitmap = table().stockBitmap;
    return newDC(std::move(memory));
}

// Returns a memory DC whose content is put off until findDC first meets the handle. Even a query
// such as GetDeviceCaps triggers it, and so does selecting an object into the DC, which happens
// after the fill has run.
HDC createDeferredDC(std::function<void(HDC)> fill) {
    gdi::DCObject memory;
    memory.kind = gdi::DCKind::Memory;
    memory.bitmap = table().stockBitmap;
    memory.deferredFill = std::move(fill);
    return newDC(std::move(memory));
}

// The page is kept as a bare pointer, so it has to outlive every use of the DC. The bitmap handle
// stays 0, and SelectObject refuses to change that.
HDC createPrinterDC(PrinterPage* page) {
    if (page == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    gdi::DCObject printer;
    printer.kind = gdi::DCKind::Printer;
    printer.page = page;
    return newDC(std::move(printer));
}

BOOL DeleteDC(HDC dc) {
    // A deferred DC never used goes without being filled.
    gdi::DCObject* object = findKind<gdi::DCObject>(dc);
    if (object == nullptr) return 0;
    // A window's DC is given back with ReleaseDC, never deleted.
    if (object->kind == gdi::DCKind::Surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    destroyDC(dc);
    return 1;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (dc != 0 && gdi::findDC(dc) == nullptr) return 0;
    if (width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    gdi::BitmapObject bitmap;
    bitmap.surface = std::make_shared<Surface>();
    // An empty size gives a 1 x 1 bitmap, as Windows does.
    bitmap.surface->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    if (bitmap.surface->image.isNull()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // New bitmaps start out opaque black, since QImage leaves the pixels of a freshly sized image
    // uninitialised.
    bitmap.surface->image.fill(0xFF000000u);
    gdi::Object object;
    object.body = std::move(bitmap);
    return addObject(std::move(object));
}

HBITMAP createBitmapFromImage(const QImage& image) {
    if (image.isNull()) return 0;
    gdi::BitmapObject bitmap;
    bitmap.surface = std::make_shared<Surface>();
    bitmap.surface->image = image.convertToFormat(QImage::Format_RGB32);
    // The colour table comes from the source image, because the RGB32 copy no longer has one.
    // Other formats leave it empty.
    if (image.format() == QImage::Format_Indexed8) bitmap.colorTable = image.colorTable();
    gdi::Object object;
    object.body = std::move(bitmap);
    return addObject(std::move(object));
}

// The returned QImage shares its pixels with the bitmap until one of them is modified, so the call
// is cheap and drawing on the copy does not reach the bitmap. A bad handle yields a null image.
QImage imageOfBitmap(HBITMAP handle) {
    gdi::BitmapObject* bitmap = gdi::findBitmap(handle);
    return bitmap != nullptr ? bitmap->surface->image : QImage();
}

HFONT createFontObject(const QFont& font) {
    gdi::FontObject body;
    body.font = font;
    gdi::Object object;
    object.body = std::move(body);
    return addObject(std::move(object));
}

// Swaps an object into the DC and returns the one it replaces, which the caller normally selects
// back before deleting its own. The DC is looked up first because that may run a deferred fill,
// which can change the table; the object is found only after that.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
    gdi::DCObject* target = gdi::findDC(dc);
    if (target == nullptr) return 0;
    gdi::Object* object = findObject(handle);
    if (object == nullptr) {
        gdi::failInvalidHandle();
        return 0;
    }
    if (auto* bitmap = std::get_if<gdi::BitmapObject>(&object->body)) {
        // Only a memory DC holds a bitmap, and a bitmap sits in one DC at a time.
        if (target->kind != gdi::DCKind::Memory) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Selecting the same bitmap again has to succeed, so this test comes before the one below,
        // which would refuse it as already selected.
        if (target->bitmap == handle) return handle;
        if (!object->stock && bitmap->selectedInto != 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        HBITMAP previous = target->bitmap;
        target->bitmap = handle;
        // The stock bitmap is never marked, since many DCs hold it at once. Releasing the previous
        // bitmap then frees it for another DC or for deletion.
        if (!object->stock) bitmap->selectedInto = dc;
        releaseBitmap(previous);
        return previous;
    }
    if (std::holds_alternative<gdi::FontObject>(object->body)) {
        HFONT previous = target->font;
        if (previous == handle) return handle;
        target->font = handle;
        retainCounted<gdi::FontObject>(handle);
        releaseCounted<gdi::FontObject>(previous);
        return previous;
    }
    // Palettes go through SelectPalette; a DC is not selectable.
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

// Refuses with ERROR_BUSY while a DC still holds the object, which keeps the handles stored in DCs
// valid. Stock objects report success and stay, and DCs are turned away because they go through
// DeleteDC or releaseSurfaceDC.
BOOL DeleteObject(HGDIOBJ handle) {
    auto& objects = table().objects;
    auto it = objects.find(handle);
    if (it == objects.end()) {
        gdi::failInvalidHandle();
        return 0;
    }
    gdi::Object& object = *it->second;
    if (object.stock) return 1;
    if (std::holds_alternative<gdi::DCObject>(object.body)) {
        gdi::failInvalidHandle();
        return 0;
    }
    bool inUse = false;
    if (auto* bitmap = std::get_if<gdi::BitmapObject>(&object.body)) inUse = bitmap->selectedInto != 0;
    if (auto* font = std::get_if<gdi::FontObject>(&object.body)) inUse = font->selections > 0;
    if (auto* palette = std::get_if<gdi::PaletteObject>(&object.body)) inUse = palette->selections > 0;
    if (inUse) {
        SetLastError(ERROR_BUSY);
        return 0;
    }
    freeObject(handle);
    return 1;
}

// With a null buffer it returns the size needed, and otherwise the number of bytes written. A
// buffer that is too small fails and nothing is written.
int GetObjectA(HGDIOBJ handle, int size, void* buffer) {
    gdi::Object* object = findObject(handle);
    if (object == nullptr) {
        gdi::failInvalidHandle();
        return 0;
    }
    if (auto* bitmap = std::get_if<gdi::BitmapObject>(&object->body)) {
        if (buffer == nullptr) return static_cast<int>(sizeof(BITMAP));
        if (size < static_cast<int>(sizeof(BITMAP))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        BITMAP info;
        info.bmWidth = bitmap->surface->image.width();
        info.bmHeight = bitmap->surface->image.height();
        // Four bytes per pixel and no padding: a width of 10 gives 40 bytes a row.
        info.bmWidthBytes = info.bmWidth * 4;
        info.bmPlanes = 1;
        info.bmBitsPixel = 32;
        std::memcpy(buffer, &info, sizeof info);
        return static_cast<int>(sizeof info);
    }
    if (auto* palette = std::get_if<gdi::PaletteObject>(&object->body)) {
        if (buffer == nullptr) return static_cast<int>(sizeof(WORD));
        if (size < static_cast<int>(sizeof(WORD))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Both palette constructors cap the entries at 256, so the count fits a WORD.
        WORD count = static_cast<WORD>(palette->entries.size());
        std::memcpy(buffer, &count, sizeof count);
        return static_cast<int>(sizeof count);
    }
    if (std::holds_alternative<gdi::FontObject>(object->body)) vb::notHandled("GetObject of a font");
    gdi::failInvalidHandle();
    return 0;
}

int GetDeviceCaps(HDC dc, int index) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return 0;
    bool printer = object->kind == gdi::DCKind::Printer;
    switch (index) {
    case BITSPIXEL: return printer ? 24 : screenBitsPerPixel();
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return gdi::dotsPerInch(*object);
    // Only a printer has a page to measure. For other DCs the two size queries leave the switch
    // and end as not handled, like an unknown index.
    case HORZRES:
        if (printer) return object->page->pixelSize().width();
        break;
    case VERTRES:
        if (printer) return object->page->pixelSize().height();
        break;
    default: break;
    }
    vb::notHandled("GetDeviceCaps index " + std::to_string(index) + (printer ? " of the printer" : ""));
}

// ---- palettes ----

namespace {
HPALETTE addPalette(std::vector<PALETTEENTRY> entries) {
    gdi::PaletteObject body;
    body.entries = std::move(entries);
    gdi::Object object;
    object.body = std::move(body);
    return addObject(std::move(object));
}
}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palNumEntries == 0 || palette->palNumEntries > 256) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Copies the half-open range of entries, so the caller's LOGPALETTE is not needed afterwards.
    return addPalette({palette->palPalEntry, palette->palPalEntry + palette->palNumEntries});
}

// Accepts 1 to 256 colours, the same limits as CreatePalette. Alpha is dropped and the flags byte
// is set to 0.
HPALETTE createPaletteFromColors(const QList<QRgb>& colors) {
    if (colors.isEmpty() || colors.size() > 256) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<PALETTEENTRY> entries;
    entries.reserve(colors.size());
    for (QRgb c : colors)
        entries.push_back({static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)), 0});
    return addPalette(std::move(entries));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/) {
    gdi::DCObject* target = gdi::findDC(dc);
    if (target == nullptr) return 0;
    // The palette is checked before the DC is touched, so a bad handle leaves the old selection in
    // place.
    if (gdi::findPalette(palette) == nullptr) return 0;
    HPALETTE previous = target->palette;
    // Returning early keeps the count right: a DC contributes one selection however often the same
    // palette is chosen.
    if (previous == palette) return previous;
    target->palette = palette;
    retainCounted<gdi::PaletteObject>(palette);
    releaseCounted<gdi::PaletteObject>(previous);
    return previous;
}

// Only checks the DC. Zero reports that no entries were remapped, while GDI_ERROR marks a bad
// handle.
UINT RealizePalette(HDC dc) {
    if (gdi::findDC(dc) == nullptr) return static_cast<UINT>(GDI_ERROR);
    return 0;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
    gdi::PaletteObject* palette = gdi::findPalette(handle);
    if (palette == nullptr) return 0;
    UINT size = static_cast<UINT>(palette->entries.size());
    if (entries == nullptr) return size;
    // Must come before the subtraction, which is unsigned and would wrap for a start beyond the
    // end. With 16 entries, start 10 and count 20, the call copies 6.
    if (start >= size) return 0;
    UINT copied = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, copied, entries);
    return copied;
}

// Counts DCs as well as bitmaps, fonts and palettes. The stock objects are left out, so the result
// is 0 when everything created has been deleted.
int liveObjectCount() {
    int count = 0;
    for (const auto& [handle, object] : table().objects)
        if (!object->stock) ++count;
    return count;
}

}  // namespace win32
