// The pictures built into the program are the art generator's, pixel for pixel, and the icon keeps
// its transparent corners.
#include <gtest/gtest.h>

#include <QImage>

#include "shell/program_picture.h"
#include "startup/windows/frmWelcome.h"

namespace {

// Compares the pictures compiled into the program with the PNG files in the art folder, bringing
// both sides to RGB32 so that equality is about pixels, not storage format, and checks the icon's
// transparency.
QImage art(const char* name) {
    return QImage(QString(KELDAR_TEST_GAME_DIR) + "/../art/" + name).convertToFormat(QImage::Format_RGB32);
}

TEST(ProgramPicturesTest, TheSplashAndTheMenuPictureAreTheArtAsDrawn) {
    struct Case {
        const char* file;
        QImage built;
    };
    for (const Case& c : {Case{"splash.png", keldar::kelSplashPicture()}, Case{"menu.png", keldar::kelMenuPicture()}}) {
        SCOPED_TRACE(c.file);
        QImage drawn = art(c.file);
        // Converting an unreadable file's null image gives another null image, so a missing file
        // is caught here.
        ASSERT_FALSE(drawn.isNull());
        ASSERT_EQ(c.built.size(), drawn.size());
        EXPECT_EQ(c.built.convertToFormat(QImage::Format_RGB32), drawn);
    }
}

TEST(ProgramPicturesTest, TheIconIsAShieldOnATransparentGround) {
    QImage icon = keldar::kelProgramIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // Without an alpha channel each pixel would read as opaque.
    ASSERT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(16, 12)), 255);
}

}  // namespace
