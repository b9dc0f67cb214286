/*
 * Turns a plan and the outcome of its game into one line of text and back. Each text() writes
 * tab-separated key=value words, and the matching parse() reads them through fieldsOf and number,
 * so a key must be spelled alike on both sides. Lists inside a value have separators of their own:
 * commas and colons for the party and levelAt, bars and semicolons for the quests. Absent keys
 * fall back to defaults, while malformed numbers throw.
 */
#include "tools/balance/plan.h"

#include <sstream>
#include <stdexcept>

namespace keldar::balance {

namespace {

const char* gearWord(Gear g) { return g == Gear::None ? "none" : g == Gear::Weapon ? "weapon" : "armour"; }

// The inverse of gearWord, so the two must change together. Case matters, and an empty word throws
// like an unknown one.
Gear gearNamed(const std::string& w) {
    if (w == "none") return Gear::None;
    if (w == "weapon") return Gear::Weapon;
    if (w == "armour") return Gear::Armour;
    throw std::invalid_argument("no gear " + w);
}

// Empty text gives no parts. An empty part in the middle is kept but one at the end is dropped:
// "a;;b" gives three parts, "a;" gives one.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) out.push_back(part);
    return out;
}

// Words "key=value" separated by tabs.
std::map<std::string, std::string> fieldsOf(const std::string& text) {
    std::map<std::string, std::string> f;
    for (const std::string& w : split(text, '\t')) {
        const auto eq = w.find('=');
        // Only the first '=' divides, so a value may hold more of them. A repeated key keeps its
        // last value.
        if (eq != std::string::npos) f[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return f;
}

// An absent key and an empty value both give the default, but a written 0 stays 0. std::stoi
// throws on text that doesn't start with a number or doesn't fit an int.
int number(const std::map<std::string, std::string>& f, const std::string& key, int otherwise = 0) {
    auto it = f.find(key);
    return it == f.end() || it->second.empty() ? otherwise : std::stoi(it->second);
}

}  // namespace

std::string Plan::title() const {
    std::string t;
    for (const Member& m : party) t += (t.empty() ? "" : " + ") + m.race + " " + m.guild;
    // Armour is named together with the weapon here, while text() writes the single word "armour".
    t += std::string(", ") + (gear == Gear::None ? "no gear" : gear == Gear::Weapon ? "weapon" : "weapon and armour");
    t += ", level " + std::to_string(level);
    if (warmUp > 0) t += " from guild level " + std::to_string(warmUp);
    return t;
}

std::string Plan::text() const {
    std::string p;
    for (const Member& m : party) p += (p.empty() ? "" : ",") + m.race + ":" + m.guild;
    return "party=" + p + "\tgear=" + gearWord(gear) + "\tlevel=" + std::to_string(level) +
           "\ttrips=" + std::to_string(trips) + "\trooms=" + std::to_string(rooms) +
           "\twarmup=" + std::to_string(warmUp) + "\tfights=" + std::to_string(fights);
}

Plan Plan::parse(const std::string& text) {
    const auto f = fieldsOf(text);
    Plan p;
    if (auto it = f.find("party"); it != f.end())
        for (const std::string& m : split(it->second, ',')) {
            const auto colon = m.find(':');
            if (colon == std::string::npos) throw std::invalid_argument("a member is race:guild, not " + m);
            p.party.push_back({m.substr(0, colon), m.substr(colon + 1)});
        }
    // Also catches a missing party field, which leaves the list empty.
    if (p.party.empty() || p.party.size() > 4) throw std::invalid_argument("a party has one to four members");
    if (auto it = f.find("gear"); it != f.end()) p.gear = gearNamed(it->second);
    p.level = number(f, "level", 1);
    p.trips = number(f, "trips", 12);
    p.rooms = number(f, "rooms", 4);
    p.warmUp = number(f, "warmup");
    p.fights = number(f, "fights");
    return p;
}

std::string Outcome::text() const {
    std::string at;
    for (const auto& [l, n] : levelAt) at += (at.empty() ? "" : ",") + std::to_string(l) + ":" + std::to_string(n);
    std::string q;
    // A record looks like "3;1;rat;1;0". The target must be free of tabs, bars and semicolons, or
    // parse() would divide it wrongly.
    for (const QuestRecord& r : quests)
        q += (q.empty() ? "" : "|") + std::to_string(r.level) + ";" + std::to_string(r.kind) + ";" + r.target + ";" +
             (r.met ? "1" : "0") + ";" + (r.done ? "1" : "0");
    return "fights=" + std::to_string(fights) + "\tother=" + std::to_string(otherFights) +
           "\ttrips=" + std::to_string(trips) + "\tdied=" + (died ? "1" : "0") + "\tdeath=" + death +
           "\tgold=" + std::to_string(gold) + "\texp=" + std::to_string(experience) +
           "\tlevel=" + std::to_string(level) + "\tat=" + at + "\tquests=" + q + "\tstopped=" + stopped;
}

Outcome Outcome::parse(const std::string& text) {
    const auto f = fieldsOf(text);
    Outcome o;
    o.fights = number(f, "fights");
    o.otherFights = number(f, "other");
    o.trips = number(f, "trips");
    o.died = number(f, "died") != 0;
    o.death = f.count("death") ? f.at("death") : "";
    o.gold = number(f, "gold");
    o.experience = number(f, "exp");
    o.level = number(f, "level", 1);
    if (auto it = f.find("at"); it != f.end())
        for (const std::string& w : split(it->second, ',')) {
            const auto colon = w.find(':');
            if (colon != std::string::npos) o.levelAt[std::stoi(w.substr(0, colon))] = std::stoi(w.substr(colon + 1));
        }
    if (auto it = f.find("quests"); it != f.end())
        for (const std::string& w : split(it->second, '|')) {
            const auto parts = split(w, ';');
            // A record with an empty target, such as "2;1;;0;1", still splits into five parts and
            // is kept; other counts are skipped without an error.
            if (parts.size() != 5) continue;
            o.quests.push_back({std::stoi(parts[0]), std::stoi(parts[1]), parts[2], parts[3] == "1", parts[4] == "1"});
        }
    o.stopped = f.count("stopped") ? f.at("stopped") : "";
    return o;
}

}  // namespace keldar::balance
