/*
 * Draws one line of text on a character grid and, whether or not anything was drawn, appends it to
 * the statistics report while that is being written.
 */
#include "shell/print_line.h"

#include "charwindows/stats_report.h"
#include "platform/forms/forms.h"
#include "platform/vb/vb.h"
#include "platform/win32/gdi.h"
#include "startup/globals.h"

namespace keldar {

void kelPrintLine(vb::PictureBox& target, vb::Integer row, vb::Integer column, const std::string& text,
                  vb::Integer style) {
    target.setFontBold(false);
    target.setFontItalic(false);
    // The cell comes from the plain font, so bold and italic lines keep the same grid.
    win32::TEXTMETRICA tm{};
    const bool measured = win32::GetTextMetricsA(target.hDC(), &tm) != 0;
    if (style == kPrintBold) target.setFontBold(true);
    else if (style == kPrintItalic) target.setFontItalic(true);

    if (row != 0 && column != -1 && measured) {
        const double cellWidth = static_cast<double>(tm.tmMaxCharWidth) * vb::Screen.TwipsPerPixelX();
        const double cellHeight = static_cast<double>(tm.tmHeight) * vb::Screen.TwipsPerPixelY();
        // Cell sizes are in twips and the box may use another scale, hence the division; at 16
        // pixels a row and 15 twips a pixel, row 3 starts 480 twips down.
        const double unit = target.scaleUnitTwips();
        target.setCurrentX(static_cast<vb::Single>(column * cellWidth / unit));
        target.setCurrentY(static_cast<vb::Single>((row - 1) * cellHeight / unit));
        target.Print(text);
    }

    if (gbWritingStats == -1) {
        const std::string line = target.FontBold() ? text : "\t" + text;
        const int f = vb::FreeFile();
        vb::Open(gsBasePath + "CHARSTAT.TXT", vb::Mode::Append, f);
        try {
            vb::Print(f, line);
        } catch (...) {
            // The file number is released before the error travels on, so that a later line can
            // open the report again.
            vb::Close(f);
            throw;
        }
        vb::Close(f);
    }
}

}  // namespace keldar
