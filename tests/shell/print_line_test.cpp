// Styled print lines: text at character cells of a picture box, and the statistics report's lines
// appended to CHARSTAT.TXT while it is written.
#include "shell/print_line.h"
#include "charwindows/stats_report.h"
#include "platform/win32/gdi.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using test::MenuTest;

// firstInk depends on this design: black text on white separates ink from paper at its grey limit,
// and the drawing is kept so that persistentImage can be read. The fixed-pitch font gives every
// character the same cell.
const vb::FormDesign kPageForm = vb::form("frmPage", "Page", 7000, 5000)
                                     .controls({vb::pictureBox("picPage", 0, 0, 6900, 4900)
                                                    .keepsDrawing()
                                                    .noBorder()
                                                    .back(0x00FFFFFF)
                                                    .fore(0x00000000)
                                                    .withFont("Courier New", 9)});
class frmPageForm : public vb::Form {
public:
    frmPageForm() : vb::Form(kPageForm) {}
    vb::PictureBox picPage{this, "picPage"};
};
vb::DefaultForm<frmPageForm> frmPage;

// The leftmost and topmost dark pixel of the page, or (-1, -1) when nothing is drawn.
QPoint firstInk(const QImage& img) {
    int left = -1, top = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                // Rows are scanned from the top, so the first dark pixel settles `top`, while
                // `left` can still shrink in lower rows. The two may come from different pixels.
                if (left < 0 || x < left) left = x;
                if (top < 0) top = y;
            }
    return {left, top};
}

class PrintLine : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        frmPage->Show();
        // Measured in the picture box's own device context, so the cell size is that of the font
        // the lines are printed in.
        win32::GetTextMetricsA(frmPage->picPage.hDC(), &tm);
        gbWritingStats = 0;
    }
    void TearDown() override {
        // The flag is global; left set, it would send later tests' print lines to the report.
        gbWritingStats = 0;
        MenuTest::TearDown();
    }
    win32::TEXTMETRICA tm{};
};

TEST_F(PrintLine, TextLandsOnTheCellGridInEveryStyle) {
    vb::PictureBox& page = frmPage->picPage;
    ASSERT_GT(tm.tmMaxCharWidth, 0);
    // 3 is none of the named styles and must print like plain text, neither bold nor italic.
    for (vb::Integer style : {kPrintPlain, kPrintBold, kPrintItalic, vb::Integer(3)}) {
        SCOPED_TRACE(style);
        page.Cls();
        kelPrintLine(page, 3, 10, "M", style);
        QPoint ink = firstInk(page.persistentImage());
        // Rows count from 1 and columns from 0: row 3 starts two text heights down, column 10
        // starts ten cell widths in.
        const int x = 10 * tm.tmMaxCharWidth, y = 2 * tm.tmHeight;
        // One pixel of slack on the left, for a glyph that reaches slightly out of its cell.
        EXPECT_GE(ink.x(), x - 1);
        EXPECT_LT(ink.x(), x + tm.tmMaxCharWidth);
        EXPECT_GE(ink.y(), y);
        EXPECT_LT(ink.y(), y + tm.tmHeight);
        EXPECT_EQ(page.FontBold(), style == kPrintBold);
        EXPECT_EQ(page.FontItalic(), style == kPrintItalic);
    }
    page.Cls();
    // Column -1 and row 0 both keep a line off the page.
    kelPrintLine(page, 1, -1, "report only", kPrintPlain);
    kelPrintLine(page, 0, 4, "no row", kPrintPlain);
    EXPECT_EQ(firstInk(page.persistentImage()), QPoint(-1, -1));
    EXPECT_FALSE(exists("CHARSTAT.TXT")) << "nothing is reported while the report is not written";
}

TEST_F(PrintLine, TheReportGetsEveryLineAndKeepsEarlierReports) {
    vb::PictureBox& page = frmPage->picPage;
    // The second round must append to the file of the first, not replace it.
    for (int report = 0; report < 2; ++report) {
        gbWritingStats = -1;
        kelPrintLine(page, 1, 0, "Aldric", kPrintBold);
        kelPrintLine(page, 2, 0, "Strength", kPrintPlain);
        // Column -1 hides the line on the page but not from the report.
        kelPrintLine(page, 2, -1, "(hidden line)", kPrintItalic);
        gbWritingStats = 0;
        kelPrintLine(page, 3, 0, "after the report", kPrintPlain);
    }
    // Only -1 means the report is being written.
    gbWritingStats = 1;
    kelPrintLine(page, 1, 0, "not a report", kPrintBold);
    gbWritingStats = 0;
    // The bold line of row 1 stands at the margin and the two lines of row 2 follow a tab. The
    // lines printed with the flag at 0 or 1 are absent.
    const std::string one = "Aldric\r\n\tStrength\r\n\t(hidden line)\r\n";
    EXPECT_EQ(readFile("CHARSTAT.TXT"), one + one);
}

}  // namespace
}  // namespace keldar
