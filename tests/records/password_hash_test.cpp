// The password hash: SHA-256 itself, and the stored form of a password.
#include <gtest/gtest.h>

#include "platform/vb/vb.h"
#include "startup/password_hash.h"

namespace keldar {
namespace {

// Writes each byte high half first, so 0xE3 becomes "e3" and 32 bytes give 64 characters. The
// letters are lower case because the expected digests below are compared as exact text.
std::string hex(const std::array<std::uint8_t, 32>& d) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (auto b : d) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

TEST(PasswordHash, Sha256KnownDigests) {
    struct Case {
        std::string in;
        const char* digest;
    };
    // The lengths are chosen around the 64-byte block. After 56 bytes the end mark and the 8-byte
    // length no longer fit in the first block, 64 bytes fill one exactly and put all the padding
    // in a second, and 1000 bytes are 15 blocks and 40 bytes over.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.size());
        EXPECT_EQ(hex(sha256(c.in)), c.digest);
    }
}

TEST(PasswordHash, StoredFormIsSaltedPrintableAndTenCharacters) {
    // A fixed seed makes the drawn salts repeatable, so the two hashes below differ on every run
    // or on none.
    vb::SeedRnd(12345);
    std::string a = kelHashPassword("Secret");
    std::string b = kelHashPassword("Secret");
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0], '$');
    for (char c : a) EXPECT_TRUE(c >= 0x21 && c <= 0x7E) << a;
    EXPECT_NE(a, b);  // another salt
    EXPECT_EQ(a.find("Secret"), std::string::npos);
    EXPECT_EQ(kelHashPassword("Secret", "ab"), kelHashPassword("Secret", "ab"));
    EXPECT_NE(kelHashPassword("Secret", "ab"), kelHashPassword("secret", "ab"));
    // An empty password is stored as empty text, not as a hash, which is why an empty stored field
    // accepts an empty answer in the next test.
    EXPECT_EQ(kelHashPassword(""), "");
    EXPECT_TRUE(kelIsHashedPassword(a));
}

TEST(PasswordHash, MatchingTypedAnswers) {
    // The password fills all ten characters and holds a blank, so the answer with one more blank
    // at its end shows that the typed text is not trimmed or cut to ten before hashing.
    vb::FixedString<10> stored = kelHashPassword("Open Sesam", "Q9");
    EXPECT_TRUE(kelPasswordMatches(stored, "Open Sesam"));
    EXPECT_FALSE(kelPasswordMatches(stored, "open sesam"));
    EXPECT_FALSE(kelPasswordMatches(stored, "Open Sesam "));
    EXPECT_FALSE(kelPasswordMatches(stored, ""));
    vb::FixedString<10> none;
    EXPECT_TRUE(kelPasswordMatches(none, ""));
    EXPECT_FALSE(kelPasswordMatches(none, "x"));
    vb::FixedString<10> asTyped = "hello";  // an older file's password
    EXPECT_FALSE(kelIsHashedPassword(asTyped));
    EXPECT_TRUE(kelPasswordMatches(asTyped, "hello"));
    EXPECT_FALSE(kelPasswordMatches(asTyped, "hello "));
    EXPECT_FALSE(kelPasswordMatches(asTyped, "Hello"));
}

}  // namespace
}  // namespace keldar
