/*
 * Copies the automap's picture onto a white form, adds a heading and row and column numbers, and
 * prints the result as one bitmap. Loading the form prepares the page, and the first resize after
 * that prints it and hides the form again. The form's Tag separates the two stages: while it is
 * not empty, resizing prints nothing. The printed picture is a grab of the form itself, so all
 * drawing must be finished before modPrint runs.
 */
#include "shell/frmPrint.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

#include "dungeon/maze_file.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/frmAutoMap.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/screen.h"
#include "platform/win32/gdi.h"
#include "shell/form_helpers.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmPrintForm> frmPrint;

namespace {

using vb::Integer;
using vb::Single;

constexpr Long kWhite = 0x00FFFFFF;

// Form and picture box both keep their drawing, since Form_Load draws the page and modPrint grabs
// it later. The box measures in pixels because BitBlt takes its ScaleWidth and ScaleHeight as
// pixel counts, while the form's own coordinates are twips.
vb::FormDesign printDesign() {
    vb::FormDesign d =
        vb::form("frmPrint", "Printing Maze...", 7000, 7000)
            .back(kWhite)
            .fore(0)
            .keepsDrawing()
            .fixedSingle()
            .noControlBox()
            .withFont("MS Sans Serif", 8.25f, true)
            .controls(
                {vb::pictureBox("picMaze", 390, 285, 6000, 6000).back(kWhite).noBorder().pixels().keepsDrawing()});
    d.minButton = d.maxButton = false;
    return d;
}
const vb::FormDesign kDesign = printDesign();

// Turns pixel distances into the form's twips. At 15 twips per pixel, a 20 pixel offset is 300
// twips.
Single tpx() { return static_cast<Single>(vb::Screen.TwipsPerPixelX()); }
Single tpy() { return static_cast<Single>(vb::Screen.TwipsPerPixelY()); }

}  // namespace

frmPrintForm::frmPrintForm() : vb::Form(kDesign) {}

// The Tag must be set before the size changes below, because each can raise Form_Resize, which
// would print a half-drawn page. It is cleared only when the picture and its numbers are complete.
void frmPrintForm::Form_Load() {
    setTag("NEW");
    setMousePointer(vb::vbHourglass);
    frmAutoMapForm& automap = *frmAutoMap;
    picMaze.setWidth(automap.picMaze.Width());
    picMaze.setHeight(automap.picMaze.Height());
    setWidth(45 * tpx() + picMaze.Width());
    setHeight(90 * tpy() + picMaze.Height());
    CenterForm(*this);
    // SRCINVERT combines source and target by XOR. On the box's white background this gives the
    // negative: black becomes white and white becomes black. The box must therefore be plain white
    // beforehand; a second copy over the first would turn it all white again.
    win32::BitBlt(picMaze.hDC(), 0, 0, static_cast<int>(picMaze.ScaleWidth()), static_cast<int>(picMaze.ScaleHeight()),
                  automap.picMaze.hDC(), 0, 0, win32::SRCINVERT);
    // The automap window stays as the player left it: the copy above holds the whole map whatever
    // the window shows of it.
    modDrawPrintFrame();
    setTag("");
    setMousePointer(vb::vbDefault);
}

void frmPrintForm::modDrawPrintFrame() {
    const Single left = picMaze.Left(), top = picMaze.Top(), bottom = picMaze.Top() + picMaze.Height();
    setFontBold(true);
    setCurrentX(left);
    setCurrentY(top - 15 * tpy());
    Print(kelPrintHeading(frmAutoMap->hsbLevel.Value()));
    setFontBold(false);
    // Rows are numbered upwards from the bottom edge, every second one, at about 14 pixels a row.
    // Row 2 starts 28.1 pixels above the bottom and row 4 starts 56.2 above it.
    for (Integer n = 2; n <= gudtLevelHeader.Rows; n += 2) {
        setCurrentX(left - 20 * tpx());
        setCurrentY(static_cast<Single>(bottom - 14.05 * n * tpy()));
        Print(" " + std::to_string(n));
    }
    // Columns count from the left edge, so the offset uses n - 1: column 2 starts 13.9 pixels in,
    // column 4 at 41.7.
    for (Integer n = 2; n <= gudtLevelHeader.Columns; n += 2) {
        setCurrentX(static_cast<Single>(left + 13.9 * (n - 1) * tpx()));
        setCurrentY(bottom + 2 * tpy());
        Print(" " + std::to_string(n));
    }
}

