/*
 * Turns a content folder into one Content value: CSV tables become typed records, numbered text
 * sources become text lists, and the maze's level sources become a list of rooms. loadContent
 * drives the readers one after another and hands them all the same Problems list, so a source that
 * fails leaves its part empty or partial and the next one is still read. A caller must therefore
 * find that list empty before it relies on the content. The item picture manifest is read by a
 * separate call that adds to a Content already loaded. The small accessors at the end read back
 * the fields that the tables' alias columns wrote.
 */
#include "tools/kelmake/content_model.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/vb/archive_text.h"
#include "platform/vb/vb.h"
#include "tools/mazebuild/maze_source.h"

namespace keldar::kelmake {

namespace fs = std::filesystem;

std::string describe(const Problem& p) {
    std::string s = p.file;
    if (p.line > 0) s += ":" + std::to_string(p.line);
    s += ": ";
    if (!p.field.empty()) s += p.field + ": ";
    return s + p.message;
}

// Keeps the problems in the order they are found; nothing is sorted or merged.
void Problems::add(std::string file, long line, std::string field, std::string message) {
    list_.push_back(Problem{std::move(file), line, std::move(field), std::move(message)});
}

// Gives an empty text for a number that is negative, past the end or skipped by the source. An
// entry that exists but holds no text gives the same result, so call has() to tell the two apart.
const std::string& TextFile::text(long n) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return has(n) ? texts[static_cast<std::size_t>(n)] : none;
}

// readTable looks these up by table and column name. The offsets must agree with the accessors at
// the end of this file, or a value would be written to one place and read from another.
const std::vector<AliasColumn>& aliasColumns() {
    static const std::vector<AliasColumn> table = {
        {"spells", "DeathVerb", "Reserved6", -1},
        {"items", "Grade", "Reserved80", -1},
        {"monsters", "Rare", "Aux224", -1},
        {"monsters", "TalkMark", "Aux296", -1},
        {"monsters", "RequiredSpell", "Reserved266", -1},
        {"monsters", "VictoryToMessage", "Reserved282", 0},
        {"monsters", "CombatNews", "Reserved282", 2},
        {"monsters", "QuestText", "Reserved282", 4},
        {"monsters", "FollowUpBounty", "Reserved282", 6},
    };
    return table;
}

