// The pictures the build draws for the graphic server: numbers, sizes, colour tables, and the
// parts of the view and automap sheets that the game cuts out and lays over each other.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <set>
#include <vector>

namespace {

// Loads PNG files from the art folder beside the game folder and checks them by number, size,
// palette and pixels. The kCatalogue table drives two tests: one opens the picture behind each
// number, the other compares the folder's file names with it, so a new picture must be entered
// there or in that test's own list. The later tests cut known rectangles out of single sheets and
// examine their pixels.
QString artDir() { return QString(KELDAR_TEST_GAME_DIR) + "/../art/"; }

QImage load(const QString& name) { return QImage(artDir() + name); }

// The values index the tables array in the first test, so their order must match the pictures
// loaded there: 2000, 901, 903.
enum Group { Shared, Second, Third };
// Both ends are inclusive: {2001, 2002, ...} stands for two pictures, and a single one repeats its
// number.
struct Range {
    int first, last, width, height;
    Group group;
};
const Range kCatalogue[] = {
    {1, 24, 230, 230, Shared},    {100, 100, 2500, 400, Shared},  {102, 102, 270, 45, Shared},
    {103, 103, 400, 158, Shared}, {104, 104, 100, 40, Shared},    {105, 105, 100, 36, Shared},
    {106, 106, 100, 100, Shared}, {107, 107, 200, 200, Shared},   {108, 108, 465, 15, Shared},
    {109, 109, 100, 100, Shared}, {110, 110, 400, 158, Shared},   {111, 111, 100, 40, Shared},
    {500, 597, 150, 150, Shared}, {900, 900, 372, 222, Shared},   {901, 901, 433, 271, Second},
    {902, 902, 387, 255, Second}, {903, 903, 410, 260, Third},    {904, 904, 474, 267, Third},
    {905, 905, 387, 202, Third},  {906, 906, 372, 222, Third},    {1000, 1078, 50, 50, Shared},
    {1500, 1505, 86, 86, Shared}, {2000, 2000, 100, 100, Shared}, {2001, 2002, 102, 93, Shared},
};

bool isBlack(QRgb c) { return (c & 0xffffff) == 0; }
bool isWhite(QRgb c) { return (c & 0xffffff) == 0xffffff; }

TEST(ArtTest, EveryCatalogueNumberIsAnEightBitPictureOfItsSizeWithItsGroupsColourTable) {
    const QList<QRgb> tables[3] = {load("2000.png").colorTable(), load("901.png").colorTable(),
                                   load("903.png").colorTable()};
    // A picture that failed to load has an empty table; stopping here keeps the comparisons below
    // from running on empty lists.
    for (const auto& t : tables) ASSERT_EQ(t.size(), 256);
    EXPECT_NE(tables[0], tables[1]);
    EXPECT_NE(tables[0], tables[2]);
    EXPECT_NE(tables[1], tables[2]);
    for (const Range& r : kCatalogue)
        for (int n = r.first; n <= r.last; ++n) {
            SCOPED_TRACE(n);
            QImage img = load(QString::number(n) + ".png");
            // ASSERT leaves the whole test at the first unreadable picture, while the EXPECT lines
            // below go on and report each mismatch under its traced number.
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.width(), r.width);
            EXPECT_EQ(img.height(), r.height);
            EXPECT_EQ(img.format(), QImage::Format_Indexed8);
            EXPECT_EQ(img.colorTable(), tables[r.group]);
        }
    // The masks and the OR-ed sprites need exact black and white in the shared table.
    EXPECT_TRUE(tables[0].contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(tables[0].contains(qRgb(255, 255, 255)));
}

TEST(ArtTest, NoPictureOutsideTheCatalogueAndTheTitlePicturesAreThere) {
    // Comparing two sets works both ways: a missing file and a stray one both fail, whatever order
    // the folder lists them in.
    std::set<QString> expected = {"splash.png", "menu.png"};
    for (const Range& r : kCatalogue)
        for (int n = r.first; n <= r.last; ++n) expected.insert(QString::number(n) + ".png");
    for (int n = 10001; n <= 10004; ++n) {
        expected.insert(QString::number(n) + "_32.png");
        expected.insert(QString::number(n) + "_16.png");
    }
    std::set<QString> found;
    for (const QString& f : QDir(artDir()).entryList({"*.png"}, QDir::Files)) found.insert(f);
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(found.count("101.png"));
    QImage splash = load("splash.png"), menu = load("menu.png");
    EXPECT_EQ(splash.size(), QSize(300, 300));
    EXPECT_EQ(menu.size(), QSize(600, 400));
}

TEST(ArtTest, PointerIconsComeInBothSizesWithSixteenColoursAndTransparency) {
    std::vector<QImage> bigOnes;
    for (int n = 10001; n <= 10004; ++n)
        for (int size : {32, 16}) {
            SCOPED_TRACE(QString("%1_%2").arg(n).arg(size).toStdString());
            QImage img = load(QString("%1_%2.png").arg(n).arg(size));
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.size(), QSize(size, size));
            ASSERT_EQ(img.format(), QImage::Format_Indexed8);
            EXPECT_LE(img.colorCount(), 16);
            int clear = 0, opaque = 0;
            // pixel() looks the index up in the colour table, so alpha comes from the palette
            // entry. The floors below use integer division: 32 x 32 needs more than 204 clear and
            // 128 opaque pixels, 16 x 16 more than 51 and 32.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) (qAlpha(img.pixel(x, y)) == 0 ? clear : opaque)++;
            EXPECT_GT(clear, size * size / 5);
            EXPECT_GT(opaque, size * size / 8);
            if (size == 32) bigOnes.push_back(img);
        }
    for (size_t i = 0; i < bigOnes.size(); ++i)
        for (size_t j = i + 1; j < bigOnes.size(); ++j) EXPECT_NE(bigOnes[i], bigOnes[j]) << i << " " << j;
}

