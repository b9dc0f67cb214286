// The file-backed registry store: keys and values persist, match without letter case, survive a
// damaged file without a crash, and are written atomically.
#include <gtest/gtest.h>

#include "platform/win32/registry.h"
#include "tests/support/game_folder.h"

using namespace win32;

namespace {

// Each test works in the game folder of its fixture, where the store keeps one file per root key
// under registry.
class RegistryStore : public keldar::test::GameFolderTest {};

TEST_F(RegistryStore, ValuesPersistAcrossReloads) {
    HKEY key = 0;
    // Opening a key does not create it: the path is still unknown here, and only RegCreateKeyEx
    // below makes it.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Harrowgate\\Keldar II", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Harrowgate\\Keldar II", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Pro", REG_SZ, "Courier New"), ERROR_SUCCESS);
    // The bytes are the number 0x128 with the lowest byte first, which the file shows as
    // dword:00000128. The length 4 must be given, since a plain literal would end at the first
    // zero byte.
    EXPECT_EQ(RegSetValueEx(key, "MusicVolume", REG_DWORD, std::string("\x28\x01\x00\x00", 4)), ERROR_SUCCESS);
    // A quote, a backslash, a control byte and a byte above 127 in one value: each could break a
    // quoted line of text if it were written as it is.
    EXPECT_EQ(RegSetValueEx(key, "Odd", REG_SZ, std::string("a\"b\\c\x01\xE9", 7)), ERROR_SUCCESS);
    RegCloseKey(key);

    // From here the answers have to come from the file and not from what the calls above left in
    // memory.
    registry::reload();
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\HARROWGATE\\keldar ii", 0, KEY_READ, &key), ERROR_SUCCESS);
    int type = 0;
    std::string data;
    EXPECT_EQ(RegQueryValueEx(key, "pro", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(data, "Courier New");
    EXPECT_EQ(RegQueryValueEx(key, "MusicVolume", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(data, std::string("\x28\x01\x00\x00", 4));
    EXPECT_EQ(RegQueryValueEx(key, "Odd", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, std::string("a\"b\\c\x01\xE9", 7));
    long maxLen = 0;
    RegQueryInfoKey(key, &maxLen);
    // The length of the longest value data, here the 11 characters of "Courier New" against 4 and
    // 7 for the other two.
    EXPECT_EQ(maxLen, 11);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", &type, &data), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    // Creating the key made the keys on its way, and a key opens below an open parent.
    HKEY parent = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Harrowgate", 0, KEY_READ, &parent), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(parent, "Keldar II", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "Pro", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, "Courier New");
    RegCloseKey(key);
    RegCloseKey(parent);
    // The file is meant to be read by people.
    EXPECT_NE(readFile("registry/HKEY_LOCAL_MACHINE.ini").find("\"Pro\"=sz:\"Courier New\""), std::string::npos);
    EXPECT_NE(readFile("registry/HKEY_LOCAL_MACHINE.ini").find("\"MusicVolume\"=dword:00000128"), std::string::npos);
}

TEST_F(RegistryStore, ADamagedFileReadsAsEmptyAndIsReported) {
    // The section line is well formed and only the line after it is not. The key is still not
    // found below, because one bad line discards the whole file and not just itself.
    writeFile("registry/HKEY_LOCAL_MACHINE.ini", "[SOFTWARE\\X]\ngarbage line\n");
    registry::reload();
    std::string warned;
    // The sink holds a reference to the local string, so it is removed at the end of the test,
    // before that string is gone.
    registry::setWarningSink([&](const std::string& t) { warned = t; });
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(warned.find("damaged"), std::string::npos);
    // The unreadable content is kept under another name, so the write that follows does not
    // destroy it.
    EXPECT_TRUE(exists("registry/HKEY_LOCAL_MACHINE.ini.corrupt"));
    // Writing afterwards starts a sound file.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "A", REG_SZ, "1"), ERROR_SUCCESS);
    registry::reload();
    int type;
    std::string data;
    // The handle was opened before the reload and still works after it, so it finds its key again
    // in the newly read file.
    EXPECT_EQ(RegQueryValueEx(key, "A", &type, &data), ERROR_SUCCESS);
    registry::setWarningSink(nullptr);
}

TEST_F(RegistryStore, DeletingKeysAndValues) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "KeldarGraphicServer32.Interface\\CLSID", &key), ERROR_SUCCESS);
    RegSetValueEx(key, "", REG_SZ, "{1}");
    EXPECT_EQ(RegDeleteValue(key, ""), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, ""), ERROR_FILE_NOT_FOUND);
    // Deleting the key takes its CLSID subkey with it, although a handle to that subkey is still
    // open.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "KeldarGraphicServer32.Interface"), ERROR_SUCCESS);
    HKEY again = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "KeldarGraphicServer32.Interface\\CLSID", 0, KEY_READ, &again),
              ERROR_FILE_NOT_FOUND);
    // Writing through the handle of a deleted key fails and does not bring the key back. The
    // handle itself stays valid until it is closed, so the first close succeeds and only the
    // second reports an invalid handle.
    EXPECT_EQ(RegSetValueEx(key, "x", REG_SZ, "y"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

}  // namespace