namespace {

// Low byte first, the counterpart of setBlockInteger. The cast brings the sign back: bytes FF FF
// make 65535, which becomes -1. The caller must keep offset + 1 inside the block's 12 bytes.
vb::Integer blockInteger(const vb::Block<12>& b, int offset) {
    return static_cast<vb::Integer>(b.bytes[static_cast<std::size_t>(offset)] |
                                    (b.bytes[static_cast<std::size_t>(offset) + 1] << 8));
}

// Stores an Integer into the block field at path, little-endian at the byte offset.
template <class Rec>
void setBlockInteger(Rec& rec, const std::string& path, int offset, vb::Integer v) {
    vb::forEachField(rec, [&](const std::string& p, auto& m, auto) {
        using T = std::remove_cvref_t<decltype(m)>;
        // Decided at compile time, because the lambda is instantiated for every field type and the
        // code below compiles only for types with a bytes array.
        if constexpr (vb::is_block<T>::value) {
            if (p == path && static_cast<std::size_t>(offset) + 1 < T::size()) {
                // Going through the unsigned type makes the split well defined for negative
                // values: -2 is FFFE and is stored as FE FF.
                auto u = static_cast<std::uint16_t>(v);
                m.bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(u & 0xFF);
                m.bytes[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(u >> 8);
            }
        }
    });
}

// A carriage return is taken off at the end only, which covers lines cut from a file with CR LF
// endings. A string of nothing but blanks becomes empty.
std::string trimBlanks(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// The text as the game's code page, or false when a character has no place in it (or the bytes are
// no UTF-8): converting back must give the same text.
bool toCodePage(const std::string& utf8, std::string& out) {
    out = vb::utf8ToCp1252(utf8);
    return vb::cp1252ToUtf8(out) == utf8;
}

// Turns "spells.csv" into "spells", the form in which AliasColumn names its table.
std::string stem(const std::string& file) { return fs::path(file).stem().string(); }

// Reads a CSV table: the header names fields by path (or the table's alias and extra columns),
// every further row one record.
template <class Rec>
Table<Rec> readTable(const std::string& folder, const std::string& file, const std::vector<std::string>& extraColumns,
                     Problems& problems) {
    Table<Rec> table;
    table.file = file;
    std::string bytes;
    try {
        bytes = vb::readWholeFile((fs::path(folder) / file).string());
    } catch (const vb::Error& e) {
        problems.add(file, 0, "", "cannot be read (" + e.Description + ")");
        return table;
    }
    // Means only that the file could be read. A table that fails later in its parsing or its
    // header is still present, but has no rows.
    table.present = true;
    std::vector<vb::TextRow> rows;
    try {
        rows = vb::parseDelimited(bytes, ',');
    } catch (const vb::FieldError& e) {
        problems.add(file, 0, "", e.Description);
        return table;
    }
    if (rows.empty()) {
        problems.add(file, 0, "", "has no header row");
        return table;
    }
    const std::string tableName = stem(file);
    std::vector<std::string> header = rows[0].cells;
    // Has one name per column of the file, so that positions match the cells. Block and extra
    // columns stay blank here because they are handled below.
    std::vector<std::string> binderHeader(header.size());
    // Keyed by column index. The pointers stay good because the alias table is static and never
    // changes.
    std::map<std::size_t, const AliasColumn*> blockColumns;
    std::map<std::size_t, std::string> extra;
    std::map<std::string, std::string> renamed;  // field path -> the alias the table used for it
    // Serves only to list the field paths of the record type.
    Rec probe{};
    std::set<std::string> known;
    for (const std::string& p : vb::fieldPaths(probe)) known.insert(p);
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::string h = trimBlanks(header[i]);
        if (h.empty() || known.count(h)) {
            binderHeader[i] = h;
            continue;
        }
        bool done = false;
        // Extra columns are tried before the aliases; once one matches, done keeps the alias loop
        // from claiming the column as well.
        for (const std::string& x : extraColumns)
            if (h == x) {
                extra[i] = h;
                done = true;
            }
        for (const AliasColumn& a : aliasColumns()) {
            if (done || tableName != a.table || h != a.name) continue;
            done = true;
            // An alias for a whole field goes to the binder under the real path: Grade in
            // items.csv is bound as Reserved80. One with an offset cannot, since several columns
            // share one block.
            if (a.offset < 0) {
                binderHeader[i] = a.path;
                renamed[a.path] = h;
            } else {
                blockColumns[i] = &a;
            }
        }
        // Gives up on the table at the first unknown name instead of reading rows with a column
        // left out.
        if (!done) {
            problems.add(file, rows[0].line, h, "names no field of the record");
            return table;
        }
    }
    std::unique_ptr<vb::RowBinder<Rec>> binder;
    try {
        binder = std::make_unique<vb::RowBinder<Rec>>(binderHeader);
    } catch (const vb::FieldError& e) {
        // The binder knows only real paths, so the name is turned back into the one the table's
        // author wrote. A header with both Grade and Reserved80 is reported under Grade.
        std::string f = renamed.count(e.field) ? renamed[e.field] : e.field;
        problems.add(file, rows[0].line, f, "is named twice in the header");
        return table;
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        Row<Rec> row;
        row.line = rows[r].line;
        std::vector<std::string> cells = rows[r].cells;
        bool bad = false;
        // Converts every cell before any is bound, since the records take their text in the game's
        // code page. The loop goes on after a bad cell, so each one in the row is reported.
        for (std::string& c : cells) {
            std::string cp;
            if (!toCodePage(c, cp)) {
                problems.add(file, row.line, "", "holds a character the game's code page cannot store");
                bad = true;
            }
            c = cp;
        }
        if (bad) continue;
        try {
            binder->bind(row.rec, cells);
        } catch (const vb::FieldError& e) {
            std::string f = renamed.count(e.field) ? renamed[e.field] : e.field;
            problems.add(file, row.line, f, "'" + e.text + "' is not a value of the field (" + e.Description + ")");
            continue;
        }
        // Must come after the bind: the Integer is then laid over the bytes of the block, and a
        // column for the whole block could not overwrite it. A row too short to reach the column
        // leaves those bytes as they are.
        for (const auto& [i, a] : blockColumns) {
            if (i >= cells.size()) continue;
            std::string t = trimBlanks(cells[i]);
            try {
                long long v = vb::textcodec::parseInteger(t, -32768, 32767, a->name, "Integer");
                setBlockInteger(row.rec, a->path, a->offset, static_cast<vb::Integer>(v));
            } catch (const vb::FieldError& e) {
                problems.add(file, row.line, a->name, "'" + t + "' is not an Integer");
                // Only marks the row, so the remaining block columns are still checked before it
                // is dropped.
                bad = true;
            }
        }
        // A short row still gets an entry for each extra column of the header, with an empty text.
        for (const auto& [i, name] : extra) row.extra[name] = i < cells.size() ? trimBlanks(cells[i]) : std::string();
        // A dropped row shifts the ones after it, so a position in rows matches the source's order
        // only when the table had no problems. Use row.line to point into the file.
        if (!bad) table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace

// Collects the lines under each "@number" first, then joins them into texts in a second pass.
// Lines starting with # are skipped and do not count as blank lines, so a comment inside a
// paragraph does not split it.
TextFile readTextSource(const std::string& folder, const std::string& file, const std::string& dataName, bool required,
                        Problems& problems) {
    TextFile t;
    t.file = file;
    t.dataName = dataName;
    std::string bytes;
    std::error_code ec;
    // Tests for the file first so that an optional source may be absent without a problem; one
    // that exists but cannot be read is a problem either way.
    if (!fs::exists(fs::path(folder) / file, ec)) {
        if (required) problems.add(file, 0, "", "is missing");
        return t;
    }
    try {
        bytes = vb::readWholeFile((fs::path(folder) / file).string());
    } catch (const vb::Error& e) {
        problems.add(file, 0, "", "cannot be read (" + e.Description + ")");
        return t;
    }
    t.present = true;
    struct Entry {
        long line = 0;
        std::vector<std::string> lines;
    };
    // The map keeps entries sorted, so the last one has the highest number, and its elements do
    // not move on insertion, so current stays valid as more are added.
    std::map<long, Entry> entries;
    Entry* current = nullptr;
    long lineNo = 0;
    std::size_t at = 0;
    while (at <= bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The empty piece after a final newline is no line of the file.
        if (end == bytes.size() && line.empty()) break;
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '@') {
            std::string num = trimBlanks(line.substr(1));
            // At most five digits keeps the number within what std::stol can return, so it cannot
            // throw.
            bool digits = !num.empty() && num.size() <= 5;
            for (char c : num) digits = digits && c >= '0' && c <= '9';
            if (!digits) {
                problems.add(file, lineNo, "", "'" + line + "' is not an entry number");
                // With no current entry, the text below a refused number is reported line by line
                // and cannot run into the entry before it. The same holds for the two refusals
                // that follow.
                current = nullptr;
                continue;
            }
            long n = std::stol(num);
            if (n > 8190) {
                problems.add(file, lineNo, "", "entry " + num + " is beyond the last one a text file can index (8190)");
                current = nullptr;
                continue;
            }
            if (entries.count(n)) {
                problems.add(
                    file, lineNo, "",
                    "entry " + num + " is given twice (first on line " + std::to_string(entries[n].line) + ")");
                current = nullptr;
                continue;
            }
            current = &entries[n];
            current->line = lineNo;
            continue;
        }
        if (!current) {
            if (!trimBlanks(line).empty()) problems.add(file, lineNo, "", "text stands before the first entry");
            continue;
        }
        std::string cp;
        if (!toCodePage(line, cp)) {
            problems.add(file, lineNo, "", "holds a character the game's code page cannot store");
            continue;
        }
        // Blank lines are kept as empty strings because the second pass reads them as paragraph
        // breaks.
        current->lines.push_back(trimBlanks(cp));
    }
    long count = entries.empty() ? 0 : entries.rbegin()->first + 1;
    t.texts.assign(static_cast<std::size_t>(count), std::string());
    t.lines.assign(static_cast<std::size_t>(count), 0);
    for (auto& [n, e] : entries) {
        while (!e.lines.empty() && e.lines.back().empty()) e.lines.pop_back();
        std::string text;
        // Set by a blank line and used up by the next line of text. The lines "A", "B", blank, "C"
        // become "A B", two carriage returns, "C". Several blank lines count as one, and blank
        // lines before the first text add nothing.
        bool paragraph = false;
        for (const std::string& l : e.lines) {
            if (l.empty()) {
                paragraph = !text.empty();
                continue;
            }
            if (!text.empty()) text += paragraph ? "\r\r" : " ";
            paragraph = false;
            text += l;
        }
        // Measured after conversion and joining, so the separators count and each character is one
        // byte.
        if (text.size() > 32767) problems.add(file, e.line, "", "the text is longer than 32767 bytes");
        t.texts[static_cast<std::size_t>(n)] = text;
        t.lines[static_cast<std::size_t>(n)] = e.line;
    }
    return t;
}

namespace {

// The rooms of the maze's level sources, read by the maze builder's own reader: their monster
// types, class, lair and monster level.
std::vector<MazeRoom> readMazeRooms(const std::string& folder, Problems& problems) {
    std::vector<MazeRoom> rooms;
    std::error_code ec;
    fs::path dir = fs::path(folder) / "maze";
    // No maze folder means no rooms and no problem.
    if (!fs::is_directory(dir, ec)) return rooms;
    std::vector<fs::path> files;
    // Takes only names that begin with "level" and end in .txt, which passes over maze/texts.txt
    // in the same folder.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().rfind("level", 0) == 0 && e.path().extension() == ".txt")
            files.push_back(e.path());
    // A directory is listed in no fixed order; sorting gives the same order of rooms and problems
    // on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::string file = "maze/" + f.filename().string();
        mazetools::LevelSource source;
        try {
            source = mazetools::parseLevelSource(vb::readWholeFile(f.string()), file);
        } catch (const vb::Error& e) {
            problems.add(file, 0, "", "cannot be read (" + e.Description + ")");
            // A level that fails to read or parse adds no rooms, and the next file is still tried.
            continue;
        } catch (const mazetools::SourceError& e) {
            problems.add(file, e.line, "", e.text);
            continue;
        }
        const std::vector<MazeArea>& areas = source.level.areas;
        // Starts at 1: element 0 gives no room, and the index is the room's area number.
        for (std::size_t a = 1; a < areas.size(); ++a) {
            MazeRoom r;
            r.file = file;
            r.level = source.number;
            r.area = static_cast<int>(a);
            // A room with MonsterLevel 0 or 1 on dungeon level 7 gets 7; one with 9 keeps 9.
            r.monsterLevel = areas[a].MonsterLevel > 1 ? areas[a].MonsterLevel : source.number;
            // Each set bit names a type: a mask of 5 gives types 0 and 2. Bit 31, the sign bit of
            // a Long, is not looked at.
            for (int t = 0; t <= 30; ++t)
                if (areas[a].TypeMask & (vb::Long{1} << t)) r.types.push_back(t);
            r.monsterClass = areas[a].SpecialClass;
            r.classChance = areas[a].SpecialChance;
            r.lair = areas[a].Lair;
            r.lairChance = areas[a].LairChance;
            rooms.push_back(r);
        }
    }
    return rooms;
}

// item_pictures.csv: ItemType, ItemClass, Kinds (words separated by blanks), one row per type.
void readItemKinds(const std::string& folder, Content& c, Problems& problems) {
    const std::string& file = c.itemKindsFile;
    std::string bytes;
    try {
        bytes = vb::readWholeFile((fs::path(folder) / file).string());
    } catch (const vb::Error& e) {
        problems.add(file, 0, "", "cannot be read (" + e.Description + ")");
        return;
    }
    std::vector<vb::TextRow> rows;
    try {
        rows = vb::parseDelimited(bytes, ',');
    } catch (const vb::FieldError& e) {
        problems.add(file, 0, "", e.Description);
        return;
    }
    // An exact comparison: order, case and blanks all count, and no further column is allowed.
    if (rows.empty() || rows[0].cells != std::vector<std::string>{"ItemType", "ItemClass", "Kinds"}) {
        problems.add(file, 1, "", "the header must be ItemType,ItemClass,Kinds");
        return;
    }
    // Set only once the header is accepted, unlike the present flag of a Table.
    c.itemKindsPresent = true;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r].cells;
        if (cells.size() != 3) {
            problems.add(file, rows[r].line, "", "expected 3 cells");
            continue;
        }
        ItemTypeKinds k{trimBlanks(cells[0]), trimBlanks(cells[1]), {}, rows[r].line};
        std::string word;
        // The blank added at the end closes the last word, so no extra step is needed after the
        // loop. Runs of blanks make no empty words.
        for (char ch : cells[2] + " ") {
            if (ch == ' ' || ch == '\t') {
                if (!word.empty()) k.kinds.push_back(word);
                word.clear();
            } else {
                word += ch;
            }
        }
        c.itemKinds.push_back(k);
    }
}

}  // namespace

