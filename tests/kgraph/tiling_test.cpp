// Background tiling: a window, a picture box and the main window's client area are covered with
// copies of a tile from the top left, the last partial column and row included.
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "shell/drawing_surfaces.h"
#include "startup/globals.h"
#include "tests/forms/forms_fixture.h"

namespace keldar {
namespace {

const vb::FormDesign kTiles =
    vb::form("frmTiles", "Tiles", 6000, 4500)
        .controls({
            vb::pictureBox("picTile", 0, 0, 300, 300).autoSized().keepsDrawing().noBorder().hidden(),
            vb::pictureBox("picTarget", 120, 120, 3750, 3000).keepsDrawing().noBorder(),
        });
class frmTilesForm : public vb::Form {
public:
    frmTilesForm() : vb::Form(kTiles) {}
    vb::PictureBox picTile{this, "picTile"};
    vb::PictureBox picTarget{this, "picTarget"};
};
vb::DefaultForm<frmTilesForm> frmTiles;

const vb::FormDesign kFrame = vb::mdiForm("frmTileFrame", "Frame");
class frmTileFrameForm : public vb::MDIForm {
public:
    frmTileFrameForm() : vb::MDIForm(kFrame) {}
};
vb::DefaultForm<frmTileFrameForm> frmTileFrame;

// A tile whose every pixel differs from its neighbours, 102 x 93 as the game's tiles are.
QImage tile() {
    QImage t(102, 93, QImage::Format_RGB32);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 256));
    return t;
}

// The first pixel that is not the tile's at (x mod width, y mod height), or "" when all are.
std::string firstMismatch(const QImage& target, const QImage& t) {
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            if ((target.pixel(x, y) & 0xFFFFFF) != (t.pixel(x % t.width(), y % t.height()) & 0xFFFFFF))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

class Tiling : public test::FormsTest {
protected:
    void SetUp() override {
        test::FormsTest::SetUp();
        gbNoTiling = false;
        frmTiles->Show();
        frmTiles->picTile.setPicture(tile());
        vb::testing::flush();
    }
    void TearDown() override {
        gbNoTiling = false;
        test::FormsTest::TearDown();
    }
};

TEST_F(Tiling, PictureBoxIsCoveredToItsEdgesWhateverItsSize) {
    ASSERT_EQ(frmTiles->picTile.persistentImage().size(), QSize(102, 93));
    struct Case {
        vb::Single width, height;  // twips
        QSize pixels;
    } cases[] = {
        {3750, 3000, {250, 200}},  // two whole tiles and a part across, two and a part down
        {4590, 2790, {306, 186}},  // exactly three tiles by two
        {750, 600, {50, 40}},      // narrower than one tile: column 0 still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels.width());
        frmTiles->picTarget.setWidth(c.width);
        frmTiles->picTarget.setHeight(c.height);
        vb::testing::flush();
        frmTiles->picTarget.Cls();
        kelTilePicture(frmTiles->picTile, frmTiles->picTarget);
        const QImage& got = frmTiles->picTarget.persistentImage();
        ASSERT_EQ(got.size(), c.pixels);
        EXPECT_EQ(firstMismatch(got, tile()), "");
    }
}

TEST_F(Tiling, FormsAreTiledAndScaleModesKept) {
    frmTiles->setScaleMode(vb::vbTwips);
    frmTiles->picTile.setScaleMode(vb::vbTwips);
    kelTileForm(frmTiles->picTile, *frmTiles);
    EXPECT_EQ(firstMismatch(frmTiles->persistentImage(), tile()), "");
    EXPECT_EQ(frmTiles->ScaleMode(), vb::vbTwips);
    EXPECT_EQ(frmTiles->picTile.ScaleMode(), vb::vbTwips);
}

TEST_F(Tiling, NoTilingLeavesWindowsPlainButNotTheMainWindowsClientArea) {
    gbNoTiling = true;
    frmTiles->picTarget.Cls();
    const QImage before = frmTiles->picTarget.persistentImage();
    kelTilePicture(frmTiles->picTile, frmTiles->picTarget);
    kelTileForm(frmTiles->picTile, *frmTiles);
    EXPECT_EQ(frmTiles->picTarget.persistentImage(), before);
    EXPECT_NE(firstMismatch(frmTiles->persistentImage(), tile()), "");

    frmTileFrame->Show();
    vb::testing::flush();
    vb::Long source = frmTiles->picTile.hWnd();
    vb::Long sourceDC = frmTiles->picTile.hDC();
    vb::Long frame = frmTileFrame->hWnd();
    kelTileMDIClient(source, sourceDC, frame);
    const QImage& client = frmTileFrame->clientSurface().image;
    ASSERT_GT(client.width(), 102);
    ASSERT_GT(client.height(), 93);
    EXPECT_EQ(firstMismatch(client, tile()), "");
}

}  // namespace
}  // namespace keldar
