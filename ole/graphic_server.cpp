/*
 * Answers picture and string requests from the library's embedded tables. Each request writes its
 * empty result first and fills it only once the arguments convert and the lookup succeeds, so an
 * early return still leaves a valid answer. A picture result owns a heap block that clearResult
 * must free, while its pixels and palette colours are borrowed from the tables.
 */
#include "ole/graphic_server.h"

#include <cstring>
#include <new>

#include "ole/resources.h"
#include "ole/string_table.h"
#include "platform/com/server/inproc_server.h"

namespace kgraph {

namespace {

// A picture result with room for the images of an icon group.
struct PictureResult {
    // Must stay the first member: clearResult casts the picture pointer back to the whole block.
    kcom_picture picture;
    kcom_image images[4];
};

void setNothing(kcom_variant& result) {
    result.vt = KCOM_VT_PICTURE;
    result.u.picture = nullptr;
}

}  // namespace

// Lower-bound search, relying on kPictures being ordered by number, then kind. For a number beyond
// the last entry lo ends at kPictureCount, hence the bound check before the final comparison.
const Picture* findPicture(int number, Kind kind) {
    std::size_t lo = 0, hi = kPictureCount;
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        const Picture& p = kPictures[mid];
        if (p.number < number || (p.number == number && p.kind < kind)) lo = mid + 1;
        else hi = mid;
    }
    if (lo < kPictureCount && kPictures[lo].number == number && kPictures[lo].kind == kind) return &kPictures[lo];
    return nullptr;
}

void GetGraphic(const kcom_variant& vIndex, const kcom_variant& vFormat, kcom_variant& result) {
    setNothing(result);
    vb::Integer format = 0;
    if (!com::server::toInteger(vFormat, format)) return;
    Kind kind;
    if (format == 0) kind = Kind::Bitmap;
    else if (format == 1) kind = Kind::Icon;
    else return;
    vb::Long number = 0;
    if (!com::server::toNumber(vIndex, number) || number < 1 || number > 0xFFFF) return;
    const Picture* p = findPicture(number, kind);
    // The result block has four image slots; a larger count would write past them.
    if (!p || p->imageCount > 4) return;
    auto* r = new (std::nothrow) PictureResult{};
    if (!r) return;
    r->picture.type = kind == Kind::Icon ? KCOM_PICTYPE_ICON : KCOM_PICTYPE_BITMAP;
    r->picture.imageCount = p->imageCount;
    r->picture.images = r->images;
    for (int i = 0; i < p->imageCount; ++i) {
        const Image& img = kImages[p->firstImage + i];
        const Palette& pal = kPalettes[img.palette];
        r->images[i] =
            kcom_image{img.width, img.height, img.bitsPerPixel, pal.size, pal.colours, pixelBytes() + img.offset};
    }
    result.u.picture = &r->picture;
}

void GetString(const kcom_variant& vIndex, kcom_variant& result) {
    result.vt = KCOM_VT_STRING;
    result.u.str.ptr = "";
    result.u.str.len = 0;
    vb::Integer n = 0;
    if (!com::server::toInteger(vIndex, n)) return;
    if (const char* s = tableString(n)) {
        result.u.str.ptr = s;
        result.u.str.len = static_cast<std::int32_t>(std::strlen(s));
    }
}

void clearResult(kcom_variant& result) {
    if (result.vt == KCOM_VT_PICTURE && result.u.picture)
        delete reinterpret_cast<const PictureResult*>(result.u.picture);
    // Resetting to Empty makes a second clear of the same variant free nothing.
    result.vt = KCOM_VT_EMPTY;
    result.u.picture = nullptr;
}

}  // namespace kgraph