// The calls do not depend on each other; their order only sets the order in which problems are
// listed.
Content loadContent(const std::string& folder, Problems& problems) {
    Content c;
    c.folder = folder;
    c.races = readTable<RaceRecord>(folder, "races.csv", {}, problems);
    c.guilds = readTable<GuildRecord>(folder, "guilds.csv", {}, problems);
    c.itemTypes = readTable<NameEntry>(folder, "item_types.csv", {}, problems);
    c.itemClasses = readTable<NameEntry>(folder, "item_classes.csv", {}, problems);
    c.monsterTypes = readTable<NameEntry>(folder, "monster_types.csv", {}, problems);
    c.monsterClasses = readTable<NameEntry>(folder, "monster_classes.csv", {}, problems);
    c.spells = readTable<SpellRecord>(folder, "spells.csv", {}, problems);
    c.items = readTable<ItemRecord>(folder, "items.csv", {}, problems);
    c.monsters = readTable<MonsterRecord>(folder, "monsters.csv", {}, problems);
    c.sounds = readTable<SoundInfo>(folder, "sounds.csv", {}, problems);
    // Guild is no field of the record, so its text ends up in each row's extra map.
    c.quests = readTable<GuildQuest>(folder, "guild_quests.csv", {"Guild"}, problems);
    c.bounties = readTable<PredefinedBounty>(folder, "bounties.csv", {}, problems);
    c.stories = readTextSource(folder, "texts/stories.txt", "KDATA16.KEL", true, problems);
    c.victories = readTextSource(folder, "texts/victories.txt", "KDATA18.KEL", true, problems);
    c.monsterTexts = readTextSource(folder, "texts/monsters.txt", "KDATA19.KEL", true, problems);
    c.itemTexts = readTextSource(folder, "texts/items.txt", "KDATA20.KEL", true, problems);
    c.spellTexts = readTextSource(folder, "texts/spells.txt", "KDATA31.KEL", true, problems);
    c.mazeTexts = readTextSource(folder, "maze/texts.txt", "KDATA32.KEL", false, problems);
    c.bountyTexts = readTextSource(folder, "texts/bounties_quests.txt", "KDATA33.KEL", true, problems);
    c.talkLists = readTextSource(folder, "texts/talk_lists.txt", "KDATA38.KEL", true, problems);
    c.talk = readTextSource(folder, "texts/talk.txt", "KDATA39.KEL", true, problems);
    c.mazeRooms = readMazeRooms(folder, problems);
    readItemKinds(folder, c, problems);
    return c;
}

