// The hall of records window, opened from the main menu: twelve headings, each over its holder,
// day and value.
#include "guilds/hall_of_records.h"
#include "guilds/windows/frmHall.h"
#include "shell/frmMain.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using Texts = std::vector<std::string>;

class HallWindow : public test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        notFirstRun();
        frmMain->Show();
    }
    // Both lists are in record order: 0 to 5 come from the lblRecord labels and 6 to 11 from the
    // lblHistory labels. The last list holds captions that do not fit their labels.
    struct Shown {
        Texts headings, texts, cut;
    };
    // Opens the window modally, copies its texts from inside the handler and leaves through the
    // first button. Everything must be read before that click, because it unloads the window.
    Shown open() {
        Shown s;
        dialogs->onModal("frmHall", [&s](vb::Form& f) {
            auto& h = static_cast<frmHallForm&>(f);
            for (vb::Integer i = 0; i <= 5; ++i) {
                EXPECT_TRUE(h.lblRecordStat(i).Visible());
                EXPECT_TRUE(h.lblHistoryChar(i).Visible());
                if (i > 0) {
                    // Each heading begins where the text above it ends, which keeps the column
                    // free of gaps and overlaps. The first heading has nothing above it and is
                    // skipped.
                    EXPECT_NEAR(h.lblRecordStat(i).Top(),
                                h.lblRecordChar(i - 1).Top() + h.lblRecordChar(i - 1).Height(), 0.01);
                }
                s.headings.push_back(h.lblRecordStat(i).Caption());
                s.texts.push_back(h.lblRecordChar(i).Caption());
            }
            // A second loop keeps the numbering: lblHistoryChar(2) becomes texts[8], the same
            // number that kelhalWriteRecord takes for that record.
            for (vb::Integer i = 0; i <= 5; ++i) {
                s.headings.push_back(h.lblHistoryStat(i).Caption());
                s.texts.push_back(h.lblHistoryChar(i).Caption());
            }
            s.cut = vb::testing::captionsThatDoNotFit(h);
            vb::testing::click(h.cmdCommand(0));
        });
        frmHall->Show(vb::vbModal);
        EXPECT_FALSE(frmHall.isLoaded()) << "Exit releases the window";
        return s;
    }
};

TEST_F(HallWindow, AFreshHallShowsTheOriginalHoldersAndANewRecordShowsItsDay) {
    Shown s = open();
    EXPECT_EQ(s.headings, (Texts{"Strongest", "Smartest", "Wisest", "Healthiest", "Most Attractive", "Quickest",
                                 "Deadliest Creature Defeated", "Most Experienced Explorer", "Wealthiest Explorer",
                                 "Master of Fighting", "Master of Magic", "Master of Thieving"}));
    // The 30 characters reach up to and including the opening quote, so the holder's name may be
    // anything, but no day may stand in front of it.
    for (const std::string& t : s.texts) EXPECT_EQ(t.substr(0, 30), "Set by Original RecordHolder \"") << t;
    EXPECT_NE(s.texts[0].find("\"\rWith a "), std::string::npos);
    EXPECT_EQ(s.texts[0].substr(s.texts[0].size() - 9), " Strength");
    EXPECT_NE(s.texts[6].find("\rDefeated a \""), std::string::npos);
    // A single ampersand in a label's caption marks an access key, so the text doubles it to show
    // one.
    EXPECT_NE(s.texts[10].find("\rHaving a spell knowledge && power of "), std::string::npos);

    HallRecord r;
    r.Value = vb::Currency(19);
    r.Holder = "Aldric";
    // The expected texts name a fixed day, so they hold only while the test clock stands at that
    // day.
    r.Date = vb::DayNumber(vb::Today());
    kelhalWriteRecord(0, r);
    // The same record is written again with only its value changed; holder and day stay as set for
    // record 0.
    r.Value = vb::Currency(1234567);
    kelhalWriteRecord(8, r);
    s = open();
    EXPECT_EQ(s.texts[0], "Set on 12/21/2026 by \"Aldric\"\rWith a 19 Strength");
    EXPECT_EQ(s.texts[8], "Set on 12/21/2026 by \"Aldric\"\rHaving a total of 1,234,567 gold in the Bank");
}

TEST_F(HallWindow, EveryTextShowsItsTwoLinesOnTheSmallAndTheLargerScreen) {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        SCOPED_TRACE(w);
        // The size has to be set before the window opens. Each call of open loads a new window, so
        // the second pass really meets the larger screen.
        vb::Screen.setSizePixels(w, h);
        EXPECT_EQ(open().cut, Texts{});
    }
}

}  // namespace
}  // namespace keldar
