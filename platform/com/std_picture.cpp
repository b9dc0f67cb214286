/*
 * Keeps a bitmap or an icon's images in one shared record and makes the drawing layer's handles
 * from the first image on demand. The factories create that record only when they are given an
 * image, so a null pointer stands for Nothing, and the accessors can call front() once they have
 * tested it. The handles are cached in the record, so copies of a picture get the same ones.
 */
#include "platform/com/std_picture.h"

#include "platform/win32/gdi.h"

namespace com {

struct StdPicture::Data {
    PictureType type = vbPicTypeNone;
    std::vector<QImage> images;
    win32::HBITMAP bitmap = 0;
    win32::HPALETTE palette = 0;
    ~Data() {
        if (bitmap) win32::DeleteObject(bitmap);
        if (palette) win32::DeleteObject(palette);
    }
};

namespace {
// The accessors return references, so the empty results for Nothing must be static objects that
// outlive the call.
const QImage& nullImage() {
    static const QImage none;
    return none;
}
const std::vector<QImage>& noImages() {
    static const std::vector<QImage> none;
    return none;
}
}  // namespace

StdPicture StdPicture::bitmap(QImage indexed) {
    StdPicture p;
    if (indexed.isNull()) return p;
    p.data_ = std::make_shared<Data>();
    p.data_->type = vbPicTypeBitmap;
    p.data_->images.push_back(std::move(indexed));
    return p;
}

StdPicture StdPicture::icon(std::vector<QImage> sizes) {
    StdPicture p;
    if (sizes.empty()) return p;
    p.data_ = std::make_shared<Data>();
    p.data_->type = vbPicTypeIcon;
    p.data_->images = std::move(sizes);
    return p;
}

PictureType StdPicture::Type() const { return data_ ? data_->type : vbPicTypeNone; }
int StdPicture::pixelWidth() const { return data_ ? data_->images.front().width() : 0; }
int StdPicture::pixelHeight() const { return data_ ? data_->images.front().height() : 0; }
const QImage& StdPicture::image() const { return data_ ? data_->images.front() : nullImage(); }
const std::vector<QImage>& StdPicture::images() const { return data_ ? data_->images : noImages(); }

// Takes the narrowest image at least size wide, or else the first. Widths 48, 32 and 16 give 32
// for a size of 20, and 48 for 64.
const QImage& StdPicture::iconImage(int size) const {
    if (!data_) return nullImage();
    const QImage* best = &data_->images.front();
    for (const QImage& img : data_->images)
        if (img.width() >= size && img.width() < best->width()) best = &img;
    return *best;
}

QList<QRgb> StdPicture::palette() const { return data_ ? data_->images.front().colorTable() : QList<QRgb>{}; }

QImage StdPicture::toRgb32() const {
    if (!data_) return {};
    return data_->images.front().convertToFormat(QImage::Format_RGB32);
}

QImage StdPicture::toArgb32(int iconSize) const {
    if (!data_) return {};
    const QImage& img = iconSize > 0 ? iconImage(iconSize) : data_->images.front();
    return img.convertToFormat(QImage::Format_ARGB32);
}

win32::HBITMAP StdPicture::Handle() const {
    if (!data_) return 0;
    // The method is const, but the record behind the pointer is not, so the handle can be stored
    // here.
    if (!data_->bitmap) data_->bitmap = win32::createBitmapFromImage(data_->images.front());
    return data_->bitmap;
}

win32::HPALETTE StdPicture::hPal() const {
    if (!data_) return 0;
    if (!data_->palette) data_->palette = win32::createPaletteFromColors(data_->images.front().colorTable());
    return data_->palette;
}

}  // namespace com