// Counts palette indices, not colours, so two entries of equal colour count twice. The image must
// be indexed and contain the rectangle, whose right() and bottom() still lie inside it, hence the
// <= loops.
int distinctIndices(const QImage& img, QRect r) {
    std::set<int> seen;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) seen.insert(img.pixelIndex(x, y));
    return int(seen.size());
}

TEST(ArtTest, WallStripHoldsTwentyFiveHalfViewsWithMirroredRightForms) {
    QImage strip = load("100.png");
    ASSERT_EQ(strip.size(), QSize(2500, 400));
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(n);
        // View n takes columns 100(n - 1) to 100n - 1; rows 200 to 399 hold one form and rows 0 to
        // 199 its mirror image. For n = 2 and x = 0 the loop compares (199, y) with (100, 200 +
        // y).
        const int x0 = 100 * (n - 1);
        EXPECT_GT(distinctIndices(strip, QRect(x0, 200, 100, 200)), 12);
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x)
                differing += strip.pixelIndex(x0 + 99 - x, y) != strip.pixelIndex(x0 + x, 200 + y);
        EXPECT_EQ(differing, 0);
    }
    // Pictures with a near wall differ from the open view in the columns that wall covers.
    QImage open = load("107.png");
    // Column 5 of the first view's lower half is set against the same column of the open view;
    // fewer than half of the 200 rows may match.
    int same = 0;
    for (int y = 0; y < 200; ++y) same += strip.pixel(5, 200 + y) == open.pixel(5, y);
    EXPECT_LT(same, 100);
}

struct Sprite {
    int sheetX, width, height;
};
// Door sprites as the view cuts them from the door sheet and its mask.
const Sprite kDoorSprites[] = {
    {0, 22, 158},  {200, 22, 158}, {22, 10, 106}, {222, 10, 106}, {32, 80, 106},  {112, 20, 56},  {312, 20, 56},
    {132, 14, 56}, {332, 14, 56},  {146, 36, 56}, {346, 36, 56},  {182, 18, 104}, {382, 18, 104},
};

