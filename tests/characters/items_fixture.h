#pragma once
// The rules fixture with an item table worth wearing: a good character of guild 0 level 5 with
// every statistic 11 (no share of attack or defence), and items by name.
#include <map>
#include <string>

#include "characters/equipping.h"
#include "dungeon/dungeon_notices.h"
#include "tests/characters/rules_fixture.h"

namespace keldar::test {

class ItemsTest : public RulesTest {
protected:
    enum Class { kWeapon = 0, kRing = 1, kHelm = 2, kNever = 3 };
    void SetUp() override {
        RulesTest::SetUp();
        gudtItemClasses.ReDim(0, 35);
        gudtItemClasses(kWeapon).Value = 2;
        gudtItemClasses(kRing).Value = 2;
        gudtItemClasses(kHelm).Value = 1;
        gudtItemClasses(kNever).Value = 0;
        const char* classNames[] = {"Weapon", "Ring", "Helm", "Relic"};
        for (int k = 0; k < 4; ++k) gudtItemClasses(k).Name = classNames[k];
        gudtItemTypes.ReDim(0, 40);
        for (int t = 0; t <= 40; ++t) gudtItemTypes(t).Value = kRing;
        gudtItemTypes(1).Value = kWeapon;
        gudtItemTypes(2).Value = kHelm;
        gudtItemTypes(3).Value = kNever;
        giNumItems = 1;
        gudtItems.ReDim(0, 1);
        gudtItems(0).Name = "Nothing";
        RaceRecord& race = gudtRaces(0);
        for (int i = 0; i < 6; ++i) {
            race.MinStats(i) = 3;
            race.MaxStats(i) = 18;
        }
        race.MaxAge = 100;
        Character& c = member(0);
        for (int i = 0; i < 6; ++i) c.Stats(i) = 11;
        c.Guild = 0;
        c.Guilds(0).Level = 5;
        c.Weapons(0) = c.Weapons(1) = -1;
        c.Carrying = -1;
        for (int s = 0; s <= 3; ++s) c.Companions(s).Monster = -1;
        kelSetCombatMessageRecorder([this](const std::string& m, vb::Integer type) {
            combatLines.push_back(m + (type == 0 ? "" : " [" + std::to_string(type) + "]"));
        });
    }
    void TearDown() override {
        kelSetCombatMessageRecorder({});
        RulesTest::TearDown();
    }
    // A new item usable by guild 0 at any level; returns its index.
    vb::Integer addItem(const std::string& name, vb::Integer type = 4) {
        const vb::Integer i = giNumItems;
        giNumItems = static_cast<vb::Integer>(i + 1);
        gudtItems.ReDimPreserve(giNumItems);
        ItemRecord& r = gudtItems(i);
        r.Name = name;
        r.Code = static_cast<vb::Integer>(500 + i);
        r.ItemType = type;
        r.GuildMask = 1;
        r.Charges = 0;
        items[name] = i;
        return i;
    }
    ItemRecord& item(const std::string& name) { return gudtItems(items.at(name)); }
    // Puts the item into the carried slot, fully identified, with that alignment and charges.
    CharItem& give(vb::Integer slot, const std::string& name, vb::Integer alignment = 0, vb::Integer charges = 0,
                   long character = 0) {
        CharItem& s = member(character).Items(slot);
        s = CharItem{};
        s.Item = items.at(name);
        s.Code = item(name).Code;
        s.Alignment = alignment;
        s.Charges = charges;
        return s;
    }
    // Toggles the slot (a negative one: taken off by force).
    void toggle(vb::Integer slot, long character = 0) { kelcharEquipItem(static_cast<vb::Integer>(character), slot); }

    std::map<std::string, vb::Integer> items;
    std::vector<std::string> combatLines;
};

}  // namespace keldar::test
