// Picture boxes as drawing surfaces: text at CurrentX and CurrentY, lines and points in the scale
// mode, the device context the drawing functions use, and Paint when the drawing does not persist.
#include <qdrawutil.h>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <string>
#include <vector>

#include "platform/win32/gdi.h"
#include "tests/forms/forms_fixture.h"
#include "tests/forms/main_frame.h"

namespace {

using keldar::test::FormsTest;

// Checks drawing at three levels: the image a picture box keeps, the Paint event of one that keeps
// none, and the pixels the screen really shows after a Refresh. The first tests share frmDraw,
// whose picPage persists its drawing in pixels while picLive redraws in Paint. The frmBoard and
// main frame tests lay one window or control over another, then compare screen shots taken before
// and after a single label is refreshed.
const vb::FormDesign kDesign = vb::childForm("frmDraw", "Draw", 6000, 4000)
                                   .controls({
                                       vb::pictureBox("picPage", 0, 0, 3000, 3000)
                                           .keepsDrawing()
                                           .noBorder()
                                           .pixels()
                                           .back(vb::vbWhite)
                                           .fore(vb::vbBlack)
                                           .withFont("MS Sans Serif", 8.25, true),
                                       vb::pictureBox("picLive", 3100, 0, 1500, 1500).back(vb::RGB(0, 0, 128)),
                                       vb::label("lblInside", 15, 15, 600, 255, "in").in("picPage"),
                                       vb::label("lblLive", 15, 15, 600, 255, "live").in("picLive"),
                                       vb::image("imgPortrait", 3100, 1600, 300, 300),
                                   });
class frmDrawForm : public vb::Form {
public:
    frmDrawForm() : vb::Form(kDesign) {
        // The yellow box spans 0 to 150 in picLive's scale, so the tests can tell repainted ground
        // (75,75) from ground that is only cleared (1000,1000). The count shows how often Paint
        // was raised.
        picLive.Paint = [this] {
            ++paints;
            picLive.Line(0, 0, 150, 150, vb::vbYellow, vb::LineKind::FilledBox);
            if (refreshLabel) lblLive.Refresh();
        };
    }
    vb::PictureBox picPage{this, "picPage"};
    vb::PictureBox picLive{this, "picLive"};
    vb::Image imgPortrait{this, "imgPortrait"};
    vb::Label lblLive{this, "lblLive"};
    int paints = 0;
    // Off by default, so that only the test of nested refreshing repaints a child while its parent
    // is still painting.
    bool refreshLabel = false;
};
vb::DefaultForm<frmDrawForm> frmDraw;

TEST_F(FormsTest, PrintWritesAtTheCurrentPlaceAndMovesItOn) {
    auto& p = frmDraw->picPage;
    // 3000 twips at 15 to the pixel make 200, with no border to take off.
    EXPECT_EQ(p.ScaleWidth(), 200);  // pixels
    p.setCurrentX(10);
    p.setCurrentY(5);
    // False keeps the line open: X moves on by the text's width and Y stays. The next Print ends
    // the line, so X returns to 0 and Y drops by one text height.
    p.Print("Name", false);
    vb::Single afterName = p.CurrentX();
    EXPECT_FLOAT_EQ(afterName, 10 + p.TextWidth("Name"));
    EXPECT_FLOAT_EQ(p.CurrentY(), 5);
    p.Print(" Guild");
    EXPECT_FLOAT_EQ(p.CurrentX(), 0);
    EXPECT_FLOAT_EQ(p.CurrentY(), 5 + p.TextHeight("X"));
    int ink = 0;
    const QImage& img = p.persistentImage();
    for (int y = 5; y < 5 + 13; ++y)
        for (int x = 10; x < static_cast<int>(afterName); ++x)
            if (img.pixelColor(x, y) != Qt::white) ++ink;
    // A loose lower bound, since the exact number of inked pixels depends on the font and its
    // rendering.
    EXPECT_GT(ink, 20);
    win32::TEXTMETRICA tm;
    ASSERT_TRUE(win32::GetTextMetricsA(p.hDC(), &tm));
    EXPECT_EQ(p.TextHeight("X"), tm.tmHeight);  // one font, one measure, whichever way it is asked
    p.Cls();
    EXPECT_EQ(p.CurrentY(), 0);
    // This point lies in the area where "Name" was printed, so white here means that Cls wiped the
    // image as well as resetting the position.
    EXPECT_EQ(p.Point(12, 8), vb::vbWhite);
}

TEST_F(FormsTest, LinesPointsAndTheDeviceContextDrawOnOneImage) {
    auto& p = frmDraw->picPage;
    p.Line(10, 10, 29, 19, vb::vbRed, vb::LineKind::FilledBox);
    EXPECT_EQ(p.Point(15, 15), vb::vbRed);
    p.PSet(50, 60, vb::vbBlue);
    EXPECT_EQ(p.Point(50, 60), vb::vbBlue);
    EXPECT_EQ(p.Point(500, 500), -1);  // outside
    // A block copy through hDC lands in the same pixels.
    win32::HDC mem = win32::CreateCompatibleDC(p.hDC());
    // Made from the box's context and not from mem: a new memory context holds a monochrome
    // bitmap, and one compatible with it would be monochrome too.
    win32::HBITMAP bmp = win32::CreateCompatibleBitmap(p.hDC(), 4, 4);
    win32::HGDIOBJ old = win32::SelectObject(mem, bmp);
    // Nothing is drawn into the bitmap, and the test expects it to be black. Against the white
    // page, a black pixel at 101,101 shows that the copy arrived.
    EXPECT_TRUE(win32::BitBlt(p.hDC(), 100, 100, 4, 4, mem, 0, 0, win32::SRCCOPY));
    EXPECT_EQ(p.Point(101, 101), vb::vbBlack);
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a context.
    win32::SelectObject(mem, old);
    win32::DeleteObject(bmp);
    win32::DeleteDC(mem);
    // Children of the box are placed in its scale: pixels.
    EXPECT_EQ(frmDraw->controlNamed("lblInside").Left(), 1);
}

TEST_F(FormsTest, APictureBoxWithoutPersistentDrawingPaintsOnRefresh) {
    auto& f = *frmDraw;
    auto& live = f.picLive;
    vb::testing::grab(f);  // the first showing paints
    EXPECT_EQ(f.paints, 1);
    // Drawn outside Paint and away from its yellow box, so nothing puts this point back once
    // Refresh has cleared the surface.
    live.PSet(1000, 1000, vb::vbRed);
    live.Refresh();  // cleared to the back colour, then Paint again
    EXPECT_EQ(f.paints, 2);
    EXPECT_EQ(live.Point(1000, 1000), vb::RGB(0, 0, 128));
    EXPECT_EQ(live.Point(75, 75), vb::vbYellow);
    vb::testing::grab(f);  // an ordinary repaint shows what Paint drew without asking again
    EXPECT_EQ(f.paints, 2);
    live.setWidth(2000);  // a new size owes a Paint
    vb::testing::grab(f);
    EXPECT_EQ(f.paints, 3);
}

// Global because Qt takes a plain function pointer as message handler, and a lambda that captures
// cannot become one.
std::vector<std::string> gWarnings;

TEST_F(FormsTest, APaintHandlerMayRefreshAControlInsideIt) {
    auto& f = *frmDraw;
    f.refreshLabel = true;
    gWarnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { gWarnings.push_back(m.toStdString()); });
    f.Show();
    f.picLive.setWidth(1600);  // owes a Paint, which the window system's paint raises
    vb::testing::flush();
    // Put back before the checks, so that later messages, in this test or another, reach the usual
    // handler.
    qInstallMessageHandler(before);
    f.refreshLabel = false;
    // The number of paints is left open. At least one is needed, or the empty list of warnings
    // would prove nothing about refreshing inside Paint.
    EXPECT_GE(f.paints, 1);
    EXPECT_EQ(gWarnings, std::vector<std::string>{});
}

