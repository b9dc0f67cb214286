// Settings under the game's key: flags on a capital T, volumes through hexadecimal digits, the
// text clean-up of regGetValue and the 16-bit rule of regSetValue.
#include <gtest/gtest.h>

#include "platform/win32/registry.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "tests/support/rules/folder_test.h"

using namespace keldar;

namespace {

const char* kKey = "SOFTWARE\\Harrowgate\\Keldar II";

class Settings : public test::FolderTest {
protected:
    void SetUp() override {
        test::FolderTest::SetUp();
        gbNoMusic = gbNoFX = gbNoResize = gbSoundCanvas = gbMIDIVolume = false;
        giMusicVolume = giFXVolume = 0;
        giMIDICaps = 0;
    }
    void setText(const char* name, const std::string& v) {
        ASSERT_TRUE(regSetValue(win32::HKEY_LOCAL_MACHINE, kKey, name, REG_SZ, v));
    }
    void setNumber(const char* name, const std::string& hexDigits) {
        ASSERT_TRUE(regSetValue(win32::HKEY_LOCAL_MACHINE, kKey, name, REG_DWORD, hexDigits));
    }
    std::string get(const char* name) { return regGetValue(win32::HKEY_LOCAL_MACHINE, kKey, name, REG_SZ); }
};

TEST_F(Settings, AFreshStoreGivesEveryDefault) {
    kelReadRegistry();
    EXPECT_EQ(gsRegKey, kKey);
    EXPECT_FALSE(gbNoMusic);
    EXPECT_EQ(giMusicVolume, 128);
    EXPECT_EQ(giFXVolume, 128);
    EXPECT_EQ(giMIDICaps, 16);
    EXPECT_EQ(gsBasePath, folder() + "\\");
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(Settings, FlagsAreOnWhenTheTextHoldsACapitalT) {
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"True", true}, {"TRUE", true}, {"xTx", true}, {"true", false}, {"False", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gbNoResize = false;
        setText("NoResize", c.text);
        kelReadRegistry();
        EXPECT_EQ(gbNoResize, c.on);
    }
    // Reading can only turn a flag on: the switch's "/NOFX" survives a stored "False".
    gbNoFX = true;
    setText("NoFX", "False");
    kelReadRegistry();
    EXPECT_TRUE(gbNoFX);
}

TEST_F(Settings, VolumesComeBackAsWritten) {
    struct Case {
        const char* stored;  // what the options window writes: the decimal digits
        bool musicOff;
        int volume;
    } cases[] = {{"128", false, 128}, {"256", false, 256}, {"0", false, 128}, {"0", true, 0},
                 {"300", false, 128}, {"1", false, 1},     {"64", true, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        gbNoMusic = c.musicOff;
        setNumber("MusicVolume", c.stored);
        kelReadRegistry();
        EXPECT_EQ(giMusicVolume, c.volume);
    }
    // 128 is stored as the number whose hexadecimal digits read 128.
    win32::HKEY k = 0;
    ASSERT_EQ(win32::RegOpenKeyEx(win32::HKEY_LOCAL_MACHINE, kKey, 0, win32::KEY_READ, &k), win32::ERROR_SUCCESS);
    setNumber("FXVolume", "128");
    int type = 0;
    std::string data;
    win32::RegQueryValueEx(k, "FXVolume", &type, &data);
    EXPECT_EQ(type, win32::REG_DWORD);
    EXPECT_EQ(data, std::string("\x28\x01\x00\x00", 4));  // 296
    win32::RegCloseKey(k);
}

TEST_F(Settings, NumbersAreReadFromHexadecimalDigits) {
    struct Case {
        const char* written;
        const char* readBack;
    } cases[] = {{"FFFF", "FFFF"},  // four digits are unsigned 16-bit: 65535, not -1
                 {"&HFFFF", "FFFF"},
                 {"&H1234567", "123456"},  // a written prefix leaves room for six digits
                 {"&h12", "0"},            // only "&H" is a prefix: "&H&h12" holds no digit
                 {"12.5", "12"},           // reading stops at the first non-digit
                 {"  9  ", "9"},
                 {"FFFFFFFF", "FFFFFFFF"},   // eight digits are a 32-bit number: -1
                 {"123456789", "12345678"},  // only the first eight characters count
                 {"", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        setNumber("ProSize", c.written);
        EXPECT_EQ(get("ProSize"), c.readBack);
    }
}

TEST_F(Settings, TextValuesLoseTrailingBlanksAndWhatFollowsANul) {
    setText("Pro", std::string("Courier New\0   ", 15));
    EXPECT_EQ(get("Pro"), "Courier New");
    setText("NonPro", std::string("Arial\0junk", 10));
    EXPECT_EQ(get("NonPro"), "Arial");
    setText("ProSize", "9.75");
    EXPECT_EQ(get("ProSize"), "9.75");
    EXPECT_EQ(get("Missing"), "");
    EXPECT_EQ(regGetValue(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", "Pro", REG_SZ), "");
}

TEST_F(Settings, MidiCapsAndStoredTextNumbers) {
    setText("MIDICaps", "4");
    kelReadRegistry();
    EXPECT_EQ(giMIDICaps, 4);
    setText("MIDICaps", "");
    kelReadRegistry();
    EXPECT_EQ(giMIDICaps, 16);
}

}  // namespace
