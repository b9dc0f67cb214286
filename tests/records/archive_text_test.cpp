// The text archives: field paths, the dump form, binding rows by header and the reverse.
#include <gtest/gtest.h>

#include "platform/vb/archive_text.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"

namespace keldar {
namespace {

// A path is spelled as array index in brackets and nested field after a dot. The first and last
// paths are fixed as well, since the order of the list follows the record.
TEST(ArchiveText, PathsNameArraysAndNestedRecords) {
    Character c;
    auto paths = vb::fieldPaths(c);
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), "Name");
    auto has = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) != paths.end(); };
    EXPECT_TRUE(has("Stats(6)"));
    EXPECT_TRUE(has("Items(40).Cursed"));
    EXPECT_TRUE(has("Guilds(0).Level"));
    EXPECT_TRUE(has("WindowPos(20).WindowState"));
    EXPECT_TRUE(has("Sanctuary.Level"));
    EXPECT_TRUE(has("Reserved2"));
    // Items ends at 40, so 41 must not appear; a loop running one too far would be caught here.
    EXPECT_FALSE(has("Items(41).X"));
    EXPECT_EQ(paths.back(), "LostFlags(2)");
}

// The dump has one "path=value" line per leaf. A quote inside a string gets a backslash, and the
// line break and byte 93 become \x0A and \x93, so a value never spreads over two lines.
TEST(ArchiveText, DumpQuotesStringsAndKeepsNumbersExact) {
    ItemRecord it;
    it.Name = "Sir \"Bob's\" Axe\n\x93";
    it.Code = -12;
    it.BasePrice = 2000000000;
    // This number has no exact binary form, yet it must be written as 0.1 and not with the stray
    // digits of its stored value.
    it.Specials(3) = 0.1f;
    it.TypeFactors(20) = 1.5f;
    std::string d = vb::dumpText(it, "Items(3)");
    EXPECT_NE(d.find("Items(3).Name=\"Sir \\\"Bob's\\\" Axe\\x0A\\x93\"\n"), std::string::npos) << d;
    EXPECT_NE(d.find("Items(3).Code=-12\n"), std::string::npos);
    EXPECT_NE(d.find("Items(3).BasePrice=2000000000\n"), std::string::npos);
    EXPECT_NE(d.find("Items(3).Specials(3)=0.1\n"), std::string::npos);
    EXPECT_NE(d.find("Items(3).TypeFactors(20)=1.5\n"), std::string::npos);

    GuildRecord g;
    // Bytes are written in hexadecimal up to the last one that is not zero: setting only the
    // second gives 00AB, and a field of zeros gives an empty value.
    g.Reserved66.bytes[1] = 0xAB;
    std::string gd = vb::dumpText(g);
    EXPECT_NE(gd.find("\nReserved66=00AB\n"), std::string::npos);
    EXPECT_NE(gd.find("\nReserved284=\n"), std::string::npos);  // all zeros

    Character c;
    c.Name = "Ann";
    // Currency counts ten-thousandths, so the raw 15000001 is 1500.0001. The constructor in the
    // next statement takes whole units instead.
    c.Gold = vb::Currency::fromRaw(15000001);  // 1500.0001
    c.BankGold = vb::Currency(-3);
    std::string cd = vb::dumpText(c);
    // Name="Ann" and its line break are 11 characters, so this also checks that nothing comes
    // before the first line.
    EXPECT_EQ(cd.substr(0, 11), "Name=\"Ann\"\n");
    EXPECT_NE(cd.find("\nGold=1500.0001\n"), std::string::npos);
    EXPECT_NE(cd.find("\nBankGold=-3\n"), std::string::npos);
}

// Every leaf written out as a header and a value row, or as dump lines, binds back to the same bytes.
TEST(ArchiveText, RowsAndDumpLinesBindBackToTheSameBytes) {
    // The values sit at the edges of their types: 255 for a byte, 32767 for an Integer, the lowest
    // 32-bit number and a Single near its maximum. The name holds a comma and quotes to test the
    // delimited form.
    MonsterRecord m;
    m.Name = "Grey, \"old\" one";
    m.GroupCount = 255;
    m.Protections(2) = -0.333333f;
    m.AttackKinds(15) = 3.4e38f;
    m.GoldLevel = -2147483647 - 1;
    m.Reserved282.bytes[0] = 1;
    m.HitSoundKind = 32767;
    auto header = vb::headerRow(m);
    auto values = vb::valueRow(m);
    ASSERT_EQ(header.size(), values.size());
    // Through delimited text and back.
    std::string csv = vb::formatDelimited(header, ',') + vb::formatDelimited(values, ',');
    auto rows = vb::parseDelimited(csv, ',');
    ASSERT_EQ(rows.size(), 2u);
    vb::RowBinder<MonsterRecord> binder(rows[0].cells);
    MonsterRecord back;
    binder.bind(back, rows[1].cells);
    // Comparing packed bytes covers the fields not set here too, so a leaf dropped on the way or
    // changed in its last bit is noticed.
    EXPECT_EQ(vb::pack(back), vb::pack(m));

    MonsterRecord fromDump;
    std::string d = vb::dumpText(m);
    std::size_t pos = 0;
    // Each dump line ends in a line break, so the position reaches the end of the text exactly
    // after the last one.
    while (pos < d.size()) {
        std::size_t eol = d.find('\n', pos);
        std::string ln = d.substr(pos, eol - pos);
        // The first equals sign divides path from value, so further ones in a string value stay
        // part of it.
        std::size_t eq = ln.find('=');
        vb::setFieldFromDump(fromDump, ln.substr(0, eq), ln.substr(eq + 1));
        pos = eol + 1;
    }
    EXPECT_EQ(vb::pack(fromDump), vb::pack(m));
}

