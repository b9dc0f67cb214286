// The graphic server through the real automation path: registered by REGSVR32 into the test's
// registry store, created by programmatic identifier, called late-bound by method name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "platform/com/library_seal.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "tests/kgraph/server_fixture.h"

using com::Variant;
using keldar::test::ServerFolderTest;

namespace {

// Fixture for the tests that need a live server from the first line. Tests on plain
// ServerFolderTest register the library themselves, because registration is what they examine.
class GraphicServer : public ServerFolderTest {
protected:
    void SetUp() override {
        ServerFolderTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so control still
        // comes back here. Without this check registration would be tried with the library or
        // REGSVR32 absent, and the failures after it would hide the cause.
        if (!HasFatalFailure()) server = registeredServer();
    }
};

// Runs the body and turns a raised vb::Error into its number; 0 means that it ran to its end.
// Exceptions of other types pass through and fail the test.
int errorNumberOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) { return e.Number; }
    return 0;
}

TEST_F(ServerFolderTest, RegistrationEntersTheClassAndUnregistrationRemovesIt) {
    // Creation has to fail first: this shows that the store starts without the class, so the
    // success further down is the work of REGSVR32.
    EXPECT_EQ(errorNumberOf([] { com::CreateObject("KeldarGraphicServer32.Interface"); }), vb::errCantCreateObject);

    keldar::test::ToolRun r = regsvr32({"/s", library()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");  // silent
    // The class identifier is read back from the store, not written out here. The checks then
    // follow the chain from programmatic identifier to CLSID to library file.
    const std::string clsid = classesValue("KeldarGraphicServer32.Interface\\CLSID");
    // Stops here if there is no identifier, since each key below is built from it.
    ASSERT_FALSE(clsid.empty());
    EXPECT_EQ(classesValue("CLSID\\" + clsid + "\\InprocServer32"), std::filesystem::canonical(library()).string());
    EXPECT_EQ(classesValue("CLSID\\" + clsid + "\\ProgID"), "KeldarGraphicServer32.Interface");
    EXPECT_FALSE(classesValue("CLSID\\" + clsid + "\\TypeLib").empty());

    // Kept in the fixture's member because text() calls through that object.
    server = com::CreateObject("KeldarGraphicServer32.Interface");
    EXPECT_EQ(text(Variant(vb::Integer(2))), "150");
    server = com::Object();

    // The game passes the path as it writes it: with "\" and the file name's own letter case.
    r = regsvr32({"/u", path("data\\kgraph32.dll")});
    EXPECT_EQ(r.status, 0) << r.output;
    // output joins both streams and standardOutput holds the first alone. Finding the words here
    // while standardOutput is empty shows that they came by the error stream.
    EXPECT_NE(r.output.find("DllUnregisterServer"), std::string::npos);
    EXPECT_NE(r.output.find("succeeded"), std::string::npos);
    EXPECT_EQ(r.standardOutput, "") << "the message goes to the error stream";
    // classesValue gives "" for a key that cannot be opened, so these two lines check that the
    // keys are gone. The identifier saved before the removal is still needed to name the second
    // one.
    EXPECT_EQ(classesValue("KeldarGraphicServer32.Interface\\CLSID"), "");
    EXPECT_EQ(classesValue("CLSID\\" + clsid), "");
    EXPECT_EQ(errorNumberOf([] { com::CreateObject("KeldarGraphicServer32.Interface"); }), vb::errCantCreateObject);
}

// The server with a few of its bytes damaged, beside it: cut short, or one byte changed in its code.
void writeDamagedCopies(const std::string& library) {
    // The file has to be longer than 4000 bytes, for both the cut and the changed position to fall
    // inside it.
    const std::string good = vb::readWholeFile(library);
    // Keeps the slash, so the new names can be appended directly. A path without a slash gives an
    // empty folder, as npos + 1 wraps to 0.
    const std::string folder = library.substr(0, library.rfind('/') + 1);
    // Losing the last 300 bytes takes the seal away as well, so this copy is refused for having
    // none and not for a wrong checksum.
    vb::writeFileAtomically(folder + "CUT.DLL", good.substr(0, good.size() - 300));
    std::string flipped = good;
    // XOR with a value other than zero changes the byte whatever it held: 0x00 becomes 0x5A, and
    // 0x5A becomes 0x00. Length and seal stay as they were, so only the checksum can tell.
    flipped[4000] = static_cast<char>(flipped[4000] ^ 0x5A);
    vb::writeFileAtomically(folder + "FLIPPED.DLL", flipped);
}

TEST_F(ServerFolderTest, RegistrationToolFailuresRegisterNothing) {
    writeFile("DATA/NOTALIB.DLL", "not a library");
    // A genuine shared library that has no DllRegisterServer. Used as it is, it fails for want of
    // a seal; sealed, it passes that check and fails at the missing entry point.
    const std::string libm = vb::readWholeFile("/lib/x86_64-linux-gnu/libm.so.6");
    writeFile("DATA/NOSEAL.DLL", libm);
    writeFile("DATA/SEALED.DLL", com::seal::sealed(libm));
    writeDamagedCopies(library());
    // The expected status tells the stages apart: 1 for a command line that cannot be used, 3 for
    // a file refused as a library, 4 for a sealed library without the entry point.
    struct Case {
        std::vector<std::string> args;
        int status;
        // clang-format off
    } cases[] = {
        {{}, 1},                                 // no library named
        {{"/x", library()}, 1},                  // unknown switch
        {{path("DATA/MISSING.DLL")}, 3},         // no such file
        {{path("DATA/NOTALIB.DLL")}, 3},         // not a library
        {{path("DATA/NOSEAL.DLL")}, 3},          // a library that was never sealed
        {{path("DATA/CUT.DLL")}, 3},             // the server cut short
        {{path("DATA/FLIPPED.DLL")}, 3},         // the server with one byte changed
        {{"/s", path("DATA/SEALED.DLL")}, 4},    // a whole library without the entry point
    };
    // clang-format on
    for (const Case& c : cases) {
        // back() must not be called on an empty vector, and the first case has no arguments.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        keldar::test::ToolRun r = regsvr32(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
    }
    // Looked at once after all the cases, as nothing between them clears the store.
    EXPECT_EQ(classesValue("KeldarGraphicServer32.Interface\\CLSID"), "");
}

// A registered server whose file was damaged since is refused before it is loaded: error 429,
// the error the game reports, and no crash inside the system's loader.
TEST_F(ServerFolderTest, ADamagedServerIsRefusedBeforeItIsLoaded) {
    // Registered while the file is still whole, so that the refusals below come from the file and
    // not from a missing class.
    ASSERT_EQ(regsvr32({"/s", library()}).status, 0);
    // Serves twice: as proof that the untouched file passes the seal check, and as the content put
    // back at the end.
    const std::string good = readFile("DATA/KGRAPH32.DLL");
    EXPECT_EQ(com::seal::problem(good), "");
    // The copies must be made before the loop, which overwrites the library they are made from.
    writeDamagedCopies(library());
    const struct {
        const char* file;
        const char* why;
    } cases[] = {{"DATA/CUT.DLL", "it carries no seal"}, {"DATA/FLIPPED.DLL", "its checksum does not match"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The store names KGRAPH32.DLL and not the copies, so the damage has to be moved into that
        // file.
        writeFile("DATA/KGRAPH32.DLL", readFile(c.file));
        EXPECT_EQ(errorNumberOf([] { com::CreateObject("KeldarGraphicServer32.Interface"); }), vb::errCantCreateObject);
        // Error 429 is the same for both kinds of damage; only this text shows which check refused
        // the file. It is read straight after the failed creation it belongs to.
        EXPECT_NE(com::lastCreateObjectProblem().find(c.why), std::string::npos) << com::lastCreateObjectProblem();
    }
    // Putting the bytes back is enough: the class is still registered, and the earlier refusals
    // must not stick.
    writeFile("DATA/KGRAPH32.DLL", good);
    server = com::CreateObject("KeldarGraphicServer32.Interface");
    EXPECT_EQ(text(Variant(vb::Integer(2))), "150");
}

// Every byte counts, wherever it lies among the interleaved words or in the tail past the last
// whole word, and words that trade places are noticed.
TEST(LibrarySeal, TheChecksumSeesAnyOneByteChangedAndTwoWordsSwapped) {
    // 1003 bytes make 125 words of eight bytes and a tail of 3, so the loop below reaches both
    // parts.
    std::string bytes(1003, '\0');
    // The pattern keeps neighbouring words unlike each other: byte 8 is 1055 mod 256 = 31 and byte
    // 16 is 2103 mod 256 = 55. With equal words the swap below would change nothing.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    const std::uint64_t whole = com::seal::checksum(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        // Flips the lowest bit alone, in a fresh copy each time, so exactly one bit differs from
        // the original.
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        ASSERT_NE(com::seal::checksum(changed.data(), changed.size()), whole) << "byte " << i;
    }
    std::string swapped = bytes;
    // Exchanges bytes 8 to 15 with bytes 16 to 23. The same words are present in another order,
    // which a plain sum or XOR of the words would miss.
    std::swap_ranges(swapped.begin() + 8, swapped.begin() + 16, swapped.begin() + 16);
    EXPECT_NE(com::seal::checksum(swapped.data(), swapped.size()), whole);
    EXPECT_NE(com::seal::checksum(bytes.data(), bytes.size() - 1), whole) << "one byte shorter";
}

TEST_F(ServerFolderTest, LibraryHasFourExportsAndItsVersionInformation) {
    // RTLD_NOW resolves the functions at once, so an unresolved one fails here and not at a later
    // call. RTLD_LOCAL keeps the library's names from serving libraries loaded afterwards.
    void* h = dlopen(library().c_str(), RTLD_NOW | RTLD_LOCAL);
    // Must stop the test: with glibc a null handle makes dlsym search the global scope, so the
    // lookups below would no longer be about this library.
    ASSERT_NE(h, nullptr) << dlerror();
    for (const char* name : {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
        EXPECT_NE(dlsym(h, name), nullptr) << name;
    // Its own copies of the runtime stay inside it.
    EXPECT_EQ(dlsym(h, "kgraph_pixel_bytes"), nullptr);
    // This is the mangled form of win32::RegCloseKey(long). If that signature changes, the text
    // must change too, or the check passes without testing anything.
    EXPECT_EQ(dlsym(h, "_ZN5win3211RegCloseKeyEl"), nullptr);
    dlclose(h);

    const std::string bytes = readFile("DATA/KGRAPH32.DLL");
    // Each entry is searched with its closing zero byte, so a longer value does not match, and
    // OLESelfRegister= matches only with an empty value.
    for (const char* entry :
         {"ProductName=Keldar Graphic OLE Server", "CompanyName=Brindlecote Software", "FileVersion=1.00.0041",
          "ProductVersion=1.00.0041", "InternalName=KGRAPH32", "OriginalFilename=KGRAPH32.dll", "OLESelfRegister="})
        EXPECT_NE(bytes.find(std::string(entry) + '\0'), std::string::npos) << entry;
    // The literal is in two pieces because E is a hexadecimal digit and would be read as part of
    // the \x escape.
    EXPECT_EQ(bytes.compare(0, 4,
                            "\x7f"
                            "ELF"),
              0);
}

TEST_F(GraphicServer, GetGraphicGivesPicturesOrNothing) {
    // The second argument selects the kind: 0 asks for a bitmap, 1 for an icon.
    com::StdPicture palette = graphic(Variant(vb::Integer(2000)), Variant(vb::Long(0)));
    ASSERT_FALSE(palette.isNothing());
    EXPECT_EQ(palette.Type(), com::vbPicTypeBitmap);
    EXPECT_EQ(palette.pixelWidth(), 100);
    EXPECT_EQ(palette.pixelHeight(), 100);
    EXPECT_EQ(palette.image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(palette.palette().size(), 256);

    com::StdPicture forward = graphic(Variant(vb::Integer(10002)), Variant(vb::Long(1)));
    ASSERT_FALSE(forward.isNothing());
    EXPECT_EQ(forward.Type(), com::vbPicTypeIcon);
    // The size must be certain before the two images are indexed.
    ASSERT_EQ(forward.images().size(), 2u);
    EXPECT_EQ(forward.images()[0].size(), QSize(32, 32));
    EXPECT_EQ(forward.images()[1].size(), QSize(16, 16));
    for (const QImage& img : forward.images()) EXPECT_EQ(img.colorCount(), 16);
    // The four pointers are four different pictures.
    for (int other : {10001, 10003, 10004})
        EXPECT_NE(graphic(Variant(vb::Integer(other)), Variant(vb::Long(1))).images()[0], forward.images()[0]) << other;

    // A request that cannot be met gives Nothing and raises no error. Format 65536 has 16 low bits
    // of zero, so cutting it down would wrongly yield bitmap 2000. Format 1.4 rounds to 1 and
    // finds icon 10002.
    struct Case {
        const char* what;
        Variant index;
        Variant format;
        bool picture;
        // clang-format off
    } cases[] = {
        {"icon asked as bitmap", Variant(vb::Integer(10002)), Variant(vb::Long(0)), false},
        {"no bitmap 101", Variant(vb::Integer(101)), Variant(vb::Long(0)), false},
        {"bitmap asked as icon", Variant(vb::Integer(2000)), Variant(vb::Long(1)), false},
        {"format 2 (pointers) not held", Variant(vb::Integer(10002)), Variant(vb::Long(2)), false},
        {"format not a number", Variant(vb::Integer(2000)), Variant("bitmap"), false},
        {"format beyond 16 bits", Variant(vb::Integer(2000)), Variant(vb::Long(65536)), false},
        {"a text index names a named resource", Variant("2000"), Variant(vb::Long(0)), false},
        {"empty index", Variant(), Variant(vb::Long(0)), false},
        {"number 0", Variant(vb::Integer(0)), Variant(vb::Long(0)), false},
        {"negative number", Variant(vb::Integer(-2000)), Variant(vb::Long(0)), false},
        {"beyond the catalogue", Variant(vb::Integer(32767)), Variant(vb::Long(0)), false},
        {"a format text that is a number", Variant(vb::Integer(2000)), Variant("0"), true},
        {"an empty format is 0", Variant(vb::Integer(2000)), Variant(), true},
        {"a fractional format rounds", Variant(vb::Integer(10002)), Variant(1.4), true},
        {"a Long index", Variant(vb::Long(597)), Variant(vb::Integer(0)), true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        com::StdPicture p;
        // The picture leaves the lambda through p, while the return value shows only whether an
        // error was raised.
        ASSERT_EQ(errorNumberOf([&] { p = graphic(c.index, c.format); }), 0);
        EXPECT_EQ(!p.isNothing(), c.picture);
    }
    // Called with the number alone, the format is Empty: a bitmap.
    EXPECT_EQ(server.Invoke("GetGraphic", {Variant(vb::Integer(906))}).picture().pixelWidth(), 372);
}

TEST_F(GraphicServer, GetStringGivesTheTableOrEmpty) {
    // Values are converted to a number and never cut to 16 bits: 2.4 gives text 2, but 65538,
    // which is 65536 + 2, gives nothing. True must not count as 1, whose text is "98".
    struct Case {
        Variant index;
        const char* text;
        // clang-format off
    } cases[] = {
        {Variant(vb::Integer(1)), "98"},    {Variant(vb::Integer(2)), "150"},
        {Variant(vb::Integer(3)), "79"},    {Variant(vb::Integer(4)), "50"},
        {Variant(vb::Integer(5)), "86"},    {Variant(vb::Integer(6)), "3"},
        {Variant(vb::Integer(19)), "5"},    {Variant(vb::Integer(1304)), "Offered is"},
        {Variant(vb::Integer(20)), ""},     {Variant(vb::Integer(99)), ""},
        {Variant(vb::Integer(0)), ""},      {Variant(vb::Integer(-1)), ""},
        {Variant("2"), "150"},              {Variant("two"), ""},
        {Variant(vb::Long(65538)), ""},     {Variant(2.4), "150"},
        {Variant(), ""},                    {Variant(true), ""},
        // Spelling and blanks as the bounty texts have them.
        {Variant(vb::Integer(205)), "An unknown indivual"},
        {Variant(vb::Integer(403)), "An unknown indivual"},
        {Variant(vb::Integer(501)), "is requesting acquisition one"},
        {Variant(vb::Integer(504)), "is look for one"},
        {Variant(vb::Integer(1204)), "Offered will be one "},
        {Variant(vb::Integer(1301)), "Low on Gold?  Offered is"},
        {Variant(vb::Integer(1003)), "because these things are hated by somebody"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string got;
        ASSERT_EQ(errorNumberOf([&] { got = text(c.index); }), 0);
        EXPECT_EQ(got, c.text);
    }
}

TEST_F(GraphicServer, EveryPhraseGroupEndsWhereItsCountSays) {
    // The number of phrases in each group, group 100 first; group g is at index g - 1.
    const int counts[] = {4, 7, 6, 6, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    for (int g = 1; g <= 13; ++g) {
        const int first = g * 100;
        SCOPED_TRACE(first);
        // Strings 7 to 19 hold the counts. For g = 2 string 8 reads "7", so 200 to 206 must have
        // text while 199 and 207 are empty.
        const std::string countText = text(Variant(static_cast<vb::Integer>(6 + g)));
        ASSERT_EQ(countText, std::to_string(counts[g - 1]));
        EXPECT_EQ(text(Variant(static_cast<vb::Integer>(first - 1))), "");
        for (int i = 0; i < counts[g - 1]; ++i)
            EXPECT_NE(text(Variant(static_cast<vb::Integer>(first + i))), "") << first + i;
        EXPECT_EQ(text(Variant(static_cast<vb::Integer>(first + counts[g - 1]))), "");
    }
}

// Compares the wording itself, where the test before it only counts. Group 100 is not in this
// list.
TEST_F(GraphicServer, EveryPhraseReadsAsTheBountyTextsHaveIt) {
    // Spelling, capitals and blanks included: the bounty texts are put together from these.
    // clang-format off
    const std::vector<std::pair<int, std::vector<std::string>>> groups = {
        {200,
         {"The Seer", "The Library Staff", "An anonymous adventurer", "Mork, purchaser for the Store",
          "The local Items Collector", "An unknown indivual", "Kusak the Thief"}},
        {300,
         {"The dissection society", "The Library Staff", "Lektu of the Confinement Store", "The local cult",
          "Society of creature adoption", "The nearby City of Marlith"}},
        {400,
         {"The city", "A very angry unknown individual", "Friends of a deceased adventurer", "An unknown indivual",
          "The Confinement Store", "Ke'nal the Bounty Hunter"}},
        {500,
         {"has asked for the return of one", "is requesting acquisition one", "is demanding the return of one",
          "is trying to find one", "is look for one"}},
        {600,
         {"has requested the detention of one", "has asked for the return of one specific", "seeks one live",
          "is looking for one tame", "currently wishes to acquire one live"}},
        {700,
         {"seeks the death of one", "seeks somebody to kill one", "furiously wants the death of one",
          "is looking for somebody to kill one", "wants to reward someone for killing one"}},
        {800,
         {"for study by the Library", "for addition to a special collection",
          "for no public reason of anybody's concern", "for use in adventuring",
          "in response to a request by a private buyer"}},
        {900,
         {"for study by the Library", "for study by the Guilds", "for unknown purposes", "for confinement",
          "for a special collection"}},
        {1000,
         {"to satisfy revenge", "for killing a friend", "for scaring a fellow adventurer in combat",
          "because these things are hated by somebody", "since it is a threat"}},
        {1100,
         {"The reward shall be one", "Payment shall be one", "In a generous offer, payment shall be one",
          "Offered for the completion of this task shall be one", "You, too can be the proud owner of one"}},
        {1200,
         {"Payment shall be one tamed", "Whoever completes this task shall receive one tamed",
          "Payment shall take the form of one obnoxious, but reliable",
          "In generosity, completor of this task shall receive one tamed", "Offered will be one "}},
        {1300,
         {"Completor of this task shall receive", "Low on Gold?  Offered is", "Payment will take form of",
          "Reward will be form of", "Offered is"}},
    };
    // clang-format on
    for (const auto& [first, phrases] : groups)
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            // The position in the list gives the number: the fifth phrase of group 1200 is 1204,
            // whose closing blank is part of the text.
            const auto number = static_cast<vb::Integer>(first + static_cast<int>(i));
            EXPECT_EQ(text(Variant(number)), phrases[i]) << number;
        }
}

TEST_F(GraphicServer, BitmapsShareTheirGroupsPalettes) {
    auto paletteOf = [&](int n) {
        return graphic(Variant(static_cast<vb::Integer>(n)), Variant(vb::Long(0))).palette();
    };
    // Bitmap 2000 is the reference for the main group.
    const QList<QRgb> main = paletteOf(2000);
    std::vector<int> mainGroup = {100, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 900, 1500, 1505, 2001, 2002};
    for (int n = 1; n <= 24; ++n) mainGroup.push_back(n);
    // The large ranges are sampled: this one takes 500, 507 and so on to 591, the next takes every
    // sixth number from 1000 to 1078.
    for (int n = 500; n <= 597; n += 7) mainGroup.push_back(n);
    for (int n = 1000; n <= 1078; n += 6) mainGroup.push_back(n);
    for (int n : mainGroup) EXPECT_EQ(paletteOf(n), main) << n;
    // These two groups are compared only within themselves, not with the main palette.
    EXPECT_EQ(paletteOf(901), paletteOf(902));
    for (int n : {904, 905, 906}) EXPECT_EQ(paletteOf(n), paletteOf(903)) << n;
}

TEST_F(GraphicServer, CallsTheObjectCannotTakeRaiseTheLanguagesErrors) {
    EXPECT_EQ(errorNumberOf([&] { server.Invoke("GetPicture", {Variant(vb::Integer(1))}); }), vb::errNoSuchMethod);
    // 450 is the language's error for a wrong number of arguments: GetString needs one, and
    // GetGraphic takes no third. An unsuitable value, by contrast, gives an empty result.
    EXPECT_EQ(errorNumberOf([&] { server.Invoke("GetString"); }), 450);
    EXPECT_EQ(errorNumberOf([&] { server.Invoke("GetGraphic", {Variant(), Variant(), Variant()}); }), 450);
    EXPECT_EQ(errorNumberOf([] { com::Object().Invoke("GetString", {Variant(vb::Integer(1))}); }), vb::errObjectNotSet);
    // Method names ignore letter case, as late binding does.
    EXPECT_EQ(com::CStr(server.Invoke("getstring", {Variant(vb::Integer(4))})), "50");
}

TEST_F(GraphicServer, TheLibraryIsReleasedWithItsLastObject) {
    // The fixture's own object already holds the library, and the counts below start from this
    // one.
    ASSERT_EQ(com::loadedLibraryCount(), 1);
    com::StdPicture kept = graphic(Variant(vb::Integer(2000)), Variant(vb::Long(0)));
    com::Object second = com::CreateObject("KeldarGraphicServer32.Interface");
    EXPECT_EQ(com::loadedLibraryCount(), 1);  // one library for both objects
    // Assigning an empty object drops the reference. FreeUnusedLibraries may then unload a library
    // only if no other object from it is left.
    server = com::Object();
    com::FreeUnusedLibraries();
    EXPECT_EQ(com::loadedLibraryCount(), 1);  // the second object still lives
    second = com::Object();
    com::FreeUnusedLibraries();
    EXPECT_EQ(com::loadedLibraryCount(), 0);
    // Pictures are copies of their own and outlive the library.
    EXPECT_EQ(kept.pixelWidth(), 100);
    EXPECT_NE(kept.Handle(), 0);
}

}  // namespace
