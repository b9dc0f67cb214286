/*
 * Drives printing through one shared printer object: text goes out by GDI-style calls on a device
 * context whose page is backed by a QPainter on a QPrinter. A document has no explicit start; the
 * first Print or NewPage opens it, and EndDoc, or destroying the page, closes it. The print
 * position is held in device pixels and converted to the current scale mode only when read or set.
 */
#include "platform/forms/printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cstdlib>

#include "platform/vb/error.h"
#include "platform/win32/gdi.h"

namespace vb {

namespace {

constexpr int kTwips = 1;
constexpr int kPixels = 3;
constexpr int kPdfDpi = 300;
constexpr int kErrPrinter = 482;

}  // namespace

// The page the printer's DC draws on. The QPrinter is set up anew for every document, so a
// change of the output setting between documents is honoured.
class PrinterObject::Page : public win32::PrinterPage {
public:
    explicit Page(const PrinterObject& owner) : owner_(owner) {}
    ~Page() override { finish(); }

    // Starts a document on demand. Configuration happens only while the painter is inactive,
    // because replacing the QPrinter under an active painter would destroy the device it draws on.
    QPainter& painter() override {
        if (!painter_.isActive()) {
            configure();
            if (!painter_.begin(printer_.get())) vb::raise(kErrPrinter, "Printer error");
        }
        return painter_;
    }
    QSize pixelSize() const override {
        ensurePrinter();
        return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
    }
    int dotsPerInch() const override {
        ensurePrinter();
        return printer_->resolution();
    }
    QFont font() const override { return owner_.font_; }

    bool started() const { return painter_.isActive(); }
    // The painter is activated first because QPrinter can only break pages while painting. Called
    // before anything is printed, this opens the document and leaves its first page blank.
    void newPage() {
        painter();
        printer_->newPage();
    }
    void finish() {
        if (painter_.isActive()) painter_.end();
    }

private:
    void ensurePrinter() const {
        if (!printer_) configure();
    }
    void configure() const {
        std::string pdf = PrinterObject::outputFile();
        if (pdf.empty()) {
            printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        } else {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setResolution(kPdfDpi);
            printer_->setOutputFileName(QString::fromStdString(pdf));
        }
        printer_->setDocName(QStringLiteral("Keldar II"));
    }

    const PrinterObject& owner_;
    // Mutable because the const size and resolution queries create the printer when they come
    // before the first document.
    mutable std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
};

// The page keeps only a reference to this object, so passing it before the font is set up is
// harmless; the font is read on request.
PrinterObject::PrinterObject() : page_(std::make_unique<Page>(*this)) {
    font_ = QFont(QStringLiteral("Liberation Sans"));
    font_.setPointSizeF(10);
}

PrinterObject::~PrinterObject() {
    // The device context draws on the page, so it is deleted here, before the page member is
    // destroyed.
    if (dc_ != 0) win32::DeleteDC(dc_);
}

// Picks the destination: a non-empty environment setting wins, then an empty result selects the
// default printer, and without one a PDF goes to the documents folder or, failing that, the home
// folder.
std::string PrinterObject::outputFile() {
    if (const char* pdf = std::getenv("KELDAR_PRINTER_PDF"); pdf != nullptr && *pdf != '\0') return pdf;
    if (!QPrinterInfo::defaultPrinter().isNull()) return {};
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Keldar II printout.pdf")).toStdString();
}

void PrinterObject::setScaleMode(Integer mode) {
    if (mode != kTwips && mode != kPixels) vb::notHandled("Printer.ScaleMode " + std::to_string(mode));
    scaleMode_ = mode;
}

// A twip is 1/1440 inch, so at 300 dots per inch 150 pixels give 150 * 1440 / 300 = 720 twips.
double PrinterObject::toUnits(double pixels) const {
    return scaleMode_ == kPixels ? pixels : pixels * 1440.0 / page_->dotsPerInch();
}

double PrinterObject::toPixels(double units) const {
    return scaleMode_ == kPixels ? units : units * page_->dotsPerInch() / 1440.0;
}

Single PrinterObject::ScaleWidth() const { return static_cast<Single>(toUnits(page_->pixelSize().width())); }
Single PrinterObject::ScaleHeight() const { return static_cast<Single>(toUnits(page_->pixelSize().height())); }
Single PrinterObject::CurrentX() const { return static_cast<Single>(toUnits(x_)); }
Single PrinterObject::CurrentY() const { return static_cast<Single>(toUnits(y_)); }
void PrinterObject::setCurrentX(Single x) { x_ = toPixels(x); }
void PrinterObject::setCurrentY(Single y) { y_ = toPixels(y); }

win32::HDC PrinterObject::hDC() {
    // A handle that reports no colour planes is treated as no longer usable and is replaced, with
    // the background mode set again.
    if (dc_ == 0 || win32::GetDeviceCaps(dc_, win32::PLANES) == 0) {
        dc_ = win32::createPrinterDC(page_.get());
        // The language prints text on a transparent background.
        win32::SetBkMode(dc_, win32::TRANSPARENT);
    }
    return dc_;
}

void PrinterObject::Print(const std::string& text, bool newline) {
    win32::HDC dc = hDC();
    page_->painter();  // starts the document, even for an empty line
    // Rounds to the nearest pixel for drawing, so 10.6 draws at 11, while the stored position
    // keeps its fraction.
    int x = static_cast<int>(x_ + 0.5);
    int y = static_cast<int>(y_ + 0.5);
    int count = static_cast<int>(text.size());
    if (count > 0) win32::TextOutA(dc, x, y, text, count);
    if (newline) {
        win32::TEXTMETRICA tm;
        win32::GetTextMetricsA(dc, &tm);
        x_ = 0;
        y_ += tm.tmHeight;
    } else {
        win32::SIZE size;
        win32::GetTextExtentPointA(dc, text, count, &size);
        x_ += size.cx;
    }
}

void PrinterObject::NewPage() {
    page_->newPage();
    x_ = 0;
    y_ = 0;
}

void PrinterObject::EndDoc() {
    page_->finish();
    x_ = 0;
    y_ = 0;
}

void PrinterObject::setFontName(const std::string& name) { font_.setFamily(QString::fromStdString(name)); }
void PrinterObject::setFontSize(double points) { font_.setPointSizeF(points); }
void PrinterObject::setFontBold(bool bold) { font_.setBold(bold); }
void PrinterObject::setFontItalic(bool italic) { font_.setItalic(italic); }

namespace {
PrinterObject* thePrinter = nullptr;
// A document still open when the program ends is finished while Qt is still there.
void finishPrinter() {
    delete thePrinter;
    // Cleared so that a later call creates a new object instead of using the deleted one.
    thePrinter = nullptr;
}
}  // namespace

PrinterObject& Printer() {
    if (thePrinter == nullptr) {
        thePrinter = new PrinterObject;
        qAddPostRoutine(finishPrinter);
    }
    return *thePrinter;
}

}  // namespace vb
