// Packed sizes of every record; the offset checkpoints in the field lists run on each count.
#include <gtest/gtest.h>

#include "city/store_files.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "startup/game_tables.h"
#include "startup/sound_table.h"

namespace keldar {
namespace {

template <class Rec>
std::size_t sizeWithName(std::size_t nameLength) {
    Rec r;
    r.Name = std::string(nameLength, 'x');
    return vb::packedSize(r);
}

TEST(RecordLayout, TableRecordsAreTheNamePlusTheirFixedPart) {
    for (std::size_t n : {0u, 1u, 10u, 31u}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(sizeWithName<RaceRecord>(n), 2 + n + 66);
        EXPECT_EQ(sizeWithName<GuildRecord>(n), 2 + n + 296);
        EXPECT_EQ(sizeWithName<NameEntry>(n), 2 + n + 2);
        EXPECT_EQ(sizeWithName<ItemRecord>(n), 2 + n + 292);
        EXPECT_EQ(sizeWithName<SpellRecord>(n), 2 + n + 126);
        EXPECT_EQ(sizeWithName<MonsterRecord>(n), 2 + n + 332);
    }
    SoundInfo s;
    s.Name = "Door";
    s.WaveFile = "DOOR.WAV";
    EXPECT_EQ(vb::packedSize(s), 2 + 4 + 2 + 8 + 14u);
    EXPECT_EQ(vb::packedSize(StoreEntry{}), 14u);
}

TEST(RecordLayout, CharacterAndItsParts) {
    EXPECT_EQ(vb::packedSize(Character{}), 2887u);
    EXPECT_LE(vb::packedSize(Character{}), 2900u);
    EXPECT_EQ(vb::packedSize(CharItem{}), 18u);
    EXPECT_EQ(vb::packedSize(CharGuild{}), 24u);
    EXPECT_EQ(vb::packedSize(CharCompanion{}), 33u);
    EXPECT_EQ(vb::packedSize(CharWindowPos{}), 18u);
    EXPECT_EQ(vb::packedSize(SanctuaryCoords{}), 6u);
}

// The checkpoints also hold when the records are written and read, not only counted.
TEST(RecordLayout, PackAndUnpackRunTheSameCheckpoints) {
    MonsterRecord m;
    m.Name = "Cave Rat";
    m.HitSoundKind = -3;
    m.Reserved282.bytes[11] = 0x7F;
    auto bytes = vb::pack(m);
    ASSERT_EQ(bytes.size(), 2 + 8 + 332u);
    EXPECT_EQ(bytes[2 + 8 + 293], 0x7F);  // the last byte of the 12-byte block at 282
    MonsterRecord back;
    vb::unpack(bytes, back);
    EXPECT_EQ(back, m);
}

// A table entry in a fixed-table file: one Integer per String member, then the packed record.
TEST(RecordLayout, TableEntryCarriesTheNameLengthInFront) {
    RaceRecord r;
    r.Name = "Highlander";  // 10 characters
    vb::Packer p;
    putTableEntry(p, r);
    ASSERT_EQ(p.out.size(), 2 + 2 + 10 + 66u);
    EXPECT_EQ(p.out[0], 10);
    EXPECT_EQ(p.out[1], 0);
    EXPECT_EQ(p.out[2], 10);  // the name's own length again
    SoundInfo s;
    s.Name = "ab";
    s.WaveFile = "c";
    vb::Packer q;
    putTableEntry(q, s);
    EXPECT_EQ(q.out.size(), 2 + 2 + (2 + 2) + (2 + 1) + 14u);
    EXPECT_EQ(q.out[0], 2);
    EXPECT_EQ(q.out[2], 1);
}

}  // namespace
}  // namespace keldar