TEST_F(FormsTest, AnImageTakesItsPictureSizeUnlessStretched) {
    auto& img = frmDraw->imgPortrait;
    QImage pic(30, 20, QImage::Format_RGB32);
    pic.fill(Qt::red);
    img.setPicture(pic);
    // The 30 by 20 pixel picture becomes 450 by 300 twips, at 15 to the pixel.
    EXPECT_EQ(img.Width(), 450);
    EXPECT_EQ(img.Height(), 300);
    img.setStretch(true);
    img.setWidth(900);
    img.setPicture(pic);
    EXPECT_EQ(img.Width(), 900);
}

// A window with a label, a box over part of it, and a map beside them.
const vb::FormDesign kBoardDesign =
    vb::form("frmBoard", "Board", 3000, 1500)
        .back(vb::vbWhite)
        .controls({
            vb::label("lblNote", 0, 0, 1500, 300, "old").back(vb::vbWhite),
            vb::pictureBox("picCover", 1200, 0, 600, 600).back(vb::vbBlue).noBorder(),
            vb::pictureBox("picMap", 0, 600, 900, 600).keepsDrawing().noBorder().pixels().back(vb::vbWhite),
        });
class frmBoardForm : public vb::Form {
public:
    frmBoardForm() : vb::Form(kBoardDesign) {}
    vb::Label lblNote{this, "lblNote"};
    vb::PictureBox picMap{this, "picMap"};
};
vb::DefaultForm<frmBoardForm> frmBoard;

