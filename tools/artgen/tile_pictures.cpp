#include "art.h"
namespace artgen {
void makeTilePictures(PictureSet& out, const std::string&, const std::string&) {
    for (const Entry& e : catalogue()) if (e.number <= 24 || (e.number >= 500 && e.number <= 597) || (e.number >= 1000 && e.number <= 1078)) {
        QImage img(e.width, e.height, QImage::Format_RGB32); img.fill(qRgb(60, 60, 120));
        out[std::to_string(e.number)] = {img, e.group, Dither::None, 0.1};
    }
}
}
