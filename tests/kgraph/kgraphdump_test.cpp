// kgraphdump asks the registered server for its whole catalogue through the automation layer and
// writes it as PNG; an outside tool (ImageMagick's identify) reads the exports back.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/kgraph/server_fixture.h"

using keldar::test::ServerFolderTest;
using keldar::test::ToolRun;

namespace {

struct Expected {
    bool icon;
    int width;
    int height;
};

// The catalogue as the game relies on it: every number, its kind and size.
std::map<int, Expected> catalogue() {
    std::map<int, Expected> c;
    auto range = [&](int first, int last, int w, int h) {
        for (int n = first; n <= last; ++n) c[n] = {false, w, h};
    };
    range(1, 24, 230, 230);
    range(100, 100, 2500, 400);
    range(102, 102, 270, 45);
    range(103, 103, 400, 158);
    range(104, 104, 100, 40);
    range(105, 105, 100, 36);
    range(106, 106, 100, 100);
    range(107, 107, 200, 200);
    range(108, 108, 465, 15);
    range(109, 109, 100, 100);
    range(110, 110, 400, 158);
    range(111, 111, 100, 40);
    range(500, 597, 150, 150);
    range(900, 900, 372, 222);
    range(901, 901, 433, 271);
    range(902, 902, 387, 255);
    range(903, 903, 410, 260);
    range(904, 904, 474, 267);
    range(905, 905, 387, 202);
    range(906, 906, 372, 222);
    range(1000, 1078, 50, 50);
    range(1500, 1505, 86, 86);
    range(2000, 2000, 100, 100);
    range(2001, 2002, 102, 93);
    for (int n = 10001; n <= 10004; ++n) c[n] = {true, 32, 32};
    return c;
}

TEST_F(ServerFolderTest, DumpExportsEveryCatalogueNumberAtItsSizeWithItsPalette) {
    ASSERT_EQ(regsvr32({"/s", library()}).status, 0);
    const std::string tool = keldar::test::buildFolder() + "/tools/kgraphdump/kgraphdump";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    ToolRun dump = run(tool, {path("dump")});
    ASSERT_EQ(dump.status, 0) << dump.output;

    // The listing names each picture once, with the sizes of its images.
    std::map<int, std::string> listed;
    std::istringstream lines(dump.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream w(line);
        int n = 0;
        std::string kind;
        if (w >> n >> kind && (kind == "bitmap" || kind == "icon")) {
            EXPECT_EQ(listed.count(n), 0u) << n;
            listed[n] = line;
        }
    }
    const auto expected = catalogue();
    EXPECT_EQ(listed.size(), expected.size());
    for (const auto& [n, line] : listed) EXPECT_EQ(expected.count(n), 1u) << "not in the catalogue: " << line;

    std::vector<std::string> files;
    std::map<std::string, std::pair<int, int>> sizeOf;  // file -> size it must have
    for (const auto& [n, e] : expected) {
        SCOPED_TRACE(n);
        ASSERT_EQ(listed.count(n), 1u);
        const std::string& line = listed[n];
        if (e.icon) {
            EXPECT_NE(line.find(" icon "), std::string::npos) << line;
            EXPECT_NE(line.find("32x32 16 colours"), std::string::npos) << line;
            EXPECT_NE(line.find("16x16 16 colours"), std::string::npos) << line;
            for (int s : {32, 16}) {
                std::string f = path("dump/" + std::to_string(n) + "_" + std::to_string(s) + ".png");
                files.push_back(f);
                sizeOf[f] = {s, s};
            }
        } else {
            EXPECT_NE(line.find(std::to_string(e.width) + "x" + std::to_string(e.height) + " 256 colours"),
                      std::string::npos)
                << line;
            std::string f = path("dump/" + std::to_string(n) + ".png");
            files.push_back(f);
            sizeOf[f] = {e.width, e.height};
        }
    }

    // identify reads every export: its size, and an indexed (palette) PNG of 8-bit samples.
    std::vector<std::string> args = {"-format",
                                     "%d/%f %w %h %[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig]\\n"};
    args.insert(args.end(), files.begin(), files.end());
    ToolRun id = run("identify", args);
    ASSERT_EQ(id.status, 0) << id.output;
    std::istringstream rows(id.output);
    int seen = 0;
    for (std::string file; rows >> file;) {
        int w = 0, h = 0, colorType = 0, depth = 0;
        rows >> w >> h >> colorType >> depth;
        SCOPED_TRACE(file);
        ASSERT_EQ(sizeOf.count(file), 1u);
        EXPECT_EQ(w, sizeOf[file].first);
        EXPECT_EQ(h, sizeOf[file].second);
        EXPECT_EQ(colorType, 3);  // palette
        EXPECT_EQ(depth, 8);
        ++seen;
    }
    EXPECT_EQ(seen, static_cast<int>(files.size()));

    // The palettes themselves: 256 colours for bitmaps, 16 for the pointer icons.
    for (const std::string& f : files) {
        QImage img(QString::fromStdString(f));
        bool icon = std::filesystem::path(f).filename().string().find('_') != std::string::npos;
        EXPECT_EQ(img.colorCount(), icon ? 16 : 256) << f;
    }
    EXPECT_NE(readFile("dump/strings.txt").find("1304\t\"Offered is\"\n"), std::string::npos);

    // Each export is the generator's picture of that number, pixel for pixel (when the build has
    // the generator; without it the library holds placeholders).
    const std::string art = keldar::test::buildFolder() + "/art";
    int compared = 0;
    for (const std::string& f : files) {
        const std::string source = art + "/" + std::filesystem::path(f).filename().string();
        if (!std::filesystem::exists(source)) continue;
        QImage want(QString::fromStdString(source)), got(QString::fromStdString(f));
        EXPECT_EQ(got.convertToFormat(QImage::Format_ARGB32), want.convertToFormat(QImage::Format_ARGB32)) << f;
        ++compared;
    }
    EXPECT_TRUE(compared == 0 || compared == static_cast<int>(files.size())) << compared << " of " << files.size();
}

}  // namespace
