// The built game folder holds every sound the table names and all twenty songs, each a valid file.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "shell/music.h"
#include "startup/data_files.h"
#include "startup/globals.h"
#include "startup/sound_cues.h"
#include "startup/sound_table.h"
#include "tests/support/game_folder.h"

namespace keldar {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, which the offsets and sizes below rely on. A file that
// cannot be opened gives "", which both checkers reject.
std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each byte goes through uint8_t first, because a negative char would fill the upper bits with
// ones. The top byte is widened before its shift so that it cannot run into the sign bit of an
// int. The caller must make sure that four bytes exist at `at`.
std::uint32_t le32(const std::string& s, std::size_t at) {
    return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
           static_cast<std::uint8_t>(s[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24;
}
std::uint16_t le16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8);
}
// MIDI files store their numbers high byte first, RIFF files low byte first, hence the two pairs
// of readers. The bytes 00 00 00 06 are 6 here.
std::uint32_t be32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at])) << 24 |
           static_cast<std::uint8_t>(s[at + 1]) << 16 | static_cast<std::uint8_t>(s[at + 2]) << 8 |
           static_cast<std::uint8_t>(s[at + 3]);
}
std::uint16_t be16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) << 8 | static_cast<std::uint8_t>(s[at + 1]));
}

// "" when the file is a PCM WAV with sound in it, else what is wrong with it.
std::string checkWav(const std::string& f) {
    // 44 bytes are the smallest plain layout: 12 for the RIFF header, 24 for the format chunk and
    // 8 for the data chunk's header. The size is tested first, so the reads after it stay inside
    // the string.
    if (f.size() < 44 || f.compare(0, 4, "RIFF") != 0 || f.compare(8, 4, "WAVE") != 0) return "not RIFF WAVE";
    // The RIFF size leaves out its own eight leading bytes: a file of 1044 bytes must say 1036.
    if (le32(f, 4) != f.size() - 8)
        return "RIFF size " + std::to_string(le32(f, 4)) + " for a file of " + std::to_string(f.size());
    std::size_t pos = 12;
    int channels = 0, bits = 0, format = 0;
    while (pos + 8 <= f.size()) {
        std::uint32_t size = le32(f, pos + 4);
        // Tested before the chunk is read, so the sample loop below stays inside the file.
        if (pos + 8 + size > f.size()) return "chunk runs past the end";
        if (f.compare(pos, 4, "fmt ") == 0) {
            // The fields lie behind the chunk's 8-byte header: format at 0, channels at 2 and bits
            // per sample at 14, which is pos + 22.
            format = le16(f, pos + 8);
            channels = le16(f, pos + 10);
            bits = le16(f, pos + 22);
        } else if (f.compare(pos, 4, "data") == 0) {
            // The format chunk has to come before the data; otherwise these values are still 0 and
            // the file is refused here.
            if (format != 1 || channels < 1 || channels > 2 || bits != 16) return "not 16-bit PCM";
            // Counted in bytes: 2000 are 1000 samples in mono, or 500 per channel in stereo.
            if (size < 2000) return "almost empty";
            // The loudest sample of both channels together. Samples are widened to int before abs,
            // so -32768 gives 32768 and does not overflow.
            int peak = 0;
            for (std::size_t i = pos + 8; i + 1 < pos + 8 + size; i += 2)
                peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le16(f, i)))));
            // 3000 is about a tenth of full scale, so faint noise still counts as silence.
            if (peak < 3000) return "silent";
            return "";
        }
        // A chunk of odd size is followed by a padding byte that its size does not count: one of 5
        // bytes moves pos by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return "no data chunk";
}

// Reads a MIDI variable-length number: seven bits per byte, high byte first, the top bit set on
// all but the last. 81 48 gives 1 * 128 + 72 = 200. `i` is left behind the last byte read. Four
// bytes without an end, or the end of the string, throw, and checkMidi turns that into its error
// text.
std::uint32_t varLen(const std::string& s, std::size_t& i) {
    std::uint32_t v = 0;
    for (int n = 0; n < 4 && i < s.size(); ++n) {
        std::uint8_t b = static_cast<std::uint8_t>(s[i++]);
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) return v;
    }
    throw std::runtime_error("bad length");
}

// How a song is laid out in time: its tempo changes, its bar length (from the time signature) and
// the tick where its longest track ends.
struct MidiTiming {
    // checkMidi adds to the count and keeps the larger end, so each song needs a fresh object.
    // barTicks stays 0 when no time signature is found.
    int tempoChanges = 0;
    long barTicks = 0;
    long end = 0;
};

