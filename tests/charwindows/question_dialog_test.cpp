// The question dialog in its modes: what it shows, how the typed text is limited, which entries
// its lists offer and what each way of closing it answers.
#include "charwindows/question_dialog.h"
#include "charwindows/frmInteract.h"
#include "shell/key_queue.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using test::MenuTest;
using Action = std::function<void(frmInteractForm&)>;
using Names = std::vector<std::string>;

class QuestionDialog : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        notFirstRun();
    }
    void TearDown() override {
        giKeyQueueCount = 0;
        gbInGame = false;
        MenuTest::TearDown();
    }
    // Asks in a mode while the player does `action` in the open dialog; `seen` gets what it showed.
    QuestionAnswer ask(const std::string& mode, Action action, const std::string& defaultText = "") {
        dialogs->onModal("frmInteract", [this, action](vb::Form& f) {
            auto& q = static_cast<frmInteractForm&>(f);
            seen = Seen{};
            seen.list = q.cmbCharacter.Visible();
            seen.listEnabled = q.cmbCharacter.Enabled();
            seen.text = q.txtQuestion.Visible();
            seen.okEnabled = q.cmdOK.Enabled();
            seen.maxLength = q.txtQuestion.MaxLength();
            seen.mask = q.txtQuestion.PasswordChar();
            seen.listText = q.cmbCharacter.Text();
            for (vb::Integer i = 0; i < q.cmbCharacter.ListCount(); ++i) seen.entries.push_back(q.cmbCharacter.List(i));
            for (vb::Integer i = 0; i <= 3; ++i)
                if (q.cmdCompanion(i).Visible()) seen.buttons.push_back(q.cmdCompanion(i).Caption());
            if (action) action(q);
        });
        return views::kelAsk("Question", "What now?", defaultText, mode);
    }
    struct Seen {
        bool list = false, listEnabled = false, text = false, okEnabled = false;
        vb::Integer maxLength = 0;
        std::string mask, listText;
        Names entries, buttons;
    } seen;

    // Stored characters in the roster: name, dungeon level, area, status.
    void roster(std::initializer_list<std::tuple<const char*, int, int, int>> entries) {
        gudtCharRoster.ReDim(0, static_cast<long>(entries.size()) - 1);
        long r = 0;
        for (auto [name, level, area, status] : entries) {
            CharRosterEntry& e = gudtCharRoster(r++);
            e.Name = name;
            e.DungeonLevel = static_cast<vb::Integer>(level);
            e.Area = static_cast<vb::Integer>(area);
            e.DeadStatus = static_cast<vb::Integer>(status);
            e.RecordNo = static_cast<vb::Integer>(r + 2);
        }
    }
    // The party: names, all standing where the first stands.
    void party(std::initializer_list<const char*> names, int level = 2, int area = 5) {
        gudtCharacters.ReDim(0, static_cast<long>(names.size()) - 1);
        long i = 0;
        for (const char* n : names) {
            Character& c = gudtCharacters(i++);
            c = Character{};
            c.Name = n;
            c.DungeonLevel = static_cast<vb::Integer>(level);
            c.Area = static_cast<vb::Integer>(area);
            for (long k = 0; k <= 4; ++k) c.Companions(k).Monster = -1;
        }
        giActiveChar = 0;
    }
};

void typeAndOK(frmInteractForm& q, const std::string& text) {
    if (!text.empty()) vb::testing::type(q.txtQuestion, text);
    vb::testing::click(q.cmdOK);
}

