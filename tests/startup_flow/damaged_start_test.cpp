// A world the built program made, started again with one file damaged by a few bytes: each
// damaged file gives its message and the start ends or goes on as the file demands, nothing
// crashes, and no other file of the world is changed by a byte.
#include <gtest/gtest.h>

#include <functional>

#include "platform/win32/registry.h"
#include "startup/registry_settings.h"
#include "tests/startup_flow/program_fixture.h"

namespace keldar {
namespace {

using test::Program;
namespace fs = std::filesystem;

class DamagedStart : public Program {
protected:
    std::map<std::string, std::string> dataFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(path("DATA")))
            if (e.is_regular_file()) files[e.path().filename().string()] = readFile("DATA/" + e.path().filename().string());
        return files;
    }
    // The font default the loader's last steps write back: present again when the loader ran to
    // its end.
    bool loaderRanToItsEnd() {
        win32::registry::reload();
        return !regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Pro", REG_SZ).empty();
    }
    void forgetFontDefault() {
        win32::HKEY key = 0;
        ASSERT_EQ(win32::RegOpenKeyEx(win32::HKEY_LOCAL_MACHINE, gsRegKey, 0, win32::KEY_ALL_ACCESS, &key),
                  win32::ERROR_SUCCESS);
        win32::RegDeleteValue(key, "Pro");
        win32::RegCloseKey(key);
    }
};

