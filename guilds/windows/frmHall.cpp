/*
 * Fills the hall of records window with twelve records in two columns, numbers 0 to 5 on the left
 * and 6 to 11 on the right. The design holds just the first heading and text of each column;
 * modShowRecords loads the other five pairs at run time and stacks them downwards. Form_Load then
 * sizes the dialog and finally shrinks any text that is too wide, an order that matters because
 * the fit is measured against the final widths.
 */
#include "guilds/windows/frmHall.h"

#include <vector>

#include "guilds/hall_of_records.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

// The shared instance through which other code opens the window.
vb::DefaultForm<frmHallForm> frmHall;

namespace {

using vb::Integer;

// Colours are written blue, green, red from the high byte down, so E0 is the blue part here and 80
// in the next constant is blue alone.
constexpr vb::Long kLightYellow = 0x00E0FFFF;
constexpr vb::Long kDarkBlue = 0x00800000;

// Builds element 0 of a heading array, the pattern from which the later elements are loaded. The
// box argument is the picPicture index the label sits in: 1 is the left column, 0 the right one.
vb::ControlDesign heading(const char* name, vb::Single left, vb::Single top, Integer box) {
    return vb::label(name, left, top, 3450, 240)
        .index(0)
        .in("picPicture", box)
        .back(kLightYellow)
        .fore(vb::vbWindowText);
}

// The height of 435 twips leaves room for two lines, which is why fitTwoLines must keep each line
// from wrapping.
vb::ControlDesign recordText(const char* name, vb::Single top, Integer box) {
    return vb::label(name, 0, top, 3435, 435)
        .index(0)
        .in("picPicture", box)
        .back(kLightYellow)
        .fore(kDarkBlue)
        .rightAligned()
        .withFont("MS Sans Serif", 8.25f, false)
        // A long holder's name still leaves room for the second line in our font.
        .withTag(":9");
}

// The picture boxes run against their indexes: element 1 stands on the left and element 0 on the
// right. Code that places labels by box number depends on this.
const vb::FormDesign kDesign =
    vb::form("frmHall", "Hall of Records", 7665, 5055)
        .helpContext(help_contexts::kHallOfRecords)
        .fixedDialog()
        .notInTaskbar()
        .noMinMax()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::label("lblLabel", 150, 15, 7305, 330, "Records && Masters of Abilities")
                .index(1)
                .fore(0x0000FFFF)
                .centred()
                .transparent()
                .withFont("MS Sans Serif", 13.5f, true)
                .withTag(":14"),
            vb::pictureBox("picPicture", 180, 390, 3510, 4200).index(1).back(kLightYellow),
            heading("lblRecordStat", 30, 15, 1),
            recordText("lblRecordChar", 255, 1),
            vb::pictureBox("picPicture", 3915, 390, 3510, 4200).index(0).back(kLightYellow),
            heading("lblHistoryStat", 30, 0, 0).index(0),
            recordText("lblHistoryChar", 240, 0),
            vb::button("cmdCommand", 5370, 4665, 2085, 345, "E&xit").index(0).isDefault().isCancel(),
        });

// Position i belongs to record i and to gsStatNames(i), so the order of these words must follow
// the order of the statistics.
const char* const kStatHeadings[6] = {"Strongest", "Smartest", "Wisest", "Healthiest", "Most Attractive", "Quickest"};
// Position i belongs to record 6 + i and to case i of historyLine; all three must be changed
// together.
const char* const kHistoryHeadings[6] = {
    "Deadliest Creature Defeated", "Most Experienced Explorer", "Wealthiest Explorer",
    "Master of Fighting",          "Master of Magic",           "Master of Thieving"};

// "Set on <date> by " or "Set by Original RecordHolder ", then the holder in double quotes.
std::string setLine(const HallRecord& r) {
    // A Date of 0 marks a record without a day, which gets the wording for the original holder.
    std::string line = r.Date != 0
                           ? "Set on " + vb::Format(vb::DateTime{static_cast<double>(r.Date)}, "Short Date") + " by "
                           : std::string("Set by Original RecordHolder ");
    return line + "\"" + vb::RTrim(r.Holder.str()) + "\"";
}

// Str puts a blank before a number that is not negative, so 12 comes out as " 12" until Trim
// removes it.
std::string plain(const vb::Currency& v) { return vb::Trim(vb::Str(v)); }

// Words the value by the kind of record: a monster code for 0, amounts for 1 and 2, and plain
// skill totals for the rest.
std::string historyLine(Integer i, const HallRecord& r) {
    switch (i) {
    case 0: {
        std::string name;
        // An unknown or unusable monster code leaves the name empty, and the line is still shown
        // with empty quotes.
        kelResumeNext([&] {
            Integer m = monFindByNumber(vb::CInt(r.Value));
            if (m >= 0 && m < giNumMonsters) name = vb::RTrim(gudtMonsters(m).Name);
        });
        return "Defeated a \"" + name + "\"";
    }
    case 1: return "Having " + FormatMoney(r.Value, 0) + " total experience";
    case 2: return "Having a total of " + FormatMoney(r.Value, 0) + " gold in the Bank";
    case 3: return "Having a combined fighting skill of " + plain(r.Value);
    // The doubled ampersand shows as a single one, since a label takes a lone ampersand as the
    // mark of an access key.
    case 4: return "Having a spell knowledge && power of " + plain(r.Value);
    default: return "Having a total thieving skill of " + plain(r.Value);
    }
}

