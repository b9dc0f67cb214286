#include "tools/balance/bot.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "city/store_files.h"
#include "combat/combat_actions.h"
#include "monsters/room_groups.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/script_player.h"
#include "platform/vb/vb.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"

namespace keldar::balance {

namespace {

using vb::Integer;

constexpr int kBeginnerRooms = 17;
constexpr int kParalysed = 2;  // the condition
constexpr const char* kNames[] = {"Aldo", "Brin", "Cora", "Dunn"};

vb::Control* find(const std::string& ref) {
    try {
        return &vb::script::controlNamed(ref);
    } catch (const vb::Error&) { return nullptr; }
}
bool usable(const std::string& ref) {
    vb::Control* c = find(ref);
    return c && c->Visible() && c->Enabled();
}
bool visible(const std::string& ref) {
    vb::Control* c = find(ref);
    return c && c->Visible();
}
std::string shown(const std::string& ref) {
    vb::Control* c = find(ref);
    return c ? vb::script::shownText(*c) : "";
}
// A word of a step, quoted when it holds blanks.
std::string word(const std::string& w) {
    if (w.find(' ') == std::string::npos && !w.empty()) return w;
    std::string q = "\"";
    for (char c : w) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}
std::string ref(const std::string& control, int index) { return control + "(" + std::to_string(index) + ")"; }

int members() { return static_cast<int>(gudtCharacters.UBound()) + 1; }
Character& member(int i) { return gudtCharacters(i); }
Character& leader() { return gudtCharacters(0); }
int guildLevel(int i) { return member(i).Guilds(member(i).Guild).Level; }

long itemNamed(const std::string& name) {
    for (long i = 1; i <= gudtItems.UBound(); ++i)
        if (vb::Trim(gudtItems(i).Name) == name) return i;
    return -1;
}
long monsterWithCode(Integer code) {
    for (long i = 1; i <= gudtMonsters.UBound(); ++i)
        if (gudtMonsters(i).Code == code) return i;
    return -1;
}
long itemWithCode(Integer code) {
    for (long i = 1; i <= gudtItems.UBound(); ++i)
        if (gudtItems(i).Code == code) return i;
    return -1;
}
long guildNamed(const std::string& name) {
    for (long g = 0; g <= gudtGuilds.UBound(); ++g)
        if (vb::Trim(gudtGuilds(g).Name) == name) return g;
    return -1;
}
long raceNamed(const std::string& name) {
    for (long r = 0; r <= gudtRaces.UBound(); ++r)
        if (vb::Trim(gudtRaces(r).Name) == name) return r;
    return -1;
}
double now() { return vb::Now().serial; }

bool live(const MonsterGroup& g) { return g.Count > 0 && g.MonsterIndex >= 0; }

// The statistics a guild's members want most, in the order the points go to them.
std::vector<int> favoured(const std::string& guild) {
    if (guild == "Magician" || guild == "Elementalist" || guild == "Mystic" || guild == "Healer") return {1, 2, 5, 3};
    if (guild == "Thief" || guild == "Scavenger") return {5, 0, 3};
    return {0, 3, 5};
}

}  // namespace

Bot::Bot(Plan plan, int seed, const std::string& mazeFile) : plan_(std::move(plan)), seed_(seed), routes_(mazeFile) {
    for (std::size_t i = 0; i < plan_.party.size(); ++i) names_.push_back(kNames[i]);
}

bool Bot::inDungeon() const { return gudtCharacters.UBound() >= 0 && leader().DungeonLevel > 0; }

bool Bot::monstersHere() const {
    for (const MonsterGroup& g : gudtRoomGroups)
        if (live(g)) return true;
    return false;
}

// A member who dies leaves the party where it fell: a smaller party has lost one.
bool Bot::anyDead() const {
    if (members() < static_cast<int>(plan_.party.size()) && inDungeon()) return true;
    for (int i = 0; i < members(); ++i)
        if (member(i).Status != 0 || member(i).Hits <= 0) return true;
    return false;
}

bool Bot::hurt() const {
    for (int i = 0; i < members(); ++i)
        if (member(i).Hits * 2 < member(i).MaxHits) return true;
    return false;
}

int Bot::lowestLevel() const {
    int l = 999;
    for (int i = 0; i < members(); ++i) l = std::min(l, guildLevel(i));
    return l;
}

std::string Bot::foes() const {
    std::string t;
    for (const MonsterGroup& g : gudtRoomGroups)
        if (live(g)) {
            const std::string name = vb::Trim(gudtMonsters(g.MonsterIndex).Name);
            t += (t.empty() ? "" : ", ") + std::to_string(g.Count) + " " + name;
        }
    return t;
}

// The quest the member's current guild gave it: done when the next level may be made.
bool Bot::questDone(int i) const {
    const Character& c = member(i);
    const CharGuild& q = c.Guilds(c.Guild);
    switch (q.QuestKind) {
    case 1: return q.QuestDone != 0;
    case 2:
        for (long s = 1; s <= 39; ++s)
            if (c.Items(s).Item > 0 && gudtItems(c.Items(s).Item).Code == q.QuestTarget) return true;
        return false;
    case 3:
        for (long s = 0; s <= 3; ++s)
            if (c.Companions(s).Monster >= 0 && gudtMonsters(c.Companions(s).Monster).Code == q.QuestTarget &&
                c.Companions(s).Hits > 0)
                return true;
        return false;
    default: return true;
    }
}

// Records the quests the members hold now, and marks the ones met.
void Bot::noteQuests() {
    for (int i = 0; i < members(); ++i) {
        const Character& c = member(i);
        const CharGuild& q = c.Guilds(c.Guild);
        if (q.QuestKind == 0) continue;
        const int level = q.Level;
        auto& mine = quests_[i];
        if (!mine.count(level)) {
            QuestRecord r;
            r.level = level;
            r.kind = q.QuestKind;
            const long t = q.QuestKind == 2 ? itemWithCode(q.QuestTarget) : monsterWithCode(q.QuestTarget);
            r.target = t < 0 ? "?" : vb::Trim(q.QuestKind == 2 ? gudtItems(t).Name : gudtMonsters(t).Name);
            mine[level] = out_.quests.size();
            out_.quests.push_back(r);
        }
        QuestRecord& r = out_.quests[mine[level]];
        if (questDone(i)) r.met = true;
    }
    // A quest of a level below the member's present one was done when that level was made.
    for (auto& [i, mine] : quests_)
        for (auto& [level, at] : mine)
            if (i < members() && guildLevel(i) > level) out_.quests[at].done = out_.quests[at].met = true;
}

// A kill quest's monster in the room counts as met.
void Bot::noteMeetings() {
    for (int i = 0; i < members(); ++i) {
        const CharGuild& q = member(i).Guilds(member(i).Guild);
        if (q.QuestKind != 1) continue;
        auto it = quests_[i].find(q.Level);
        if (it == quests_[i].end()) continue;
        for (const MonsterGroup& g : gudtRoomGroups)
            if (live(g) && gudtMonsters(g.MonsterIndex).Code == q.QuestTarget) out_.quests[it->second].met = true;
    }
}

Steps Bot::play() {
    co_yield "seed " + std::to_string(seed_);
    // The plan's first member leads: it is made last, so that it is the one loaded, and the others
    // join it in the plan's order behind it.
    const std::size_t n = plan_.party.size();
    for (std::size_t k = 1; k <= n; ++k) {
        if (k > 1) co_yield "click frmMenu.cmdCommand(7)";  // unload the one made before
        co_yield create(plan_.party[k % n], names_[k % n]);
    }
    co_yield "click frmMenu.cmdCommand(0)";
    co_yield gather();
    co_yield joinGuilds();
    co_yield buyGear();
    for (int t = 0; !ended(); ++t) {
        const int warm = plan_.level <= 1 ? 0 : plan_.warmUp;
        if (lowestLevel() < warm) {
            if (t >= 40) {
                out_.stopped = "warm-up too long";
                break;
            }
            // The warm-up walks a level the party's guild levels fit: levels 1-2 on 1, 3-4 on 2, ...
            const int level = std::clamp(1 + (lowestLevel() - 1) / 2, 1, plan_.level - 1);
            co_yield trip(level, false);
        } else {
            if (out_.trips >= plan_.trips || (plan_.fights > 0 && out_.fights >= plan_.fights)) break;
            ++out_.trips;
            co_yield trip(plan_.level, true);
        }
        if (ended()) break;
        // The stores first, so that a creature a quest wants is handed in before it can come to harm.
        co_yield questErrands();
        co_yield makeLevels();
        co_yield rest(45);
    }
    out_.level = lowestLevel();
    noteQuests();
}

Steps Bot::create(const Member& m, const std::string& name) {
    const long race = raceNamed(m.race);
    const long guild = guildNamed(m.guild);
    if (race < 0 || guild < 0) throw std::invalid_argument("no race " + m.race + " or guild " + m.guild);
    co_yield "click frmMenu.cmdCommand(0)";
    co_yield "type frmCreateChar.txtName " + word(name);
    co_yield "choose frmCreateChar.cmbRace " + word(m.race);
    co_yield "choose frmCreateChar.cmbSex Male";
    // Neutral when both the race and the guild allow it, else what they share.
    const int shared = gudtRaces(race).AlignmentMask & gudtGuilds(guild).AlignmentMask;
    const char* alignment = (shared & 2) ? "Neutral" : (shared & 1) ? "Good" : "Evil";
    co_yield std::string("choose frmCreateChar.cmbAlignment ") + alignment;
    // The guild's minimum first, then the statistics it favours in turn.
    const RaceRecord& r = gudtRaces(race);
    const GuildRecord& g = gudtGuilds(guild);
    auto points = [] { return static_cast<int>(vb::Val(shown("frmCreateChar.lblPoints"))); };
    auto stat = [](int s) { return static_cast<int>(vb::Val(shown(ref("frmCreateChar.pnlPanel", s)))); };
    for (int s = 0; s <= 5; ++s)
        while (points() > 0 && stat(s) < g.MinStats(s) && stat(s) < r.MaxStats(s))
            co_yield "rclick " + ref("frmCreateChar.pnlPanel", s) + " 5 5";
    const std::vector<int> order = favoured(m.guild);
    for (bool raised = true; points() > 0 && raised;) {
        raised = false;
        for (int s : order)
            if (points() > 0 && stat(s) < r.MaxStats(s)) {
                co_yield "rclick " + ref("frmCreateChar.pnlPanel", s) + " 5 5";
                raised = true;
            }
    }
    // Points left and no password: both boxes take their first button.
    co_yield "click frmCreateChar.cmdSave";
    co_yield "click frmInteract.cmdOK";
    co_yield "click frmInteract.cmdOK";
}

// The members made before the leader join it in town.
Steps Bot::gather() {
    for (std::size_t i = 1; i < names_.size(); ++i) {
        co_yield "key frmCityMain A";
        co_yield "choose frmInteract.cmbCharacter " + word(names_[i]);
        co_yield "click frmInteract.cmdOK";
    }
}

Steps Bot::switchTo(std::string form, int i) {
    if (members() > 1 && giActiveChar != i) co_yield "key " + form + " " + std::to_string(i + 1) + " alt";
}

Steps Bot::joinGuilds() {
    bool any = false;
    for (int i = 0; i < members(); ++i) {
        const std::string name = vb::Trim(member(i).Name.str());
        const auto at = std::find(names_.begin(), names_.end(), name) - names_.begin();
        const std::string& guild = plan_.party[static_cast<std::size_t>(at)].guild;
        if (guild == "Wanderer") continue;
        if (!any) co_yield "click frmCityMain.cmdCommand(4)";
        any = true;
        co_yield switchTo("frmCityGuild", i);
        co_yield "choose frmCityGuild.lstGuilds " + word(guild);
        co_yield "click frmCityGuild.cmdVisit";
        if (!usable("frmCityGuild.cmdJoin")) throw std::runtime_error(name + " cannot join the " + guild + "s");
        co_yield "click frmCityGuild.cmdJoin";
    }
    if (any) co_yield "click frmCityGuild.cmdExit";
}

// Finds a name in a store's list through its search box and selects its row, and an alignment when
// the store asks for one; chosen_ tells whether the store had it.
Steps Bot::select(std::string form, std::string rows, std::string name, int alignments) {
    chosen_ = false;
    co_yield "type " + form + ".txtSearch " + word(name);
    co_yield "key " + form + ".txtSearch Enter";
    int row = -1;
    for (int r = 0; r < 4 && row < 0; ++r)
        if (vb::Trim(shown(ref(form + "." + rows, r))) == name && visible(ref(form + "." + rows, r))) row = r;
    if (row < 0) co_return;
    co_yield "click " + ref(form + "." + rows, row);
    if (visible(form + ".picAlignments"))
        for (int a = 0; a < alignments; ++a)
            if (usable(ref(form + ".cmdAlign", a))) {
                co_yield "click " + ref(form + ".cmdAlign", a);
                break;
            }
    chosen_ = usable(form + ".cmdBuy");
}

// Buys one item of the General Store for the member, and wears it when it is gear.
Steps Bot::buyItem(int i, long item) {
    co_yield switchTo("frmCityStore", i);
    co_yield select("frmCityStore", "lblItem", vb::Trim(gudtItems(item).Name), 4);
    if (!chosen_) co_return;
    std::vector<bool> had(41);
    for (long s = 0; s <= 40; ++s) had[static_cast<std::size_t>(s)] = member(i).Items(s).Item == item;
    co_yield "click frmCityStore.cmdBuy";
    // Gear is worn at once (a quest's idol or pelt is only carried).
    const Integer kind = gudtItemTypes(gudtItems(item).ItemType).Value;
    if (gudtItemClasses(kind).Value <= 0) co_return;
    for (long s = 1; s <= 39; ++s)
        if (member(i).Items(s).Item == item && !had[static_cast<std::size_t>(s)]) {
            const std::string slot = ref("frmCharStat3.lblItem", static_cast<int>(s));
            if (visible(slot)) co_yield "dblclick " + slot;
            break;
        }
}

Steps Bot::buyGear() {
    if (plan_.gear == Gear::None) co_return;
    co_yield "click frmCityMain.cmdCommand(0)";
    for (int i = 0; i < members(); ++i) {
        // The first 20-gold weapon the member may use.
        bool twoHanded = false;
        for (const char* w : {"Short Sword", "Hand Axe", "Club", "Spear", "Knife", "Quarterstaff"}) {
            const long item = itemNamed(w);
            if (item > 0 && kelcharCanUseItem(static_cast<Integer>(i), static_cast<Integer>(item), 0, -1)) {
                twoHanded = gudtItems(item).Hands >= 2;
                co_yield buyItem(i, item);
                break;
            }
        }
        if (plan_.gear != Gear::Armour) continue;
        // Five pieces of 16-gold armour: body, shield (feet with a two-handed weapon), head, hands, cloak.
        const std::vector<std::vector<const char*>> pieces = {
            {"Leather Jerkin", "Padded Robe"},
            twoHanded ? std::vector<const char*>{"Sandals"} : std::vector<const char*>{"Buckler", "Sandals"},
            {"Leather Cap"},
            {"Leather Gloves"},
            {"Travelling Cloak"}};
        for (const auto& choice : pieces)
            for (const char* p : choice) {
                const long item = itemNamed(p);
                if (item > 0 && kelcharCanUseItem(static_cast<Integer>(i), static_cast<Integer>(item), 0, -1)) {
                    co_yield buyItem(i, item);
                    break;
                }
            }
    }
    co_yield "click frmCityStore.cmdExit";
}

Steps Bot::buyCompanion(int i, long monster) {
    co_yield "click frmCityMain.cmdCommand(7)";
    co_yield switchTo("frmCityCStore", i);
    co_yield select("frmCityCStore", "lblComp", vb::Trim(gudtMonsters(monster).Name), 3);
    // A purse too small for it gets the store's refusal.
    if (chosen_) co_yield "click frmCityCStore.cmdBuy";
    co_yield "click frmCityCStore.cmdExit";
}

// Every member makes each level it may: enough experience and gold, and its quest done.
Steps Bot::makeLevels() {
    noteQuests();
    co_yield "click frmCityMain.cmdCommand(4)";
    for (int i = 0; i < members(); ++i) {
        co_yield switchTo("frmCityGuild", i);
        for (int k = 0;
             k < 3 && usable("frmCityGuild.cmdMake") && kelcharCanLevelUp(static_cast<Integer>(i)) && questDone(i);
             ++k) {
            co_yield "click frmCityGuild.cmdMake";
            noteQuests();
        }
    }
    co_yield "click frmCityGuild.cmdExit";
    for (int l = 2; l <= std::min(lowestLevel(), 10); ++l)
        if (!out_.levelAt.count(l)) out_.levelAt[l] = allFights_;
}

// A quest that wants an item or a creature of the town's stores is bought there.
Steps Bot::questErrands() {
    for (int i = 0; i < members(); ++i) {
        const CharGuild& q = member(i).Guilds(member(i).Guild);
        if (questDone(i)) continue;
        if (q.QuestKind == 3) {
            const long m = monsterWithCode(q.QuestTarget);
            if (m > 0 && gudtCStoreStock.UBound() >= m && gudtCStoreStock(m).TableIndex > 0)
                co_yield buyCompanion(i, m);
        } else if (q.QuestKind == 2) {
            const long item = itemWithCode(q.QuestTarget);
            if (item > 0 && gudtStoreStock.UBound() >= item && gudtStoreStock(item).TableIndex > 0) {
                co_yield "click frmCityMain.cmdCommand(0)";
                co_yield buyItem(i, item);
                co_yield "click frmCityStore.cmdExit";
            }
        }
    }
    noteQuests();
}

// Time in town until the rooms' monsters are back.
Steps Bot::rest(double minutes) {
    while ((now() - tripStart_) * 24 * 60 < minutes) co_yield "wait 60000";
}

std::vector<int> Bot::roomsFor(int level) const {
    // A level's own rooms: the beginner rooms on level 1, the rooms of the level's monster level below.
    std::vector<int> rooms;
    const auto& areas = routes_.level(level).areas;
    for (int a = 1; a < static_cast<int>(areas.size()); ++a) {
        if (level == 1 ? a <= kBeginnerRooms : routes_.monsterLevel(level, a) <= level) rooms.push_back(a);
    }
    // Nearest to the stairs first.
    const Square from = routes_.stairs(level, true).empty() ? Square{1, 1} : routes_.stairs(level, true).front();
    std::vector<std::pair<std::size_t, int>> by;
    for (int a : rooms) {
        auto w = routes_.way(level, from, [&](Square s) { return routes_.areaOf(level, s) == a; });
        if (w) by.push_back({w->size(), a});
    }
    std::sort(by.begin(), by.end());
    rooms.clear();
    for (auto& [d, a] : by) rooms.push_back(a);
    return rooms;
}

Steps Bot::trip(int level, bool counted) {
    tripStart_ = now();
    co_yield "click frmCityMain.cmdCommand(5)";
    fightLevel_ = counted ? level : 0;
    co_yield climb(level);
    if (ended()) co_return;
    if (leader().DungeonLevel != level) {
        co_yield climb(0);
        fightLevel_ = 0;
        co_return;
    }
    // The next rooms of the level's cycle, each walked to from the last.
    const std::vector<int> cycle = roomsFor(level);
    int& at = next_[level];
    for (int k = 0; k < plan_.rooms && !ended() && !cycle.empty(); ++k) {
        if (hurt()) break;
        if (counted && plan_.fights > 0 && out_.fights >= plan_.fights) break;
        const int room = cycle[static_cast<std::size_t>(at++ % static_cast<int>(cycle.size()))];
        co_yield walk(
            level, [&](Square s) { return routes_.areaOf(level, s) == room; }, true);
        if (monstersHere() && !ended()) co_yield fight();
    }
    if (!ended()) co_yield climb(0);
    fightLevel_ = 0;
}

// Stairs after stairs, down to a level or up to the city (level 0). Fights on levels other than the
// plan's do not count as its fights.
Steps Bot::climb(int level) {
    const int counting = fightLevel_;
    while (!ended() && leader().DungeonLevel != level) {
        const int here = leader().DungeonLevel;
        const bool up = level < here;
        // A party hurt on its way down turns back.
        if (!up && hurt()) break;
        fightLevel_ = here == plan_.level ? counting : 0;
        const std::vector<Square> stairs = routes_.stairs(here, up);
        co_yield walk(
            here, [&](Square s) { return std::find(stairs.begin(), stairs.end(), s) != stairs.end(); }, !up);
        if (ended() || (!up && hurt())) break;
        if (monstersHere()) co_yield fight();
        if (ended()) break;
        co_yield freeToAct();
        co_yield "key frmDungeonMain T";
        if (inDungeon() && leader().DungeonLevel == here) {
            out_.stopped = std::string("no way ") + (up ? "up" : "down") + " from level " + std::to_string(here);
            break;
        }
    }
    fightLevel_ = counting;
}

Steps Bot::walk(int level, std::function<bool(Square)> goal, bool cautious) {
    for (int tries = 0; !ended() && tries < 200; ++tries) {
        const Square here{leader().X, leader().Y};
        if (goal(here)) co_return;
        auto way = routes_.way(level, here, goal);
        if (!way || way->empty()) {
            out_.stopped = "no way on level " + std::to_string(level);
            co_return;
        }
        co_yield freeToAct();
        const Square next = way->front();
        const int d = Routes::direction(here, next);
        const int turn = (d - leader().Facing + 4) % 4;
        if (turn == 1) co_yield "key frmDungeonMain Right";
        else if (turn == 2) co_yield "key frmDungeonMain Down";
        else if (turn == 3) co_yield "key frmDungeonMain Left";
        co_yield "key frmDungeonMain Up";
        if (anyDead()) {
            out_.died = true;
            out_.death = "level " + std::to_string(level) + " area " + std::to_string(leader().Area) + ": on the way";
            co_return;
        }
        // Monsters met on the way are fought where they stand; a level left (a pit, say) ends the walk,
        // and so do wounds on a walk that may be given up.
        if (monstersHere()) co_yield fight();
        if (leader().DungeonLevel != level || (cautious && hurt())) co_return;
    }
}

// The member's strongest spell against a group that it knows and has the points for; -1 when none.
long Bot::attackSpell(int i) const {
    static const std::set<Integer> damaging = {0, 1, 2, 3, 4, 5, 18};  // spell classes that wound
    long best = -1;
    for (long s = 0; s <= gudtSpells.UBound(); ++s) {
        const SpellRecord& r = gudtSpells(s);
        if (r.EffectMode != 0 || r.DamageBase <= 0 || !damaging.count(r.Class)) continue;
        const Integer spell = static_cast<Integer>(s);
        if (kelGetSpellClass(spell) != SpellClass::Combat) continue;
        // Known: a guild of the member teaches it at a spell level its level there reaches.
        bool known = false;
        for (long g = 0; g < giNumGuilds && !known; ++g) {
            const Integer L = member(i).Guilds(g).Level, T = r.GuildLevels(g);
            known = L > 0 && T >= 1 && L / 2.0 + 0.5 >= T;
        }
        if (!known) continue;
        if (kelcharGetSpellPoints(static_cast<Integer>(i), spell) > member(i).SpellPoints) continue;
        if (best < 0 || r.DamageBase > gudtSpells(best).DamageBase) best = s;
    }
    return best;
}

// Each member who knows a spell that wounds casts it in the round to come, typed on the spell page
// of the objects window, as long as its points last.
Steps Bot::castSpells() {
    for (int i = 0; i < members(); ++i) {
        if (gudtCombatActions(i).Spell >= 0 || member(i).Status != 0) continue;
        const long s = attackSpell(i);
        if (s < 0) continue;
        co_yield switchTo("frmDungeonMain", i);
        if (giActiveChar != i) continue;
        // The page's C key selects the box's text, so the name typed replaces the last one.
        co_yield "key frmDungeonMain C";
        co_yield "type frmCharStat3.txtSpell " + word(vb::Trim(gudtSpells(s).Name));
        co_yield "key frmCharStat3.txtSpell Enter";
    }
}

// A paralysed member cannot lead the party's steps: the next member who can acts, and when none
// can the party waits for the paralysis to pass.
Steps Bot::freeToAct() {
    for (int tries = 0; tries < 60 && member(giActiveChar).Conditions(kParalysed) != 0; ++tries) {
        bool someone = false;
        for (int i = 0; i < members(); ++i) someone = someone || member(i).Conditions(kParalysed) == 0;
        co_yield someone ? "key frmDungeonMain N" : "wait 4000";
    }
}

Steps Bot::fight() {
    const bool counted = fightLevel_ > 0 && leader().DungeonLevel == fightLevel_;
    ++allFights_;
    (counted ? out_.fights : out_.otherFights)++;
    const std::string met = foes();
    noteMeetings();
    // Gold and experience by member, so that one who falls and leaves the party takes nothing away.
    auto purse = [] {
        std::map<std::string, std::pair<double, double>> p;
        for (int i = 0; i < members(); ++i)
            p[member(i).Name.str()] = {member(i).Gold.toDouble(), member(i).Experience.toDouble()};
        return p;
    };
    const auto before = purse();
    // A chest's alarm or guardian brings more monsters: they are fought as part of the same fight.
    for (int rounds = 0; monstersHere() && !anyDead() && rounds < 200;) {
        for (; monstersHere() && !anyDead() && rounds < 200; ++rounds) {
            if (gudtRoomGroups(0).Hostile != 1) {
                co_yield "key frmDungeonMain F";
                continue;
            }
            co_yield castSpells();
            co_yield "wait 1500";
        }
        if (!anyDead() && !monstersHere()) co_yield openChest();
    }
    if (anyDead()) {
        out_.died = true;
        out_.death =
            "level " + std::to_string(leader().DungeonLevel) + " area " + std::to_string(leader().Area) + ": " + met;
    } else if (monstersHere()) {
        out_.stopped = "a fight that did not end: " + met;
    }
    if (counted)
        for (const auto& [name, now] : purse())
            if (auto it = before.find(name); it != before.end()) {
                out_.gold += std::lround(now.first - it->second.first);
                out_.experience += std::lround(now.second - it->second.second);
            }
    noteQuests();
}

Steps Bot::openChest() {
    if (gudtRoomHeader.ChestKind > 0 && gudtRoomHeader.Gold > 0 && gudtRoomHeader.Sealed < 1)
        co_yield "key frmDungeonMain O";
}

}  // namespace keldar::balance