TEST(ArtTest, DoorMasksAreTwoColouredAndCoverEachDoorSprite) {
    QImage doors = load("103.png"), mask = load("110.png");
    ASSERT_EQ(mask.size(), QSize(400, 158));
    std::vector<bool> inSprite(400 * 158, false);
    for (const Sprite& s : kDoorSprites) {
        SCOPED_TRACE(s.sheetX);
        int door = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = s.sheetX; x < s.sheetX + s.width; ++x) {
                inSprite[size_t(y) * 400 + x] = true;
                door += isBlack(mask.pixel(x, y));
            }
        EXPECT_GT(door, s.width * s.height / 3);
    }
    for (int y = 0; y < 158; ++y)
        for (int x = 0; x < 400; ++x) {
            QRgb m = mask.pixel(x, y);
            ASSERT_TRUE(isBlack(m) || isWhite(m)) << x << "," << y;
            // Where the mask is white the sheet must be black, since black adds nothing when the
            // sprite is OR-ed on; a coloured pixel there would tint the background.
            if (isWhite(m)) { ASSERT_TRUE(isBlack(doors.pixel(x, y))) << x << "," << y; }
            // Columns 232 to 311 belong to no sprite, so they must be white from top to bottom, as
            // must the rows below the shorter sprites.
            if (!inSprite[size_t(y) * 400 + x]) { ASSERT_TRUE(isWhite(m)) << x << "," << y; }
        }
}

TEST(ArtTest, AutomapIconsStayInTheirPlaces) {
    QImage strip = load("108.png");
    ASSERT_EQ(strip.size(), QSize(465, 15));
    auto lit = [&](int icon, int x, int y) { return !isBlack(strip.pixel(icon * 15 + x, y)); };
    for (int icon = 0; icon < 31; ++icon) {
        SCOPED_TRACE(icon);
        int count = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) count += lit(icon, x, y);
        EXPECT_GT(count, 3);
    }
    // walls straddle the cell's edge: the east wall is column 7, the north wall row 7, end to end
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(lit(0, 7, i));
        EXPECT_TRUE(lit(1, i, 7));
    }
    // With the loop above this fixes both walls as lines exactly one pixel thick, leaving the rest
    // of the cell black.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            if (x != 7) { EXPECT_FALSE(lit(0, x, y)); }
            if (y != 7) { EXPECT_FALSE(lit(1, x, y)); }
        }
    // the party marker is an 11 x 11 sprite at (2, 2) of icons 27 to 30
    for (int icon = 27; icon <= 30; ++icon)
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                if (x < 2 || y < 2 || x > 12 || y > 12) { EXPECT_FALSE(lit(icon, x, y)) << icon; }
}

// Mean colour step across the wrap-around seam, against the mean step between neighbours.
double seamRatio(const QImage& img, bool horizontal) {
    auto diff = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    const int W = img.width(), H = img.height();
    double seam = 0, inner = 0;
    int n = 0;
    if (horizontal) {
        for (int y = 0; y < H; ++y) {
            seam += diff(img.pixel(W - 1, y), img.pixel(0, y));
            for (int x = 0; x + 1 < W; ++x) inner += diff(img.pixel(x, y), img.pixel(x + 1, y));
        }
        n = W - 1;
        // Both terms are means per pixel pair, so the picture's size cancels out. The added 1
        // avoids division by zero on a flat picture: a seam mean of 12 over an inner mean of 5
        // gives 12 / 6 = 2.
        return (seam / H) / (inner / (double(H) * n) + 1);
    }
    for (int x = 0; x < W; ++x) {
        seam += diff(img.pixel(x, H - 1), img.pixel(x, 0));
        for (int y = 0; y + 1 < H; ++y) inner += diff(img.pixel(x, y), img.pixel(x, y + 1));
    }
    n = H - 1;
    return (seam / W) / (inner / (double(W) * n) + 1);
}

TEST(ArtTest, TilesRepeatWithoutSeams) {
    for (const char* name : {"2000.png", "2001.png", "2002.png", "106.png"}) {
        SCOPED_TRACE(name);
        QImage img = load(name);
        // A single-coloured picture would pass the seam checks with a ratio of 0, so variety is
        // required as well.
        EXPECT_GT(distinctIndices(img, img.rect()), 4);
        EXPECT_LT(seamRatio(img, true), 2.5);
        EXPECT_LT(seamRatio(img, false), 2.5);
    }
    // the floor bands are laid twice side by side
    for (const char* name : {"104.png", "105.png", "111.png"}) {
        SCOPED_TRACE(name);
        QImage band = load(name);
        // 105.png is 36 rows high and the other two are 40, so the checks keep to the rows all
        // three have. Just the left and right edges are tested, because the bands meet side by
        // side.
        EXPECT_GT(distinctIndices(band, QRect(0, 0, 100, 36)), 8);
        EXPECT_LT(seamRatio(band.copy(0, 0, 100, 36), true), 2.5);
    }
}

}  // namespace
