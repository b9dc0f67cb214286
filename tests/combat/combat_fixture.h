#pragma once
// The room of tests/monsters with the combat state cleared: no chest openings, no queued actions,
// one race, no sound (sounds would draw numbers).
#include <functional>
#include <memory>

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "startup/game_tables.h"
#include "tests/monsters/room_fixture.h"

namespace keldar::test {

// The recorded notices, with a look at the world as each one arrives: what a window would draw.
class ProbedNotices : public RecordingNotices {
public:
    explicit ProbedNotices(std::function<void(Notice)> probe) : probe_(std::move(probe)) {}
    void notify(Notice what, const NoticeArgs& args) override {
        probe_(what);
        RecordingNotices::notify(what, args);
    }

private:
    std::function<void(Notice)> probe_;
};

class CombatTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        giChestCountdown.ReDim(0, 4);
        for (long i = 0; i <= 4; ++i) giChestCountdown(i) = -1;
        gudtCombatActions = {};
        gudtRaces.ReDim(0, 0);
        gbNoFX = true;
    }
    // Runs the probe on every notice from now on.
    void probeNotices(std::function<void(Notice)> probe) {
        notices = std::make_shared<ProbedNotices>(std::move(probe));
        kelSetNotices(notices);
    }
    // Item 1: a plain sword of store level 10 with one swing of its own.
    static void sword() {
        gudtItems.ReDim(0, 1);
        ItemRecord& s = gudtItems(1);
        s = ItemRecord{};
        s.Code = 500;
        s.Level = 10;
        s.Swings = 1;
        s.DamageFactor = 1;
        for (long t = 0; t <= 20; ++t) s.TypeFactors(t) = 1;
    }
};

}  // namespace keldar::test
