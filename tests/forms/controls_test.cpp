// What controls raise when code changes them, as the game's windows rely on: a label's caption
// raises Change (message ports), setting ListIndex or Value raises Click, scroll bars keep Change
// apart from Scroll, a tab set from code raises Click with the tab before.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

const vb::FormDesign kDesign =
    vb::form("frmControls", "Controls", 6000, 4500)
        .controls({
            vb::label("lblCall", 0, 0, 100, 100).hidden(),
            vb::listBox("lstNames", 100, 100, 2000, 1200),
            vb::comboBox("cmbPick", 2200, 100, 1800, 315, vb::vbComboDropDownList),
            vb::comboBox("cmbEdit", 2200, 500, 1800, 315),
            vb::checkBox("chkOption", 100, 1400, 2000, 255, "&Music"),
            vb::frame("fraGroup", 100, 1800, 2500, 1200, "Group"),
            vb::optionButton("optKind", 120, 240, 1200, 255, "A").index(0).in("fraGroup"),
            vb::optionButton("optKind", 120, 540, 1200, 255, "B").index(1).in("fraGroup"),
            vb::optionButton("optOther", 3000, 1800, 1200, 255, "Other"),
            vb::hScrollBar("hsbVolume", 100, 3100, 2500, 255).range(1, 256).withValue(128).steps(1, 16),
            vb::tabControl("tabPages", 3000, 2200, 2800, 2000, {"One", "Two", "Three"}),
            vb::label("lblOnTwo", 100, 500, 1000, 255, "on page two").onTab("tabPages", 1),
            vb::textBox("txtName", 100, 3500, 2000, 315).withMaxLength(10),
            vb::textBox("txtPassword", 2200, 3500, 2000, 315).password(),
        });

class frmControlsForm : public vb::Form {
public:
    frmControlsForm() : vb::Form(kDesign) {
        lblCall.Change = [this] { log.push_back("lblCall_Change " + lblCall.Caption()); };
        lstNames.Click = [this] { log.push_back("lstNames_Click " + std::to_string(lstNames.ListIndex())); };
        cmbPick.Click = [this] { log.push_back("cmbPick_Click " + cmbPick.Text()); };
        cmbEdit.Click = [this] { log.push_back("cmbEdit_Click " + cmbEdit.Text()); };
        cmbEdit.Change = [this] { log.push_back("cmbEdit_Change " + cmbEdit.Text()); };
        chkOption.Click = [this] { log.push_back("chkOption_Click " + std::to_string(chkOption.Value())); };
        optKind.Click = [this](vb::Integer Index) { log.push_back("optKind_Click " + std::to_string(Index)); };
        optOther.Click = [this] { log.push_back("optOther_Click"); };
        hsbVolume.Change = [this] { log.push_back("hsbVolume_Change " + std::to_string(hsbVolume.Value())); };
        hsbVolume.Scroll = [this] { log.push_back("hsbVolume_Scroll " + std::to_string(hsbVolume.Value())); };
        tabPages.Click = [this](vb::Integer PreviousTab) {
            log.push_back("tabPages_Click " + std::to_string(PreviousTab) + "->" + std::to_string(tabPages.Tab()));
        };
        txtName.Change = [this] { log.push_back("txtName_Change " + txtName.Text()); };
    }
    vb::Label lblCall{this, "lblCall"};
    vb::ListBox lstNames{this, "lstNames"};
    vb::ComboBox cmbPick{this, "cmbPick"};
    vb::ComboBox cmbEdit{this, "cmbEdit"};
    vb::CheckBox chkOption{this, "chkOption"};
    vb::ControlArray<vb::OptionButton> optKind{this, "optKind"};
    vb::OptionButton optOther{this, "optOther"};
    vb::HScrollBar hsbVolume{this, "hsbVolume"};
    vb::SSTab tabPages{this, "tabPages"};
    vb::TextBox txtName{this, "txtName"};
    vb::TextBox txtPassword{this, "txtPassword"};
    std::vector<std::string> log;
    std::vector<std::string> take() {
        auto out = log;
        log.clear();
        return out;
    }
};

vb::DefaultForm<frmControlsForm> frmControls;

using Log = std::vector<std::string>;

TEST_F(FormsTest, CaptionOfALabelRaisesChangeEveryTime) {
    auto& f = *frmControls;
    f.lblCall.setCaption("UPDATE");
    f.lblCall.setCaption("UPDATE");
    f.lblCall.setCaption("");
    EXPECT_EQ(f.take(), (Log{"lblCall_Change UPDATE", "lblCall_Change UPDATE", "lblCall_Change "}));
}