TEST_F(QuestionDialog, TextModesAnswerTheTextAndTellACancelFromAnyTypedText) {
    struct Case {
        const char* mode;
        std::string typed;  // "" with OK: nothing typed; "<cancel>": the Cancel button
        bool cancelled;
        std::string text;
        std::string classic;  // what kelAskQuestion answers
    } cases[] = {
        {"PASSWORD", "secret", false, "secret", "secret"},
        {"PASSWORD", "", false, "", ""},
        // A password may be "-1": only the Cancel button cancels.
        {"PASSWORD", "-1", false, "-1", "-1"},
        {"PASSWORD", "<cancel>", true, "", "-1"},
        {"INQUERY", "", false, "", ""},
        {"INQUERY", "<cancel>", true, "", ""},
        {"COMPNAME", "", true, "", "-1"},
        {"COMPNAME", "Fang", false, "Fang", "Fang"},
        {"TELEPORT", "12,4,3", false, "12,4,3", "12,4,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.typed);
        Action act = [&c](frmInteractForm& q) {
            if (c.typed == "<cancel>") vb::testing::click(q.cmdCancel);
            else typeAndOK(q, c.typed);
        };
        QuestionAnswer a = ask(c.mode, act);
        EXPECT_EQ(a.cancelled, c.cancelled);
        EXPECT_EQ(a.text, c.text);
        dialogs->onModal("frmInteract", [act](vb::Form& f) { act(static_cast<frmInteractForm&>(f)); });
        EXPECT_EQ(kelAskQuestion("Question", "What now?", "", *kelQuestionMode(c.mode)), c.classic);
        EXPECT_FALSE(frmInteract.isLoaded()) << "every question unloads its dialog";
    }
}

TEST_F(QuestionDialog, TypedTextIsLimitedByModeAndAPasswordIsMasked) {
    struct Case {
        const char* mode;
        vb::Integer limit;
        const char* mask;
    } cases[] = {{"PASSWORD", 10, "X"}, {"COMPNAME", 15, ""}, {"INQUERY", 50, ""}, {"TELEPORT", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        QuestionAnswer a = ask(c.mode, [](frmInteractForm& q) { typeAndOK(q, std::string(60, 'a')); });
        EXPECT_EQ(seen.maxLength, c.limit);
        EXPECT_EQ(seen.mask, c.mask);
        EXPECT_EQ(a.text.size(), c.limit ? static_cast<std::size_t>(c.limit) : 60u);
        EXPECT_TRUE(seen.text);
        EXPECT_FALSE(seen.list);
    }
}

// In every mode the shown controls stand inside the dialog, clear of one another (the location
// modes put the text box a line lower, and the buttons with it).
TEST_F(QuestionDialog, EveryModesControlsStandInsideTheDialogAndApart) {
    party({"Aldric", "Bryn"});
    for (const char* mode : {"PASSWORD", "LOADCHAR", "TELEPORT", "DISPLACEMENT", "COMP", "INQUERY"}) {
        SCOPED_TRACE(mode);
        std::vector<QRect> boxes;
        QRect inside;
        ask(mode, [&](frmInteractForm& q) {
            inside = q.clientWidget()->rect();
            for (vb::Control* c : q.Controls())
                if (c->widget() && c->widget()->isVisible()) boxes.push_back(c->widget()->geometry());
            vb::testing::click(q.cmdCancel);
        });
        ASSERT_FALSE(boxes.empty());
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            EXPECT_TRUE(inside.contains(boxes[a])) << a;
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " " << b;
        }
    }
}

TEST_F(QuestionDialog, RosterListsOfferWhoTheModeAllowsAndNeverTheActingCharacter) {
    party({"Aldric", "Bryn"});
    gudtCharacters(1).Carrying = 4 + 3;  // Bryn carries roster entry 3
    roster({{"Aldric", 2, 5, 0},
            {"Bryn", 2, 5, 0},
            {"Cora", 2, 5, 0},
            {"Dorn", 2, 5, 1},
            {"Edda", 2, 5, 1},
            {"Fenn", 9, 1, 1},
            {"Gil", 2, 0, 8},
            {"Hale", 5, 0, 8}});
    struct Case {
        const char* mode;
        Names entries;
    } cases[] = {
        {"LOADCHAR", {"Bryn", "Cora", "Dorn", "Edda", "Fenn", "Gil", "Hale"}},
        {"LOCATE", {"Bryn", "Cora", "Dorn", "Edda", "Fenn", "Gil", "Hale"}},
        {"JOIN", {"Cora", "Dorn", "Edda"}},
        {"PICKUP", {"Edda"}},
        {"SPELLRAISE", {"Edda"}},
        {"FETCH", {"Gil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ask(c.mode, nullptr);
        EXPECT_EQ(seen.entries, c.entries);
        EXPECT_TRUE(seen.list);
        EXPECT_FALSE(seen.text);
        EXPECT_EQ(seen.listText, c.entries.front()) << "the first entry is chosen";
    }
    // On level 3 the fetch reaches every character in rock at level 3 and below.
    party({"Aldric"}, 3, 0);
    ask("FETCH", nullptr);
    EXPECT_EQ(seen.entries, (Names{"Hale"}));
}

TEST_F(QuestionDialog, AListTextIsMatchedWholeOrByItsBeginning) {
    party({"Aldric"});
    roster({{"Aldric", 0, 0, 0}, {"Bryn", 0, 0, 0}, {"Bryndis", 0, 0, 0}, {"Cora", 0, 0, 0}});
    auto chooseText = [](const std::string& text) {
        return [text](frmInteractForm& q) {
            q.cmbCharacter.setText(text);
            vb::testing::click(q.cmdOK);
        };
    };
    // An exact name wins over the entries it begins; the answer is the roster index.
    EXPECT_EQ(ask("LOADCHAR", chooseText("bryn")).text, "1");
    EXPECT_EQ(ask("LOADCHAR", chooseText("co")).text, "3");
    // A prefix of two entries, or of none, keeps the dialog open with the list text as it ends.
    std::string after;
    QuestionAnswer a = ask("LOADCHAR", [&after](frmInteractForm& q) {
        q.cmbCharacter.setText("Bry");
        vb::testing::click(q.cmdOK);
        after = q.cmbCharacter.Text();
        EXPECT_FALSE(q.mbAnswered);
        q.cmbCharacter.setText("Zed");
        vb::testing::click(q.cmdOK);
        EXPECT_EQ(q.cmbCharacter.Text(), "Zed");
        EXPECT_FALSE(q.mbAnswered);
        vb::testing::click(q.cmdOK);
        EXPECT_FALSE(q.mbAnswered);
        q.cmbCharacter.setText(after);
        vb::testing::click(q.cmdOK);
    });
    EXPECT_EQ(after, "Bryndis") << "the later of the two entries";
    EXPECT_EQ(a.text, "2");
    // The party modes answer a party index.
    party({"Aldric", "Bryn", "Cora"});
    EXPECT_EQ(ask("SPELL", chooseText("Cora")).text, "2");
}

TEST_F(QuestionDialog, EmptyListsSayWhyAndOnlyCancelRemains) {
    party({"Aldric"});
    roster({{"Aldric", 2, 5, 0}});
    struct Case {
        const char* mode;
        const char* message;
    } cases[] = {{"PICKUP", "No other characters in the area!"},
                 {"JOIN", "No other characters in the area!"},
                 {"SPELLRAISE", "No characters to resurrect!"},
                 {"LOADCHAR", "No characters available for this selection!"},
                 {"FETCH", "No characters available for this selection!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        QuestionAnswer a = ask(c.mode, [](frmInteractForm& q) { vb::testing::click(q.cmdCancel); });
        EXPECT_EQ(seen.listText, c.message);
        EXPECT_TRUE(seen.list);
        EXPECT_FALSE(seen.listEnabled);
        EXPECT_FALSE(seen.okEnabled);
        EXPECT_TRUE(a.cancelled);
    }
    // A refresh that finds entries shows them but does not enable what the empty list disabled.
    ask("LOADCHAR", [this](frmInteractForm& q) {
        roster({{"Aldric", 2, 5, 0}, {"Bryn", 2, 5, 0}});
        q.UpdateCharData("update");
        EXPECT_EQ(q.cmbCharacter.ListCount(), 1);
        EXPECT_EQ(q.cmbCharacter.Text(), "Bryn");
        EXPECT_FALSE(q.cmdOK.Enabled());
        EXPECT_FALSE(q.cmbCharacter.Enabled());
        vb::testing::click(q.cmdCancel);
    });
}

TEST_F(QuestionDialog, CompanionButtonsAnswerMinusTenOnwards) {
    party({"Aldric"});
    roster({{"Aldric", 2, 5, 0}});
    Character& c = gudtCharacters(0);
    auto companion = [&c](long slot, int hits, int binding) {
        c.Companions(slot).Monster = 3;
        c.Companions(slot).Hits = static_cast<vb::Integer>(hits);
        c.Companions(slot).Binding = static_cast<vb::Integer>(binding);
    };
    companion(0, 10, 100);  // bound, alive
    companion(1, 0, 100);   // bound, down
    companion(3, 7, 0);     // alive, not bound
    ask("COMP", nullptr);
    EXPECT_EQ(seen.buttons, (Names{"&1"}));
    EXPECT_FALSE(seen.text);
    ask("SPELLHEAL", nullptr);
    EXPECT_EQ(seen.buttons, (Names{"&1", "&2", "&4"}));
    QuestionAnswer a = ask("SPELLRAISE", [](frmInteractForm& q) {
        EXPECT_FALSE(q.cmbCharacter.Enabled()) << "nobody to resurrect";
        vb::testing::click(q.cmdCompanion(1));
    });
    EXPECT_EQ(seen.buttons, (Names{"&2"}));
    EXPECT_EQ(seen.listText, "No characters to resurrect!");
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.text, "-11");
    // The four buttons stand in a row, the fourth where the design put the first.
    ask("SPELLHEAL", [](frmInteractForm& q) {
        for (vb::Integer i = 0; i < 3; ++i)
            EXPECT_EQ(q.cmdCompanion(i).Left() + q.cmdCompanion(i).Width(), q.cmdCompanion(i + 1).Left());
        vb::testing::click(q.cmdCompanion(3));
    });
    // Without a bound companion able to fight, only Cancel is left.
    c.Companions(0).Hits = 0;
    QuestionAnswer none = ask("COMP", [](frmInteractForm& q) {
        EXPECT_EQ(q.txtQuestion.Text(), "No bound companions to select!");
        EXPECT_FALSE(q.txtQuestion.Enabled());
        vb::testing::key(q, vb::vbKeyReturn, 0, "\r");
    });
    EXPECT_TRUE(seen.buttons.empty());
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_TRUE(none.cancelled);
}

TEST_F(QuestionDialog, QueuedKeysAreReplayedIntoQuestionsButNeverIntoAPassword) {
    party({"Aldric"});
    gbInGame = true;
    // Two empty entries: taken off the queue without typing anything.
    gudtKeyQueue.ReDim(0, 1);
    gudtKeyQueue(0) = gudtKeyQueue(1) = QueuedKey{};
    giKeyQueueCount = 2;
    ask("PASSWORD", [](frmInteractForm& q) { vb::testing::click(q.cmdCancel); });
    EXPECT_EQ(giKeyQueueCount, 2);
    ask("SPELL", [](frmInteractForm& q) { vb::testing::click(q.cmdCancel); });
    EXPECT_EQ(giKeyQueueCount, 0);
    // A list with nobody to offer still takes the waiting keys: Esc among them can close it.
    roster({{"Aldric", 2, 5, 0}});
    giKeyQueueCount = 2;
    ask("PICKUP", [](frmInteractForm& q) { vb::testing::click(q.cmdCancel); });
    EXPECT_EQ(giKeyQueueCount, 0);
}

}  // namespace
}  // namespace keldar