// Hide leaves the form loaded, unlike Unload.
void frmPrintForm::Form_Resize() {
    if (!Tag().empty()) return;
    modPrint();
    Hide();
}

void frmPrintForm::modPrint() {
    kelTry(
        [&] {
            vb::PrinterObject& printer = vb::Printer();
            printer.setScaleMode(3);
            setMousePointer(vb::vbHourglass);
            printer.Print("");
            // The square stays inside the printable area, right of and below its margins: a square
            // as wide as the page's shorter side, set 50 pixels in, would lose its right edge.
            const Single d = std::min(printer.ScaleWidth() - 50, printer.ScaleHeight() - 100);
            // The picture starts at (50, 100), the same margins that were taken off d. On a page
            // of 2400 by 3200 pixels, d is min(2350, 3100) = 2350, so the right edge falls exactly
            // on 2400. The document is ended only when the picture was drawn.
            if (prnPrintClient(static_cast<Long>(printer.hDC()), 50, 100, static_cast<Long>(printer.ScaleWidth()),
                               static_cast<Long>(printer.ScaleHeight()), *this, d, d))
                printer.EndDoc();
            else
                vb::MsgBox("An error occurred while attempting to print the form.", vb::vbExclamation | vb::vbOKOnly,
                           "Print Error!");
            setMousePointer(vb::vbDefault);
        },
        [&](const vb::Error& e) {
            kelAddMessage("Error '" + e.Description + "' occurred in FRMPRINT:modPrint!");
            // The print ends here, but the pointer does not stay an hourglass.
            setMousePointer(vb::vbDefault);
        });
}

// Str puts a space before a number that is not negative, so "Level" needs none of its own.
std::string kelPrintHeading(vb::Integer level) {
    return std::string("Keldar ") + kelVersionStamp + ", Level" + vb::Str(level);
}

// The result stays false on every early return and becomes true only when StretchBlt reports
// success.
bool prnPrintClient(Long targetDC, Long x, Long y, Long, Long, vb::Form& window, Single width, Single height) {
    bool drawn = false;
    kelGuard("PRINTMOD:prnPrintClient", "!", [&] {
        // One zero dimension sets both to 1, so the other value is dropped too.
        if (width == 0 || height == 0) width = height = 1;
        QWidget* client = window.clientWidget();
        if (targetDC == 0 || client == nullptr) return;
        // The client's own rendering: windows lying over it are not part of it.
        const QImage picture = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (picture.isNull()) return;
        const win32::HBITMAP bitmap = win32::createBitmapFromImage(picture);
        const win32::HDC memory = win32::CreateCompatibleDC(0);
        const win32::HGDIOBJ old = win32::SelectObject(memory, bitmap);
        // COLORONCOLOR drops surplus pixel rows and columns when shrinking instead of merging
        // them.
        win32::SetStretchBltMode(static_cast<win32::HDC>(targetDC), win32::COLORONCOLOR);
        drawn = win32::StretchBlt(static_cast<win32::HDC>(targetDC), static_cast<int>(x), static_cast<int>(y),
                                  static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)), memory,
                                  0, 0, picture.width(), picture.height(), win32::SRCCOPY) != 0;
        // GDI cannot delete a bitmap that is still selected into a device context, so the old one
        // goes back first.
        win32::SelectObject(memory, old);
        win32::DeleteDC(memory);
        win32::DeleteObject(bitmap);
    });
    return drawn;
}

}  // namespace keldar