// Places element i of a heading and text pair directly under element i - 1's text.
void stack(vb::ControlArray<vb::Label>& heads, vb::ControlArray<vb::Label>& texts, Integer i) {
    // Element i - 1 must already be in place, so callers go upwards from 1. With the design's
    // sizes the left column has text 0 at 255 with height 435, which puts heading 1 at 690 and
    // text 1 at 690 + 240 = 930.
    heads.Load(i);
    texts.Load(i);
    heads(i).setTop(texts(i - 1).Top() + texts(i - 1).Height());
    texts(i).setTop(heads(i).Top() + heads(i).Height());
}

// A long holder's name would wrap the first line and push the second out of the text's two lines:
// the text is shown smaller until each line fits the width.
void fitTwoLines(vb::Label& text) {
    std::vector<std::string> lines;
    const std::string& c = text.Caption();
    // The comparison with <= lets an empty last line through as well; each turn moves past the
    // carriage return it found.
    for (std::size_t at = 0; at <= c.size();) {
        std::size_t end = c.find('\r', at);
        if (end == std::string::npos) end = c.size();
        lines.push_back(c.substr(at, end - at));
        at = end + 1;
    }
    // A working copy that tooWide reads by reference, so each reduction below changes what the
    // next measurement sees. The label itself is changed once, at the end.
    vb::FontDesc font = text.font();
    auto tooWide = [&] {
        for (const std::string& line : lines)
            if (vb::textWidthTwips(font, line) > text.Width() - 60) return true;
        return false;
    };
    // A text that already fits keeps its font untouched.
    if (!tooWide()) return;
    while (font.size > 6 && tooWide()) font.size -= 0.5f;
    // The steps are half a point and stop at the first size of 6 or less, even if a line is still
    // too wide. From 8.25 the smallest result is therefore 5.75.
    text.setFontSize(font.size);
}

}  // namespace

frmHallForm::frmHallForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
}

// The rows must exist before kelSizeDialog runs, because labels loaded afterwards would miss the
// sizing.
void frmHallForm::Form_Load() {
    modShowRecords();
    kelSizeDialog(*this);
    // Each text is fitted in its own kelResumeNext, so that a row that failed to load does not
    // stop the others.
    for (Integer i = 0; i <= 5; ++i) {
        kelResumeNext([&] { fitTwoLines(lblRecordChar(i)); });
        kelResumeNext([&] { fitTwoLines(lblHistoryChar(i)); });
    }
}

void frmHallForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmHallForm::cmdCommand_Click(Integer Index) {
    if (Index == 0) vb::Unload(*this);
}

void frmHallForm::modShowRecords() {
    HallRecord r;
    for (Integer i = 0; i <= 5; ++i) {
        // Row 0 comes from the design and is the anchor; the rows after it are loaded and placed
        // below their predecessor.
        kelResumeNext([&] {
            if (i > 0) stack(lblRecordStat, lblRecordChar, i);
        });
        kelResumeNext([&] { lblRecordStat(i).setCaption(kStatHeadings[i]); });
        kelResumeNext([&] {
            // Reading and captioning share one block, so a failed read skips the caption and
            // cannot show the previous record's data, which r may still hold.
            kelhalReadRecord(i, r);
            lblRecordChar(i).setCaption(setLine(r) + "\rWith a " + plain(r.Value) + " " + gsStatNames(i));
        });
        // Controls loaded at run time start out hidden, so every row is made visible once its
        // captions are set.
        kelResumeNext([&] {
            lblRecordStat(i).setVisible(true);
            lblRecordChar(i).setVisible(true);
        });
    }
    for (Integer i = 0; i <= 5; ++i) {
        kelResumeNext([&] {
            if (i > 0) stack(lblHistoryStat, lblHistoryChar, i);
        });
        kelResumeNext([&] { lblHistoryStat(i).setCaption(kHistoryHeadings[i]); });
        kelResumeNext([&] {
            // The right column continues the numbering of the same record list: row 0 is record 6
            // and row 5 is record 11.
            kelhalReadRecord(static_cast<Integer>(6 + i), r);
            lblHistoryChar(i).setCaption(setLine(r) + "\r" + historyLine(i, r));
        });
        kelResumeNext([&] {
            lblHistoryStat(i).setVisible(true);
            lblHistoryChar(i).setVisible(true);
        });
    }
}

}  // namespace keldar
