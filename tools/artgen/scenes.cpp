#include "art.h"
namespace artgen {
void makeScenes(PictureSet& out, const std::string&) {
    for (const Entry& e : catalogue()) if (e.number >= 900 && e.number <= 906) {
        QImage img(e.width, e.height, QImage::Format_RGB32); img.fill(qRgb(e.number % 7 * 30, 90, 90));
        out[std::to_string(e.number)] = {img, e.group, Dither::None, 0.1};
    }
    QImage s(300, 300, QImage::Format_RGB32); s.fill(qRgb(20,20,20)); out["splash"] = {s};
    QImage m(600, 400, QImage::Format_RGB32); m.fill(qRgb(20,20,20)); out["menu"] = {m};
}
}