// "" when the file is a Standard MIDI File of format 1 whose tracks parse to their end-of-track
// events; seconds is how long it plays (by its tempo map) and notes how many notes it holds.
std::string checkMidi(const std::string& f, double& seconds, int& notes, MidiTiming* timing = nullptr) {
    if (f.size() < 14 || f.compare(0, 4, "MThd") != 0 || be32(f, 4) != 6) return "no MThd header";
    if (be16(f, 8) != 1) return "not format 1";
    int tracks = be16(f, 10), division = be16(f, 12);
    // With its top bit set the division counts fractions of a second, not ticks per quarter note,
    // and the arithmetic below would not hold.
    if (tracks < 2 || division == 0 || (division & 0x8000)) return "bad track count or division";
    // Tempo in microseconds per quarter note by tick, collected from all tracks in time order.
    // 500000, the MIDI default of 120 beats a minute, holds until a tempo event; one at tick 0
    // replaces it.
    std::map<long, std::uint32_t> tempo{{0, 500000}};
    // The tick of the last channel event in any track. Silence before an end-of-track event does
    // not lengthen `seconds`, whereas timing->end does include it.
    long lastTick = 0;
    notes = 0;
    std::size_t pos = 14;
    try {
        for (int t = 0; t < tracks; ++t) {
            if (pos + 8 > f.size() || f.compare(pos, 4, "MTrk") != 0) return "track " + std::to_string(t) + " missing";
            std::size_t end = pos + 8 + be32(f, pos + 4);
            if (end > f.size()) return "track " + std::to_string(t) + " runs past the end";
            std::size_t i = pos + 8;
            long tick = 0;
            // Running status is kept within a track and starts empty in the next one.
            std::uint8_t status = 0;
            bool ended = false;
            while (i < end && !ended) {
                tick += static_cast<long>(varLen(f, i));
                std::uint8_t b = static_cast<std::uint8_t>(f[i]);
                if (b == 0xFF) {
                    std::uint8_t type = static_cast<std::uint8_t>(f[i + 1]);
                    i += 2;
                    // Read into a variable because varLen also moves `i`, which must stand on the
                    // event's data while that is decoded and be moved past it afterwards.
                    std::uint32_t len = varLen(f, i);
                    if (type == 0x51)
                        tempo[tick] = static_cast<std::uint32_t>(static_cast<std::uint8_t>(f[i])) << 16 |
                                      static_cast<std::uint8_t>(f[i + 1]) << 8 | static_cast<std::uint8_t>(f[i + 2]);
                    if (type == 0x2F) ended = true;
                    if (timing && type == 0x51) ++timing->tempoChanges;
                    if (timing && type == 0x58) {  // numerator, power of two of the denominator
                        // Despite its name this is the length of the signature's beat. With 480
                        // ticks to a quarter, 6/8 is stored as 6 and 3: 480 * 4 / 8 = 240 ticks a
                        // beat, 1440 a bar.
                        long quarterTicks = division * 4 / (1L << static_cast<std::uint8_t>(f[i + 1]));
                        timing->barTicks = quarterTicks * static_cast<std::uint8_t>(f[i]);
                    }
                    if (timing && type == 0x2F) timing->end = std::max(timing->end, tick);
                    i += len;
                    continue;
                }
                if (b == 0xF0 || b == 0xF7) {
                    ++i;
                    // The right side is evaluated first, so varLen has moved `i` past the length
                    // before the length itself is added.
                    i += varLen(f, i);
                    continue;
                }
                // A byte without the top bit is already data and belongs to the previous status,
                // so `i` stays on it.
                if (b & 0x80) {
                    status = b;
                    ++i;
                }
                if (!status) return "data without a status";
                int hi = status & 0xF0;
                // A note-on with velocity 0 is a note-off and is not counted.
                if (hi == 0x90 && static_cast<std::uint8_t>(f[i + 1]) > 0) ++notes;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                i += (hi == 0xC0 || hi == 0xD0) ? 1 : 2;
                lastTick = std::max(lastTick, tick);
            }
            // The events must stop exactly where the chunk's length says; a wrong length or an
            // event read askew shows up here.
            if (!ended || i != end) return "track " + std::to_string(t) + " does not end with its end-of-track";
            pos = end;
        }
    } catch (const std::exception&) { return "bad variable length"; }
    if (pos != f.size()) return "bytes after the last track";
    seconds = 0;
    long at = 0;
    std::uint32_t us = 500000;
    // Each step adds the stretch before a tempo change at the tempo valid until then. With 480
    // ticks to a quarter, 480 ticks at 500000 and 480 more at 250000 make 0.5 + 0.25 = 0.75
    // seconds. Changes after the last channel event are left out.
    for (const auto& [tick, value] : tempo) {
        if (tick > lastTick) break;
        seconds += static_cast<double>(tick - at) * us / division / 1e6;
        at = tick;
        us = value;
    }
    seconds += static_cast<double>(lastTick - at) * us / division / 1e6;
    return "";
}

