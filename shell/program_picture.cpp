#include "shell/program_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cstddef>

namespace keldar {

extern const unsigned char kMenuPicture[];
extern const std::size_t kMenuPictureSize;

QImage kelProgramIcon() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // A shield: dark red field, gold rim, a gold K.
    QPainterPath shield;
    shield.moveTo(3, 2);
    shield.lineTo(29, 2);
    shield.lineTo(29, 15);
    shield.cubicTo(29, 23, 22, 27, 16, 30);
    shield.cubicTo(10, 27, 3, 23, 3, 15);
    shield.closeSubpath();
    p.fillPath(shield, QColor(112, 16, 16));
    p.setPen(QPen(QColor(214, 170, 72), 2));
    p.drawPath(shield);
    QFont f("Liberation Serif");
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(240, 200, 96));
    p.drawText(QRect(3, 2, 26, 24), Qt::AlignCenter, "K");
    return icon;
}

QImage kelMenuPicture() {
    QImage img;
    if (kMenuPictureSize > 0) img.loadFromData(kMenuPicture, static_cast<int>(kMenuPictureSize), "PNG");
    if (!img.isNull()) return img;
    // Without the generated artwork: a dark stone gradient, so the menu still reads.
    img = QImage(600, 400, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, QColor(48, 38, 28));
    g.setColorAt(1, QColor(12, 10, 8));
    p.fillRect(img.rect(), g);
    return img;
}

}  // namespace keldar