TEST_F(FormsTest, ListIndexFromCodeClicksAsTheUserDoes) {
    auto& f = *frmControls;
    for (const char* n : {"Ann", "Bert", "Cid"}) f.lstNames.AddItem(n);
    f.lstNames.setItemData(f.lstNames.NewIndex(), 42);
    f.lstNames.setListIndex(1);
    EXPECT_EQ(f.lstNames.Text(), "Bert");
    vb::testing::choose(f.lstNames, 0);
    f.lstNames.RemoveItem(0);  // the chosen entry goes: nothing is chosen, no Click
    EXPECT_EQ(f.lstNames.ListIndex(), -1);
    EXPECT_EQ(f.take(), (Log{"lstNames_Click 1", "lstNames_Click 0"}));
    EXPECT_EQ(f.lstNames.ItemData(1), 42);
    EXPECT_EQ(qobject_cast<QListWidget*>(f.lstNames.widget())->count(), 2);
    EXPECT_THROW(f.lstNames.setListIndex(2), vb::Error);
    EXPECT_EQ(f.lstNames.List(5), "");  // past the end reads as empty
}

// A long list filled from the top, each new entry selected, as the guild log fills its list: the
// window shows every entry in order with the selection on screen, and a click after more changes
// chooses the entry under it.
TEST_F(FormsTest, ALongListFilledFromTheTopShowsEveryEntry) {
    auto& f = *frmControls;
    f.Show();
    vb::testing::flush();
    auto* widget = qobject_cast<QListWidget*>(f.lstNames.widget());
    const auto shown = [&] {
        std::vector<std::string> rows;
        for (int i = 0; i < widget->count(); ++i) rows.push_back(widget->item(i)->text().toStdString());
        return rows;
    };
    std::vector<std::string> expected;
    for (int i = 0; i < 500; ++i) {
        f.lstNames.AddItem("entry " + std::to_string(i), 0);
        f.lstNames.setListIndex(0);
        expected.insert(expected.begin(), "entry " + std::to_string(i));
    }
    f.lstNames.RemoveItem(1);
    expected.erase(expected.begin() + 1);
    f.lstNames.setList(2, "changed");
    expected[2] = "changed";
    f.lstNames.Refresh();  // on the screen: painted at once, with every change
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(widget->currentRow(), 0);
    // A few changes more, then a click: the widget has them before it takes the click.
    f.lstNames.AddItem("last", 499);
    expected.insert(expected.begin() + 499, "last");
    f.take();
    vb::testing::choose(f.lstNames, 3);
    EXPECT_EQ(f.lstNames.ListIndex(), 3);
    EXPECT_EQ(f.lstNames.Text(), expected[3]);
    EXPECT_EQ(f.take(), (Log{"lstNames_Click 3"}));
    vb::testing::flush();
    EXPECT_EQ(shown(), expected);
    f.lstNames.Clear();
    vb::testing::flush();
    EXPECT_EQ(widget->count(), 0);
}

TEST_F(FormsTest, ComboBoxesClickOnAChoiceAndEditableOnesChangeOnText) {
    auto& f = *frmControls;
    for (const char* n : {"Human", "Elf", "Dwarf"}) {
        f.cmbPick.AddItem(n);
        f.cmbEdit.AddItem(n);
    }
    f.cmbPick.setListIndex(2);
    vb::testing::choose(f.cmbPick, 1);
    EXPECT_EQ(f.cmbPick.Text(), "Elf");
    f.cmbEdit.setEnabled(false);
    f.cmbEdit.setText("No other characters in the area!");  // shown even while disabled
    EXPECT_EQ(qobject_cast<QComboBox*>(f.cmbEdit.widget())->currentText().toStdString(),
              "No other characters in the area!");
    f.cmbEdit.setListIndex(0);
    EXPECT_EQ(f.cmbEdit.Text(), "Human");
    EXPECT_EQ(f.take(), (Log{"cmbPick_Click Dwarf", "cmbPick_Click Elf",
                             "cmbEdit_Change No other characters in the area!", "cmbEdit_Click Human"}));
    EXPECT_THROW(f.cmbPick.setText("Orc"), vb::Error);  // a drop-down list takes only its entries

    // The list opens with an entry highlighted: the chosen one, or the first while none is chosen;
    // opening it chooses nothing.
    f.Show();
    for (auto [chosen, highlighted] : {std::pair{1, 1}, std::pair{-1, 0}}) {
        f.cmbPick.setListIndex(static_cast<vb::Integer>(chosen));
        f.take();
        auto* combo = qobject_cast<QComboBox*>(f.cmbPick.widget());
        combo->showPopup();
        EXPECT_EQ(combo->view()->currentIndex().row(), highlighted) << chosen;
        combo->hidePopup();
        EXPECT_EQ(f.cmbPick.ListIndex(), chosen);
        EXPECT_EQ(f.take(), Log{});
    }
}

