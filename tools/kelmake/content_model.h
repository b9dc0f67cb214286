#pragma once
// The content sources in memory: every table row bound to its record through the game's field
// lists, with the file and line it came from, and every indexed text file's texts. Reading never
// stops at the first fault: each one is kept as a Problem naming file, line and field.
#include <map>
#include <string>
#include <vector>

#include "guilds/bounty_list.h"
#include "guilds/guild_quest_file.h"
#include "startup/game_tables.h"
#include "startup/sound_table.h"

namespace keldar::kelmake {

struct Problem {
    std::string file;   // relative to the content folder
    long line = 0;      // 0: the file as a whole
    std::string field;  // the column (a field path or one of the named columns below); may be empty
    std::string message;
};
std::string describe(const Problem& p);  // "file:line: field: message"

class Problems {
public:
    void add(std::string file, long line, std::string field, std::string message);
    const std::vector<Problem>& list() const { return list_; }
    bool empty() const { return list_.empty(); }

private:
    std::vector<Problem> list_;
};

template <class Rec>
struct Row {
    Rec rec{};
    long line = 0;
    std::map<std::string, std::string> extra;  // columns that are not fields of the record
};

template <class Rec>
struct Table {
    std::string file;  // relative path
    std::vector<Row<Rec>> rows;
    bool present = false;
};

// One indexed text file: entry n is texts[n] (empty for a number the source skips).
struct TextFile {
    std::string file;      // relative path of the source
    std::string dataName;  // the game's file name, KDATA16.KEL ...
    std::vector<std::string> texts;
    std::vector<long> lines;  // the line of each entry's "@"; 0 for a number the source skips
    bool present = false;
    bool has(long n) const {
        return n >= 0 && n < static_cast<long>(texts.size()) && lines[static_cast<std::size_t>(n)] > 0;
    }
    const std::string& text(long n) const;
};

// A room of the maze as its level source describes it (only what the monster checks need).
struct MazeRoom {
    std::string file;      // the level source, relative to the content folder
    int level = 0;         // the dungeon level
    int area = 0;          // the room's area number
    int monsterLevel = 0;  // the room's monster level (the dungeon level when 1 or less)
    std::vector<int> types;
    int monsterClass = 0;
    int classChance = 0;  // the chance rules of the maze file: 1 often, 2 sometimes, 3 never, else always
    int lair = 0;
    int lairChance = 0;
};

// Which kinds of item picture fit an item type (item_pictures.csv): the row of one type.
struct ItemTypeKinds {
    std::string type, itemClass;
    std::vector<std::string> kinds;
    long line = 0;
};

// What each item picture shows, by the kind the art's item manifest gives it (picture n is the
// manifest's number n + 999).
struct ItemPictureKind {
    std::string kind, shows;
    long line = 0;
};

struct Content {
    std::string folder;
    Table<RaceRecord> races;
    Table<GuildRecord> guilds;
    Table<NameEntry> itemTypes, itemClasses, monsterTypes, monsterClasses;
    Table<SpellRecord> spells;
    Table<ItemRecord> items;
    Table<MonsterRecord> monsters;
    Table<SoundInfo> sounds;
    Table<GuildQuest> quests;  // extra column "Guild"
    Table<PredefinedBounty> bounties;
    TextFile stories, victories, monsterTexts, itemTexts, spellTexts, mazeTexts, bountyTexts, talkLists, talk;
    // The rooms of maze/levelNN.txt, when the maze's sources lie beside the tables.
    std::vector<MazeRoom> mazeRooms;
    std::string itemKindsFile = "item_pictures.csv";
    std::vector<ItemTypeKinds> itemKinds;
    bool itemKindsPresent = false;
    // The item pictures' kinds, when the art's manifest was read (loadItemPictureKinds).
    std::string pictureManifest;
    std::map<int, ItemPictureKind> pictureKinds;
};

// Reads every source below the folder. Missing required sources are problems; the maze texts
// (maze/texts.txt) and the maze's level sources are optional, but a level source the maze builder
// would refuse is a problem here too.
Content loadContent(const std::string& folder, Problems& problems);

// Reads the kind of every item picture from the art's item manifest (tools/artgen/items.manifest:
// "number kind source... what it shows" per line); a line it cannot read is a problem of that file.
void loadItemPictureKinds(const std::string& manifest, Content& c, Problems& problems);

// Reads one indexed text source (the format of content/README.md).
TextFile readTextSource(const std::string& folder, const std::string& file, const std::string& dataName, bool required,
                        Problems& problems);

// The fields of other Parts that live in bytes the records call reserved or auxiliary; a table may
// name them by these columns (see content/README.md). Each accessor reads the field from a record.
vb::Integer deathVerb(const SpellRecord& s);           // Reserved6
vb::Integer grade(const ItemRecord& i);                // Reserved80
vb::Integer rare(const MonsterRecord& m);              // Aux224
vb::Integer talkMark(const MonsterRecord& m);          // Aux296
vb::Integer requiredSpell(const MonsterRecord& m);     // Reserved266
vb::Integer victoryToMessage(const MonsterRecord& m);  // Reserved282, bytes 0-1
vb::Integer combatNews(const MonsterRecord& m);        // Reserved282, bytes 2-3
vb::Integer questText(const MonsterRecord& m);         // Reserved282, bytes 4-5
vb::Integer followUpBounty(const MonsterRecord& m);    // Reserved282, bytes 6-7

// A column name that stands for a field in another record's bytes: its table (the source file's
// stem), the field path it lands in, and for a block the byte offset of the Integer in it (-1: the
// column is the whole field).
struct AliasColumn {
    const char* table;
    const char* name;
    const char* path;
    int offset;
};
const std::vector<AliasColumn>& aliasColumns();

}  // namespace keldar::kelmake
