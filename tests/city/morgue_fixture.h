#pragma once
// The morgue's town, over the rules' town fixture or the windows' one: Ann in the party with
// 5,000,000 gold, and Dee stored dead at 10,10 on level 2.
#include <string>

#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/character_record.h"

namespace keldar::test {

template <class Town>
class MorgueOn : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        Character ann = this->character("Ann");
        ann.Gold = vb::Currency(5000000);
        stored = this->character("Dee");
        stored.DungeonLevel = 2;
        stored.X = stored.Y = 10;
        stored.Area = 4;
        stored.Hits = 0;
        stored.Status = 1;
        stored.MaxHits = 100;
        stored.Stats(3) = 9;
        deeRecord = this->store(stored);
        this->party({ann});
    }
    void TearDown() override {
        vb::ScriptRnd({});
        Town::TearDown();
    }
    Character record() { return Town::stored(deeRecord); }
    // Dee's record as `stored` says, the roster rebuilt, Ann's gold back.
    void reset() {
        stored.RecordNo = static_cast<vb::Integer>(deeRecord);
        {
            CharFile file;
            file.write(deeRecord, stored);
        }
        kelmazGetChars();
        this->member(0).Gold = vb::Currency(5000000);
        this->messages();
    }
    Character stored;
    long deeRecord = 0;
};

}  // namespace keldar::test
