#pragma once
// The language's Printer object over QPrinter. Where the output goes is decided when a document
// starts:
//   - the environment variable KELDAR_PRINTER_PDF names a PDF file: the document is written there
//     (tests always set it);
//   - else the system's default printer, when one is configured;
//   - else a PDF file "Keldar II printout.pdf" in the user's documents folder.
// A document starts with the first output (Print, or drawing on hDC) and is finished by EndDoc.
// Positions and sizes are in the ScaleMode's unit: twips (1, the default) or printer pixels (3).
#include <QFont>

#include <memory>
#include <string>

#include "platform/vb/types.h"
#include "platform/win32/surface.h"

namespace vb {

class PrinterObject {
public:
    PrinterObject();
    ~PrinterObject();
    PrinterObject(const PrinterObject&) = delete;
    PrinterObject& operator=(const PrinterObject&) = delete;

    // 1 twips, 3 pixels; other scale modes are not handled.
    Integer ScaleMode() const { return scaleMode_; }
    void setScaleMode(Integer mode);
    // The printable area of the page in the scale mode's unit.
    Single ScaleWidth() const;
    Single ScaleHeight() const;
    Single CurrentX() const;
    Single CurrentY() const;
    void setCurrentX(Single x);
    void setCurrentY(Single y);

    // The device context of the page: drawing on it goes into the current document.
    win32::HDC hDC();
    // Prints text at (CurrentX, CurrentY) in the printer's font; with newline the position moves
    // to the start of the next line, without it to the end of the text. An empty line starts the
    // document.
    void Print(const std::string& text = std::string(), bool newline = true);
    void NewPage();
    void EndDoc();

    QFont Font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    void setFontName(const std::string& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);

    // The file the next document is written to, or empty when it goes to a real printer.
    static std::string outputFile();

    class Page;

private:
    double toUnits(double pixels) const;
    double toPixels(double units) const;

    std::unique_ptr<Page> page_;
    win32::HDC dc_ = 0;
    Integer scaleMode_ = 1;
    double x_ = 0;  // printer pixels
    double y_ = 0;
    QFont font_;
};

// The one Printer of the program.
PrinterObject& Printer();

}  // namespace vb