// The sound table source: header and rows.
struct Csv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Splits at every comma without regard to quotes. The header is kept apart, so the index of a row
// is its sound number.
Csv readCsv(const std::string& p) {
    Csv c;
    std::istringstream in(slurp(p));
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        // getline yields no cell after a final comma, so "Thud," would end up with one. The empty
        // cell is added to keep the wave column present.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        if (first) c.header = cells;
        else c.rows.push_back(cells);
        first = false;
    }
    return c;
}

// The names of SoundInfo's fields, from its field list.
struct FieldNames {
    // Filled in the order in which fields() visits the members, which is the order the table's
    // header must have.
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
    }
    void origin() {}
    void at(std::size_t) {}
};

// Every number the game plays by name, with what plays it.
const std::set<int> kNamedSounds = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 26, 27, 28, 29,  33,  34, 35,
                                    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,  52,  53, 55,
                                    56, 61, 62, 63, 65, 66, 67, 70, 71, 72, 73, 74, 75, 76, 103, 132, 182};

TEST(SoundAssets, TheSoundTableNamesAWaveForEveryNumberPlayedByName) {
    Csv csv = readCsv(sourceFolder() + "/content/sounds.csv");
    FieldNames f;
    // Its values do not matter; fields() just needs an object to walk over.
    SoundInfo probe;
    fields(f, probe);
    EXPECT_EQ(csv.header, f.names);
    // 182 is the highest number in kNamedSounds, so the indexing below stays within the rows.
    ASSERT_GT(csv.rows.size(), 182u);
    EXPECT_EQ(csv.rows[0][1], "");  // entry 0 is never played
    for (int n : kNamedSounds) EXPECT_FALSE(csv.rows[static_cast<std::size_t>(n)][1].empty()) << "sound " << n;
}

// Each named sound with the name its row carries; a renumbered or renamed row fails here.
const std::pair<Sound, const char*> kSoundNames[] = {
    {Sound::CharacterDies, "Character dies"},
    {Sound::Thud, "Thud"},
    {Sound::Spell, "Spell"},
    {Sound::ChestOpens, "Chest opens"},
    {Sound::Falling, "Falling"},
    {Sound::MagicDrained, "Magic drained"},
    {Sound::DrippingWater, "Dripping water"},
    {Sound::SuccessChime, "Success chime"},
    {Sound::SomethingStolen, "Something stolen"},
    {Sound::Splash, "Splash"},
    {Sound::Fire, "Fire"},
    {Sound::Teleport, "Teleport"},
    {Sound::Lightning, "Lightning"},
    {Sound::RunningAway, "Running away"},
    {Sound::Pain, "Pain"},
    {Sound::Paralysed, "Paralysed"},
    {Sound::SicklyFailure, "Sickly failure"},
    {Sound::Disease, "Disease"},
    {Sound::Cured, "Cured"},
    {Sound::ItemTaken, "Item taken"},
    {Sound::Cold, "Cold"},
    {Sound::Explosion, "Explosion"},
    {Sound::Heal, "Heal"},
    {Sound::Wading, "Wading"},
    {Sound::CrushingBlow, "Crushing blow"},
    {Sound::LifeDrained, "Life drained"},
    {Sound::Fright, "Fright"},
    {Sound::ItemDestroyed, "Item destroyed"},
    {Sound::Acid, "Acid"},
    {Sound::TurnedToStone, "Turned to stone"},
    {Sound::Aging, "Aging"},
    {Sound::LevelMade, "Level made"},
    {Sound::CriticalSlash, "Critical slash"},
    {Sound::CryForHelp, "Cry for help"},
    {Sound::LightGoesOut, "Light goes out"},
    {Sound::SomeoneIsHere, "Someone is here"},
    {Sound::EerieSting, "Eerie sting"},
    {Sound::Fog, "Fog"},
    {Sound::Message, "Message"},
    {Sound::Drowning, "Drowning"},
    {Sound::Backstab, "Backstab"},
    {Sound::CriticalHit, "Critical hit"},
    {Sound::Sizzle, "Sizzle"},
    {Sound::Poisoned, "Poisoned"},
    {Sound::Melted, "Melted"},
    {Sound::Electrocuted, "Electrocuted"},
    {Sound::Petrified, "Petrified"},
    {Sound::MonstersJoin, "Monsters join"},
    {Sound::SquareText, "Square text"},
    {Sound::OfferToJoin, "Offer to join"},
};