// Blanks around a header name or a number are ignored, and a column with an empty header is
// skipped when its cell is empty too.
TEST(ArchiveText, BinderSetsOnlyTheNamedColumns) {
    vb::RowBinder<RaceRecord> binder({"Name", " MaxStats(2) ", "ExperienceFactor", ""});
    RaceRecord r;
    r.MaxAge = 90;  // not in the header: kept
    binder.bind(r, {"Elf", " 18 ", "1.25", ""});
    EXPECT_EQ(r.Name, "Elf");
    EXPECT_EQ(r.MaxStats(2), 18);
    EXPECT_FLOAT_EQ(r.ExperienceFactor, 1.25f);
    EXPECT_EQ(r.MaxAge, 90);
    EXPECT_EQ(vb::getField(r, "MaxStats(2)"), "18");
    // MaxStats(7) is not a field of the record, and asking for it throws instead of returning an
    // empty text.
    EXPECT_THROW(vb::getField(r, "MaxStats(7)"), vb::FieldError);
    binder.bind(r, {"Dwarf"});  // a short row leaves the rest
    EXPECT_EQ(r.Name, "Dwarf");
    EXPECT_EQ(r.MaxStats(2), 18);
}

// Each case fixes the error number, the field reported and part of the message. An empty cell
// under a numeric header is an error and not a zero, and a surplus cell is reported by its column
// number because it has no field name.
TEST(ArchiveText, BadCellsAndHeadersNameTheFieldAndTheText) {
    struct Case {
        std::vector<std::string> header;
        std::vector<std::string> row;
        int number;
        std::string field;
        std::string inMessage;
    };
    const Case cases[] = {
        {{"Name", "Stats(2)"},
         {"Bob", "abc"},
         vb::errTypeMismatch,
         "Stats(2)",
         "Field Stats(2), \"abc\": not an Integer"},
        {{"Race"}, {"70000"}, vb::errOverflow, "Race", "out of range for an Integer"},
        {{"Race"}, {""}, vb::errTypeMismatch, "Race", "not an Integer"},
        {{"Items(0).Equipped"}, {"256"}, vb::errOverflow, "Items(0).Equipped", "out of range for a Byte"},
        {{"Items(0).Equipped"}, {"-1"}, vb::errOverflow, "Items(0).Equipped", "out of range for a Byte"},
        {{"Age"}, {"1.5.2"}, vb::errTypeMismatch, "Age", "not a Single"},
        {{"Gold"}, {"1.23456"}, vb::errTypeMismatch, "Gold", "more than four decimals"},
        {{"Password"}, {"elevenchars"}, vb::errOverflow, "Password", "longer than 10 characters"},
        {{"Reserved2"}, {"0102030405"}, vb::errOverflow, "Reserved2", "more than 4 bytes"},
        {{"Reserved2"}, {"zz"}, vb::errTypeMismatch, "Reserved2", "not hexadecimal"},
        {{"Items(41).X"}, {"1"}, vb::errSubscript, "Items(41).X", "no such field"},
        {{"Name", "Name"}, {"a", "b"}, vb::errSubscript, "Name", "named twice"},
        {{"Name"}, {"a", "stray"}, vb::errSubscript, "column 2", "has no header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + c.inMessage);
        try {
            // Building the binder is inside the try as well as the binding, so a case passes
            // whether the header or the row is what gets refused.
            vb::RowBinder<Character> binder(c.header);
            Character ch;
            binder.bind(ch, c.row);
            ADD_FAILURE() << "no error";
        } catch (const vb::FieldError& e) {
            EXPECT_EQ(e.Number, c.number);
            EXPECT_EQ(e.field, c.field);
            EXPECT_NE(e.Description.find(c.inMessage), std::string::npos) << e.Description;
        }
    }
}

TEST(ArchiveText, DelimitedTextHandlesQuotesLineBreaksAndBlankLines) {
    // The text starts with a UTF-8 byte order mark, mixes both line endings, has a blank line and
    // ends without a line break.
    std::string text = "\xEF\xBB\xBFName,Value\r\n\"a, \"\"b\"\"\",1\n\n\"two\nlines\",2\nlast,";
    auto rows = vb::parseDelimited(text, ',');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"Name", "Value"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"a, \"b\"", "1"}));
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"two\nlines", "2"}));
    EXPECT_EQ(rows[2].line, 4);
    EXPECT_EQ(rows[3].cells, (std::vector<std::string>{"last", ""}));
    EXPECT_EQ(rows[3].line, 6);
    auto tsv = vb::parseDelimited("a\tb c\n", '\t');
    ASSERT_EQ(tsv.size(), 1u);
    EXPECT_EQ(tsv[0].cells, (std::vector<std::string>{"a", "b c"}));
    EXPECT_THROW(vb::parseDelimited("\"open,1\n", ','), vb::FieldError);
    // Quotes are added only where needed: for a separator, a leading blank or a quote, which is
    // doubled.
    EXPECT_EQ(vb::formatDelimited({"x", "a,b", " pad", "q\""}, ','), "x,\"a,b\",\" pad\",\"q\"\"\"\n");
}

// All 256 byte values go through, including zero. The refused texts are one with no quotes, one
// with a bare quote inside, an unknown escape, a hexadecimal escape with one digit and a single
// quote mark.
TEST(ArchiveText, QuoteAndUnquoteAreInverse) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(vb::unquote(vb::quote(all)), all);
    for (const char* bad : {"abc", "\"a\"b\"", "\"\\q\"", "\"\\x4\"", "\""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(vb::unquote(bad), vb::FieldError);
    }
}

}  // namespace
}  // namespace keldar