// What the window shows on the screen (not what a fresh rendering of it would give).
QImage onScreen(vb::Form& f) {
    QWidget* top = f.windowWidget()->window();
    return QGuiApplication::primaryScreen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
// Counts pixels with a grey value under 100, both edges included, since QRect's right and bottom
// are its last column and row. Pure blue counts as dark too: its qGray is 39.
int darkPixels(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
}

// A control's Refresh shows its new look at once, under what covers it, and leaves the window's
// other changes to its next paint, as Visual Basic repaints only that control.
TEST_F(FormsTest, ARefreshShowsOnlyThatControlAtOnce) {
    auto& f = *frmBoard;
    f.Show();
    vb::testing::flush();
    QWidget* top = f.windowWidget()->window();
    const QRect note(f.lblNote.widget()->mapTo(top, QPoint(0, 0)), f.lblNote.widget()->size());
    const QRect map(f.picMap.widget()->mapTo(top, QPoint(0, 0)), f.picMap.widget()->size());
    const QPoint covered = f.controlNamed("picCover").widget()->mapTo(top, QPoint(2, 2));
    // The cover starts 80 pixels across the 100 pixel label, so the point 2,2 inside it lies on
    // both. Without that overlap the later check of the blue pixel would say nothing about
    // stacking.
    ASSERT_TRUE(note.contains(covered));
    const int before = darkPixels(onScreen(f), note);
    EXPECT_GT(before, 5) << "the old caption shows";

    // Fills the whole 60 by 40 pixel map but does not refresh it, so this change is still pending
    // when the label is painted.
    f.picMap.Line(0, 0, 59, 39, vb::vbBlack, vb::LineKind::FilledBox);
    f.lblNote.setCaption("a much longer caption");
    f.lblNote.Refresh();
    // Taken with no flush in between, as a flush would paint the map too and hide the difference
    // under test.
    QImage shot = onScreen(f);
    // The cover's blue is dark in both counts, so a rise of more than 20 has to come from the
    // label.
    EXPECT_GT(darkPixels(shot, note), before + 20) << "the new caption shows at once";
    EXPECT_EQ(QColor(shot.pixel(covered)), QColor(Qt::blue)) << "the box over the label still covers it";
    EXPECT_EQ(darkPixels(shot, map), 0) << "the map waits for the next paint";

    vb::testing::flush();
    // More than half of the map's 2400 pixels must now be black.
    EXPECT_GT(darkPixels(onScreen(f), map), 60 * 40 / 2);
}

// The label's sunken border is drawn without Qt's panel helper, but gives its very pixels.
TEST_F(FormsTest, ALabelsBorderIsTheSunkenWindowsPanel) {
    auto& f = *frmBoard;
    f.Show();
    for (const QSize size : {QSize(100, 20), QSize(6, 6), QSize(31, 47)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        // An empty caption leaves only the border and the background to compare.
        f.lblNote.setCaption("");
        f.lblNote.setBorderStyle(1);
        f.lblNote.widget()->resize(size);
        const QImage drawn = f.lblNote.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(size, QImage::Format_RGB32);
        // qDrawWinPanel without a fill brush draws just the edges, so the inside must already have
        // the label's white.
        expected.fill(Qt::white);
        QPainter p(&expected);
        qDrawWinPanel(&p, expected.rect(), f.lblNote.widget()->palette(), true);
        // Painting must be finished before the image is read for the comparison.
        p.end();
        EXPECT_TRUE(drawn == expected);
    }
}

vb::DefaultForm<keldar::test::TestMainFrame> frmMain;
vb::DefaultForm<keldar::test::TestSheet> frmCharStat1;
vb::DefaultForm<keldar::test::TestMessages> frmCharStat4;

TEST_F(FormsTest, ARefreshedLabelStaysUnderTheChildWindowOverIt) {
    auto& m = *frmMain;
    m.Show();
    m.windowWidget()->resize(800, 600);
    auto& sheet = *frmCharStat1;
    auto& messages = *frmCharStat4;
    // Places the messages window 70 pixels (1050 twips) right of the sheet's left edge and brings
    // it to the front, so that it hides the label's right part and leaves its start open.
    messages.Move(sheet.Left() + 70 * 15, 0);
    messages.ZOrder();
    vb::testing::flush();
    QWidget* top = m.windowWidget();
    auto& name = dynamic_cast<vb::Label&>(sheet.controlNamed("lblName"));
    const QPoint covered = name.widget()->mapTo(top, QPoint(100, 8));
    ASSERT_TRUE(
        QRect(messages.clientWidget()->mapTo(top, QPoint(0, 0)), messages.clientWidget()->size()).contains(covered));
    const QPoint open = name.widget()->mapTo(top, QPoint(2, 8));
    const QImage before = onScreen(m);
    const QColor sheetBack = QColor(before.pixel(open)), over = QColor(before.pixel(covered));
    // If both colours were the same, a label painted over the window could not be told from one
    // that stayed under it.
    ASSERT_NE(over, sheetBack);
    // A long run of wide letters reaches under the covering window and puts ink close to the left
    // edge, where the open point is read.
    name.setCaption("WWWWWWWWWWWWWWWWWWWWWWWW");
    name.Refresh();
    const QImage shot = onScreen(m);
    EXPECT_EQ(QColor(shot.pixel(covered)), over) << "the window over the label still covers it";
    EXPECT_NE(QColor(shot.pixel(open)), sheetBack) << "the label's uncovered part shows the new caption";
}

}  // namespace