TEST(SoundAssets, EachNamedSoundIsTheRowOfThatName) {
    Csv csv = readCsv(sourceFolder() + "/content/sounds.csv");
    for (const auto& [sound, name] : kSoundNames) {
        // The row is found by number and then compared by name, so a shifted row is noticed even
        // if the table still has enough rows.
        auto n = static_cast<std::size_t>(soundNumber(sound));
        ASSERT_LT(n, csv.rows.size()) << name;
        EXPECT_EQ(csv.rows[n][0], name) << "sound " << n;
        // Checked in this direction alone: a number in kNamedSounds without an entry in
        // kSoundNames passes.
        EXPECT_TRUE(kNamedSounds.count(static_cast<int>(n))) << name << " is played by name but not listed";
    }
}

TEST(SoundAssets, EveryWaveTheTableNamesIsBuiltAndValid) {
    Csv csv = readCsv(sourceFolder() + "/content/sounds.csv");
    // A set, so a wave shared by several sounds is checked once.
    std::set<std::string> files;
    for (const auto& row : csv.rows)
        if (row.size() > 1 && !row[1].empty()) files.insert(row[1]);
    // Without this an unreadable or nearly empty table would pass, having nothing to check.
    ASSERT_GT(files.size(), 100u);
    for (const auto& name : files) {
        std::string p = builtGameFolder() + "/MUSIC/" + name;
        ASSERT_TRUE(fs::exists(p)) << name;
        EXPECT_EQ(checkWav(slurp(p)), "") << name;
    }
}

TEST(SoundAssets, AllTwentySongsAreBuiltValidAndDistinct) {
    std::set<std::string> names;
    for (bool canvas : {false, true}) {
        // The flag selects which ten songs the table gets, so it must be set before the table is
        // filled.
        gbSoundCanvas = canvas;
        kelInitSongTable();
        for (long i = 0; i <= 9; ++i) names.insert(gsSongFiles(i));
    }
    gbSoundCanvas = false;
    // Two sets of ten with no name in common; a shared name would make the set smaller.
    ASSERT_EQ(names.size(), 20u);
    std::set<std::string> contents;
    for (const auto& name : names) {
        std::string p = builtGameFolder() + "/MUSIC/" + name;
        ASSERT_TRUE(fs::exists(p)) << name;
        std::string bytes = slurp(p);
        double seconds = 0;
        int notes = 0;
        EXPECT_EQ(checkMidi(bytes, seconds, notes), "") << name;
        EXPECT_GE(seconds, 60) << name;
        EXPECT_LE(seconds, 180) << name;
        EXPECT_GT(notes, 200) << name;
        contents.insert(bytes);
    }
    // Compares whole files, so a song copied under a second name is caught.
    EXPECT_EQ(contents.size(), 20u);
}

TEST(SoundAssets, EverySongKeepsOneTempoAndEndsOnABarLineSoItLoopsInTime) {
    for (const auto& entry : fs::directory_iterator(builtGameFolder() + "/MUSIC")) {
        // The folder holds the waves as well.
        if (entry.path().extension() != ".MID") continue;
        double seconds = 0;
        int notes = 0;
        MidiTiming t;
        ASSERT_EQ(checkMidi(slurp(entry.path().string()), seconds, notes, &t), "") << entry.path();
        // Counts events, not different tempos, so repeating the same tempo fails too.
        EXPECT_EQ(t.tempoChanges, 1) << entry.path() << ": a song that slows down at its end jars when it loops";
        // Must stop the test, since the next check divides by barTicks.
        ASSERT_GT(t.barTicks, 0) << entry.path();
        // With a bar of 1920 ticks, an end at 15360 is eight full bars; 15400 would be 40 ticks
        // into the ninth.
        EXPECT_EQ(t.end % t.barTicks, 0) << entry.path() << " ends " << t.end % t.barTicks << " ticks into a bar";
    }
}

class BuiltSoundTable : public GameFolderTest {};

TEST_F(BuiltSoundTable, TheCompiledTableNamesOnlyBuiltWaves) {
    std::string table = builtGameFolder() + "/DATA/KDATA29.KEL";
    if (!fs::exists(table)) GTEST_SKIP() << "the game folder has no compiled sound table yet";
    // Copied into the test's own game folder, where kelReadDataFile looks for it.
    writeFile("DATA/KDATA29.KEL", slurp(table));
    ASSERT_TRUE(kelReadDataFile("KDATA29.KEL"));
    for (int n : kNamedSounds) {
        // UBound is the last valid index, so equality is allowed; it has to hold before the entry
        // is read.
        ASSERT_LE(n, gudtSounds.UBound());
        EXPECT_FALSE(gudtSounds(n).WaveFile.empty()) << n;
    }
    // Covers the entries outside kNamedSounds as well; those may be empty, but a wave they name
    // must exist.
    for (long i = 0; i <= gudtSounds.UBound(); ++i) {
        const std::string& w = gudtSounds(i).WaveFile;
        if (!w.empty()) { EXPECT_TRUE(fs::exists(builtGameFolder() + "/MUSIC/" + w)) << i << " " << w; }
    }
}

}  // namespace
}  // namespace keldar