// Call it after loadContent, on the same Content. The path is used as given, not taken from the
// content folder. A bad line is reported and skipped, and the lines after it are still read.
void loadItemPictureKinds(const std::string& manifest, Content& c, Problems& problems) {
    // Set before reading, so it names the manifest even when that cannot be read.
    c.pictureManifest = manifest;
    std::string text;
    try {
        text = vb::readWholeFile(manifest);
    } catch (const vb::Error& e) {
        problems.add(manifest, 0, "", "cannot be read (" + e.Description + ")");
        return;
    }
    long lineNo = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimBlanks(text.substr(at, end - at));
        at = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> words;
        std::size_t w = 0;
        while (w < line.size()) {
            while (w < line.size() && (line[w] == ' ' || line[w] == '\t')) ++w;
            std::size_t e = w;
            while (e < line.size() && line[e] != ' ' && line[e] != '\t') ++e;
            if (e > w) words.push_back(line.substr(w, e - w));
            w = e;
        }
        int number = 0;
        try {
            // used tells how much of the word was a number. "1000x" uses 4 of 5 characters and
            // becomes 0, as do words std::stoi throws on; 0 then fails the range test below.
            std::size_t used = 0;
            number = words.empty() ? 0 : std::stoi(words[0], &used);
            if (used != words[0].size()) number = 0;
        } catch (const std::exception&) { number = 0; }
        if (words.size() < 3 || number < 1000 || number > 1078) {
            problems.add(manifest, lineNo, "", "expected an item picture number (1000-1078), its kind and its source");
            continue;
        }
        // Maps 1000 to picture 1 and 1078 to picture 79.
        const int picture = number - 999;
        // The first line for a picture stands; a later one is reported and ignored.
        if (c.pictureKinds.count(picture)) {
            problems.add(manifest, lineNo, "", "picture " + words[0] + " is named twice");
            continue;
        }
        // what it shows: the words after the source (and a tile's rectangle)
        std::size_t first = words[2].rfind("crawl:", 0) == 0 ? 7 : 3;
        // Starts at the fourth word, or at the eighth after a crawl: source, where four words of
        // rectangle come between. The words are joined by single blanks, and a line that ends
        // sooner leaves the text empty.
        std::string shows;
        for (std::size_t k = first; k < words.size(); ++k) shows += (shows.empty() ? "" : " ") + words[k];
        c.pictureKinds[picture] = ItemPictureKind{words[1], shows, lineNo};
    }
}

vb::Integer deathVerb(const SpellRecord& s) { return s.Reserved6; }
vb::Integer grade(const ItemRecord& i) { return i.Reserved80; }
vb::Integer rare(const MonsterRecord& m) { return m.Aux224; }
vb::Integer talkMark(const MonsterRecord& m) { return m.Aux296; }
vb::Integer requiredSpell(const MonsterRecord& m) { return m.Reserved266; }
// This and the next three share one block, two bytes each, so the offsets 0, 2, 4 and 6 must not
// overlap.
vb::Integer victoryToMessage(const MonsterRecord& m) { return blockInteger(m.Reserved282, 0); }
vb::Integer combatNews(const MonsterRecord& m) { return blockInteger(m.Reserved282, 2); }
vb::Integer questText(const MonsterRecord& m) { return blockInteger(m.Reserved282, 4); }
vb::Integer followUpBounty(const MonsterRecord& m) { return blockInteger(m.Reserved282, 6); }

}  // namespace keldar::kelmake