TEST_F(FormsTest, CheckAndOptionValuesFromCodeClick) {
    auto& f = *frmControls;
    f.Show();
    f.chkOption.setValue(vb::vbChecked);
    f.chkOption.setValue(vb::vbChecked);  // no change, no Click
    vb::testing::click(f.chkOption);
    EXPECT_EQ(f.chkOption.Value(), vb::vbUnchecked);
    f.optKind(0).setValue(true);
    f.optOther.setValue(true);  // another container: the group keeps its choice
    vb::testing::click(f.optKind(1));
    EXPECT_TRUE(f.optKind(1).Value());
    EXPECT_FALSE(f.optKind(0).Value());
    EXPECT_TRUE(f.optOther.Value());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(f.optKind(0).widget())->isChecked());
    EXPECT_EQ(f.take(),
              (Log{"chkOption_Click 1", "chkOption_Click 0", "optKind_Click 0", "optOther_Click", "optKind_Click 1"}));
}

TEST_F(FormsTest, ScrollBarsKeepChangeApartFromScroll) {
    auto& f = *frmControls;
    f.hsbVolume.setValue(200);
    f.hsbVolume.setValue(200);
    vb::testing::dragThumb(f.hsbVolume, 64);
    EXPECT_EQ(f.hsbVolume.Value(), 64);
    EXPECT_EQ(f.take(), (Log{"hsbVolume_Change 200", "hsbVolume_Scroll 64", "hsbVolume_Change 64"}));
    EXPECT_THROW(f.hsbVolume.setValue(0), vb::Error);  // below Min
}

TEST_F(FormsTest, TabSetFromCodeClicksWithThePreviousTab) {
    auto& f = *frmControls;
    f.Show();
    auto& onTwo = f.controlNamed("lblOnTwo");
    EXPECT_FALSE(onTwo.widget()->isVisibleTo(f.clientWidget()));
    f.tabPages.setTab(1);
    EXPECT_TRUE(onTwo.widget()->isVisibleTo(f.clientWidget()));
    f.tabPages.setTab(1);
    vb::testing::clickTab(f.tabPages, 2);
    EXPECT_EQ(f.take(), (Log{"tabPages_Click 0->1", "tabPages_Click 1->2"}));
    // A control on a page is placed from the tab control's corner, tab row included.
    EXPECT_EQ(onTwo.Left(), 100);
    EXPECT_EQ(onTwo.widget()->mapTo(f.tabPages.widget(), QPoint(0, 0)), QPoint(7, 33));
}

TEST_F(FormsTest, TextBoxesLimitAndMaskWhatIsTyped) {
    auto& f = *frmControls;
    f.txtName.setText("Gorm");
    vb::testing::type(f.txtName, "abcdefgh");
    EXPECT_EQ(f.txtName.Text(), "Gormabcdef");  // MaxLength 10
    auto* pw = qobject_cast<QLineEdit*>(f.txtPassword.widget());
    vb::testing::type(f.txtPassword, "secret");
    EXPECT_EQ(f.txtPassword.Text(), "secret");
    EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
    EXPECT_EQ(pw->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pw), 'X');
    Log log = f.take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "txtName_Change Gorm");
    EXPECT_EQ(log.back(), "txtName_Change Gormabcdef");
    // Text in the code page: a character it has (é) is taken, one it lacks (ā) is not.
    f.txtName.setText("");
    qobject_cast<QLineEdit*>(f.txtName.widget())->setText(QString::fromUtf8("Caf\u00e9\u0101"));
    emit qobject_cast<QLineEdit*>(f.txtName.widget())->textEdited(QString());
    EXPECT_EQ(f.txtName.Text(), "Caf\xE9");
}

}  // namespace