std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST_F(DamagedStart, EachDamagedFileGivesItsMessageAndTouchesNoOtherFile) {
    ASSERT_EQ(run(), 0);  // the first start makes the world
    const std::map<std::string, std::string> world = dataFiles();
    const std::string data = folder() + "\\DATA\\";
    const std::string hint = "\rThe game reads its files from the program's folder and its settings from " +
                             path("registry") + "/HKEY_LOCAL_MACHINE.ini.";
    auto fatal = [&](const char* file, bool withHint = false) {
        return "Error reading " + data + file + "!" + (withHint ? hint : "");
    };
    auto library = [&](const std::string& damaged) {
        auto word = [&](std::size_t at) {
            return std::to_string(static_cast<Integer>(static_cast<unsigned char>(damaged[at]) |
                                                       static_cast<unsigned char>(damaged[at + 1]) << 8));
        };
        return "Error 'Invalid file format (" + data + "KDATA13.KEL holds " + word(0) + " monster and " + word(2) +
               " item slots in " + std::to_string(damaged.size()) + " bytes)' occurred in MAINMOD:kelUpdateLibraryFile!";
    };
    const std::string graphicServer = "There is an error accessing the Keldar Graphic OLE Server...  Aborting Program.";
    const std::size_t serverSize = world.at("KGRAPH32.DLL").size();
    // The item count one lower than the entries the file holds.
    const std::string items = world.at("KDATA3.KEL");
    const int fewer = (static_cast<unsigned char>(items[9]) | static_cast<unsigned char>(items[10]) << 8) - 1;

    struct Case {
        const char* what;
        const char* file;
        std::size_t offset;  // where the bytes go; a file is cut to the offset when bytes is empty
        std::string bytes;
        std::function<std::string(const std::string&)> message;  // of the damaged file; "" for none
        int icon;
        bool goesOn;              // the loader runs to its end
        bool damagedFileStays;    // the damaged file itself is left as it is
    };
    const Case cases[] = {
        {"an item stamp of 32767 characters", "KDATA3.KEL", 0, bytesOf({0xFF, 0x7F}),
         [&](const std::string&) { return fatal("KDATA3.KEL", true); }, 64, false, true},
        {"an item count of -1", "KDATA3.KEL", 9, bytesOf({0xFF, 0xFF}),
         [&](const std::string&) { return fatal("KDATA3.KEL", true); }, 64, false, true},
        {"an item count lower than its entries", "KDATA3.KEL", 9, bytesOf({fewer & 0xFF, fewer >> 8}),
         [&](const std::string&) { return fatal("KDATA3.KEL", true); }, 64, false, true},
        {"an unprintable item stamp", "KDATA3.KEL", 2, bytesOf({0x01}),
         [&](const std::string&) { return fatal("KDATA3.KEL", true); }, 64, false, true},
        {"a monster count of -1", "KDATA5.KEL", 9, bytesOf({0xFF, 0xFF}),
         [&](const std::string&) { return fatal("KDATA5.KEL"); }, 64, false, true},
        {"a store count of -1", "KDATA6.KEL", 32, bytesOf({0xFF, 0xFF}),
         [&](const std::string&) { return fatal("KDATA6.KEL"); }, 64, false, true},
        {"a store stamp of 32767 characters", "KDATA6.KEL", 0, bytesOf({0xFF, 0x7F}),
         [&](const std::string&) { return fatal("KDATA6.KEL"); }, 64, false, true},
        {"a companion store count of -1", "KDATA15.KEL", 32, bytesOf({0xFF, 0xFF}),
         [&](const std::string&) { return fatal("KDATA15.KEL"); }, 64, false, true},
        {"a character file stamp of 32767 characters", "KDATA4.KEL", 0, bytesOf({0xFF, 0x7F}),
         [&](const std::string&) { return fatal("KDATA4.KEL"); }, 64, false, true},
        {"32767 monster slots in the library", "KDATA13.KEL", 0, bytesOf({0xFF, 0x7F}), library, 48, true, true},
        {"-1 monster and item slots in the library", "KDATA13.KEL", 0, bytesOf({0xFF, 0xFF, 0xFF, 0xFF}), library, 48,
         true, true},
        {"-1 item slots in the library", "KDATA13.KEL", 2, bytesOf({0xFF, 0xFF}), library, 48, true, true},
        {"a sound count of -1", "KDATA29.KEL", 7, bytesOf({0xFF, 0xFF}),
         [&](const std::string&) { return fatal("KDATA29.KEL"); }, 48, true, true},
        {"an empty news file", "KDATA24.KEL", 0, "", nullptr, 0, true, false},
        {"the graphic server cut short", "KGRAPH32.DLL", serverSize - 300, "",
         [&](const std::string&) { return graphicServer; }, 48, true, true},
        {"a byte of the graphic server changed", "KGRAPH32.DLL", 4000, bytesOf({0x90}),
         [&](const std::string&) { return graphicServer; }, 48, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        for (const auto& [name, bytes] : world) writeFile("DATA/" + name, bytes);
        std::string damaged = world.at(c.file);
        if (c.bytes.empty()) damaged.resize(c.offset);
        else damaged.replace(c.offset, c.bytes.size(), c.bytes);
        writeFile(std::string("DATA/") + c.file, damaged);
        forgetFontDefault();

        ASSERT_EQ(run(), 0) << "the program crashed or failed";
        std::string shown;
        for (const test::Box& b : boxes) shown += b.title + ": " + b.text + "\n";
        if (c.message) {
            ASSERT_EQ(boxes.size(), 1u) << shown;
            EXPECT_EQ(boxes[0].text, c.message(damaged));
            EXPECT_EQ(boxes[0].buttons, c.icon);
        } else {
            EXPECT_TRUE(boxes.empty()) << shown;
        }
        EXPECT_EQ(loaderRanToItsEnd(), c.goesOn);
        const std::map<std::string, std::string> now = dataFiles();
        for (const auto& [name, bytes] : world) {
            if (name == c.file) continue;
            ASSERT_TRUE(now.count(name)) << name;
            EXPECT_TRUE(now.at(name) == bytes) << name << " changed";
        }
        EXPECT_EQ(now.size(), world.size());
        if (c.damagedFileStays) EXPECT_TRUE(now.at(c.file) == damaged) << c.file << " was written";
        else EXPECT_GE(now.at(c.file).size(), 2u);  // made again
    }
}

}  // namespace
}  // namespace keldar
