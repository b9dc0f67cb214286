#pragma once
// StdPicture: the language's picture object as automation servers hand it out. A bitmap is an
// 8-bit indexed image with its palette; an icon holds one image per size (16 colours each, with a
// transparent colour). A default-constructed picture is Nothing. Copies share one image.
#include <QImage>

#include <memory>
#include <vector>

#include "platform/vb/types.h"
#include "platform/win32/surface.h"

namespace com {

// Picture.Type values of the language.
enum PictureType : int { vbPicTypeNone = 0, vbPicTypeBitmap = 1, vbPicTypeIcon = 3 };

class StdPicture {
public:
    StdPicture() = default;  // Nothing
    // A bitmap from an indexed image (Format_Indexed8); its colour table is the palette.
    static StdPicture bitmap(QImage indexed);
    // An icon from its images, largest first (Format_Indexed8, transparent entries with alpha 0).
    static StdPicture icon(std::vector<QImage> sizes);

    bool isNothing() const { return !data_; }
    PictureType Type() const;
    // Size in pixels (an icon: its largest image); 0 for Nothing.
    int pixelWidth() const;
    int pixelHeight() const;
    // A bitmap's indexed image; an icon's largest image. Null for Nothing.
    const QImage& image() const;
    // An icon's images, largest first; a bitmap's one image.
    const std::vector<QImage>& images() const;
    // The image of an icon closest to the size asked for (the largest when none is as small).
    const QImage& iconImage(int size) const;
    // The palette of a bitmap (256 entries), or of an icon's largest image.
    QList<QRgb> palette() const;
    // The picture as 32-bit pixels for drawing; an icon's transparent pixels have alpha 0.
    QImage toRgb32() const;
    QImage toArgb32(int iconSize = 0) const;

    // The picture as a bitmap of the drawing layer, for SelectObject and the block copies: made
    // on first use, owned by the picture and freed with its last copy (never delete it; select it
    // out of any context before the last copy goes, as a selected bitmap cannot be freed). An
    // icon's handle is a bitmap of its largest image. 0 for Nothing.
    win32::HBITMAP Handle() const;
    // The picture's palette as a palette object, made and owned the same way; 0 for Nothing.
    win32::HPALETTE hPal() const;

    bool operator==(const StdPicture& o) const { return data_ == o.data_; }

private:
    struct Data;
    std::shared_ptr<Data> data_;
};

}  // namespace com
