#pragma once
// A main window as the game's frame is built: hidden picture holders on a top-aligned toolbar,
// the palette picture that tiles the client area, and two child windows to stand in it.
#include <QImage>
#include <QPainter>

#include "platform/forms/forms.h"

namespace keldar::test {

inline const vb::FormDesign& mainFrameDesign() {
    static const vb::FormDesign d =
        vb::mdiForm("frmMain", "K E L D A R  I I (0.97b)")
            .controls({
                vb::pictureBox("picToolbar", 0, 0, 9600, 480).aligned(vb::vbAlignTop).hidden(),
                vb::pictureBox("picPalette", 0, 0, 1500, 1500)
                    .in("picToolbar")
                    .autoSized()
                    .keepsDrawing()
                    .noBorder()
                    .hidden(),
            });
    return d;
}

class TestMainFrame : public vb::MDIForm {
public:
    TestMainFrame() : vb::MDIForm(mainFrameDesign()) {}
    vb::PictureBox picToolbar{this, "picToolbar"};
    vb::PictureBox picPalette{this, "picPalette"};
};

// A 40 x 30 tile: dark green on the left half, olive on the right, so every tile edge shows.
inline QImage testTile() {
    QImage tile(40, 30, QImage::Format_RGB32);
    QPainter p(&tile);
    p.fillRect(0, 0, 20, 30, QColor(0, 96, 0));
    p.fillRect(20, 0, 20, 30, QColor(128, 128, 0));
    return tile;
}

inline const vb::FormDesign& childDesign(int which) {
    static const vb::FormDesign a = vb::childForm("frmCharStat1", "Gorm", 3990, 3000)
                                        .at(6000, 300)
                                        .fixedSingle()
                                        .noControlBox()
                                        .back(vb::RGB(192, 192, 192))
                                        .controls({vb::label("lblName", 120, 120, 2000, 255, "Gorm the Bold").bold()});
    static const vb::FormDesign b = vb::childForm("frmCharStat4", "Messages", 5000, 1200)
                                        .at(300, 5000)
                                        .fixedSingle()
                                        .noControlBox()
                                        .back(vb::RGB(255, 255, 224))
                                        .controls({vb::listBox("lstMessages", 60, 60, 4880, 1080)});
    return which == 0 ? a : b;
}

class TestChild : public vb::Form {
public:
    explicit TestChild(int which) : vb::Form(childDesign(which)) {}
};
class TestSheet : public TestChild {
public:
    TestSheet() : TestChild(0) {}
};
class TestMessages : public TestChild {
public:
    TestMessages() : TestChild(1) {}
};

}  // namespace keldar::test
