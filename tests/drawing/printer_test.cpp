// The Printer object writing into a PDF file, as the automap print uses it.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/forms/printer.h"
#include "platform/vb/error.h"
#include "tests/drawing/drawing_support.h"

namespace {

using namespace win32;

// Each test gets its own temporary folder, but vb::Printer() hands out one object that outlives
// the test, so SetUp and TearDown bring it back to a known state around each case.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("print.pdf").toStdString();
        // The last argument makes setenv replace a value left from before. The first test checks
        // that outputFile() reports this path.
        setenv("KELDAR_PRINTER_PDF", pdf.c_str(), 1);
        // Mode 1 is twips. The scale mode belongs to the shared printer, so a test that switched
        // to pixels would otherwise pass that on to the next one.
        vb::Printer().setScaleMode(1);
    }
    void TearDown() override {
        // A failed ASSERT can leave a document open. It is ended here while the variable is still
        // set and the folder, a member of the fixture, still exists.
        vb::Printer().EndDoc();
        unsetenv("KELDAR_PRINTER_PDF");
    }
    QByteArray output() const {
        // A file that cannot be opened reads as empty, so a test fails on its own check of the
        // contents.
        QFile f(QString::fromStdString(pdf));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int pages(const QByteArray& pdf) {
        // Counts the page objects by their type entry. The page tree node has the type /Pages,
        // which must not count: the word boundary and the lookahead both keep it out. Latin-1
        // turns each byte into one character, so binary data in the file does no harm.
        return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b(?!s)")));
    }
    QTemporaryDir dir;
    std::string pdf;
};

TEST_F(PrinterTest, AMapPrintedAsASquareEndsUpInAPdfFile) {
    vb::PrinterObject& printer = vb::Printer();
    EXPECT_EQ(vb::PrinterObject::outputFile(), pdf);
    // Mode 3 is pixels, so ScaleWidth and ScaleHeight come in the same unit as the coordinates
    // given to StretchDIBits below.
    printer.setScaleMode(3);
    printer.Print("");  // starts the document
    double side = std::min(printer.ScaleWidth(), printer.ScaleHeight());
    ASSERT_GT(side, 1000) << "a page of printer pixels";

    // A small light-on-dark picture as a DIB, drawn d x d from (50, 100).
    drawing_test::MemorySurface map(20, 20, 0xFF000000);
    for (int i = 0; i < 20; ++i) map.set(i, i, 0xFFFFFFFF);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 20;
    info.bmiHeader.biHeight = 20;
    // With one plane this gives 32 bits per pixel, and the buffer for 20 x 20 pixels is then 1600
    // bytes. The header must be complete before dibImageBytes reads it.
    info.bmiHeader.biBitCount = static_cast<WORD>(GetDeviceCaps(map.dc, PLANES) * 32);
    std::vector<std::uint8_t> bits(dibImageBytes(info.bmiHeader));
    // The result is the number of rows copied. Anything but 20 stops the test, as the next call
    // would print an incomplete picture.
    ASSERT_EQ(GetDIBits(map.dc, map.bitmap, 0, 20, bits, &info, DIB_RGB_COLORS), 20);
    int d = static_cast<int>(side);
    EXPECT_NE(StretchDIBits(printer.hDC(), 50, 100, d, d, 0, 0, 20, 20, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    // The document has to be ended before the file is read back and its pages are counted.
    printer.EndDoc();

    QByteArray file = output();
    ASSERT_FALSE(file.isEmpty()) << "no file at " << pdf;
    EXPECT_TRUE(file.startsWith("%PDF-"));
    EXPECT_EQ(pages(file), 1);
}

TEST_F(PrinterTest, PrintMovesDownALineAndNewPageStartsAnother) {
    vb::PrinterObject& printer = vb::Printer();
    printer.setScaleMode(3);
    printer.setCurrentX(120);
    printer.setCurrentY(40);
    printer.Print("Keldar 0.97b", false);
    // The extent is measured on the printer's own DC, because a width in screen pixels would not
    // match the printer's resolution.
    SIZE size;
    GetTextExtentPointA(printer.hDC(), "Keldar 0.97b", 12, &size);
    EXPECT_EQ(printer.CurrentX(), 120 + size.cx) << "without a new line: at the end of the text";
    printer.Print(", Level 2");
    TEXTMETRICA tm;
    GetTextMetricsA(printer.hDC(), &tm);
    EXPECT_EQ(printer.CurrentX(), 0);
    EXPECT_EQ(printer.CurrentY(), 40 + tm.tmHeight);
    EXPECT_GT(tm.tmHeight, 30) << "10 points at the printer's resolution";
    int dpi = GetDeviceCaps(printer.hDC(), LOGPIXELSY);
    // Changing the scale mode leaves the position where it is and only changes the unit it is
    // reported in. An inch has 1440 twips, so 90 pixels at 600 dpi would read as 90 * 1440 / 600 =
    // 216.
    printer.setScaleMode(1);
    EXPECT_NEAR(printer.CurrentY(), (40 + tm.tmHeight) * 1440.0 / dpi, 1e-3) << "twips";
    EXPECT_NEAR(printer.ScaleWidth(), GetDeviceCaps(printer.hDC(), HORZRES) * 1440.0 / dpi, 1e-2);
    printer.NewPage();
    EXPECT_EQ(printer.CurrentY(), 0);
    printer.Print("second page");
    printer.EndDoc();
    EXPECT_EQ(pages(output()), 2);
}

TEST_F(PrinterTest, AnOutputThatCannotBeWrittenIsAPrinterError) {
    std::string bad = dir.filePath("no such folder/print.pdf").toStdString();
    setenv("KELDAR_PRINTER_PDF", bad.c_str(), 1);
    try {
        // Printing even an empty string starts the document, so the missing folder shows up here
        // and not at EndDoc.
        vb::Printer().Print("");
        ADD_FAILURE() << "printed into a missing folder";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number, 482);
        EXPECT_EQ(e.Description, "Printer error");
    }
    // The next document, with a good setting, prints.
    setenv("KELDAR_PRINTER_PDF", pdf.c_str(), 1);
    // The failed start must not leave the shared printer stuck in a broken document.
    vb::Printer().Print("");
    vb::Printer().EndDoc();
    EXPECT_TRUE(output().startsWith("%PDF-"));
}

TEST_F(PrinterTest, WhatAPrinterCannotDoIsRefused) {
    vb::PrinterObject& printer = vb::Printer();
    EXPECT_THROW(printer.setScaleMode(5), vb::Error) << "inches";
    drawing_test::MemorySurface src(4, 4);
    // XOR needs the pixels already on the destination, and the next check shows that a page cannot
    // be read back.
    EXPECT_THROW(BitBlt(printer.hDC(), 0, 0, 4, 4, src.dc, 0, 0, SRCINVERT), vb::Error);
    EXPECT_THROW(BitBlt(src.dc, 0, 0, 4, 4, printer.hDC(), 0, 0, SRCCOPY), vb::Error) << "reading the page";
    // The printer's DC has no Surface behind it, so a caller of surfaceOf must be ready for null
    // even with a DC that works.
    EXPECT_EQ(surfaceOf(printer.hDC()), nullptr);
}

}  // namespace
