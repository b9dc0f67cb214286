// The objects window's Companions page: the shown character's four companion slots (picture,
// name and hits), the carrying line, and what the mouse does there: rename, reorder, kick out,
// attack one's own companion, open its detail page and drag it to other windows.
#include <algorithm>
#include <utility>

#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/information_pages.h"
#include "charwindows/party_window.h"
#include "charwindows/question_dialog.h"
#include "combat/companion_loyalty.h"
#include "guilds/library_file.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

using vb::Integer;
using vb::Single;

// The picture number last loaded into each slot's image, kept so that a redraw can skip loading
// the same picture again.
vb::FixedArray<Integer, 0, 3> giCompPicShown;

namespace {

// modShowCompanions puts this tag on the controls of filled slots, and imgCompanion_DragDrop
// accepts only sources that carry it.
constexpr const char* kComp = "COMP";
constexpr const char* kInvis = "INVIS";

// Str puts a blank before a number that is not negative; Trim removes it.
std::string number(long n) { return vb::Trim(vb::Str(n)); }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The monster a companion stands for. A link that points past the table counts as broken.
bool linkHolds(const CharCompanion& c) {
    // The bound is tested first so that the table is not read past its end. A negative Monster is
    // not tested here, so callers must rule out empty slots before.
    return c.Monster <= gudtMonsters.UBound() && gudtMonsters(c.Monster).Code == c.Code;
}

}  // namespace

void frmCharStat3Form::modConnectCompanionsPage() {
    lblCompName.Click = [this](Integer Index) { lblCompName_Click(Index); };
    imgCompanion.DragDrop = [this](Integer Index, vb::Control& Source, Single, Single) {
        imgCompanion_DragDrop(Index, Source);
    };
    imgCompanion.MouseMove = [this](Integer Index, Integer Button, Integer, Single, Single) {
        imgCompanion_MouseMove(Index, Button);
    };
    imgCompanion.MouseDown = [this](Integer Index, Integer Button, Integer, Single, Single) {
        imgCompanion_MouseDown(Index, Button);
    };
    imgCompanion.DblClick = [this](Integer Index) { imgCompanion_DblClick(Index); };
    cmdCompanion.Click = [this](Integer Index) { cmdCompanion_Click(Index); };
}

// Redraws the four slots, but only for the character the window shows. It also writes to the
// record: empty slots lose their stored name and broken monster links are mended.
void frmCharStat3Form::modShowCompanions(Integer character) {
    if (character != giCurrentChar) return;
    kelGuard("MAINMOD2:kelcharShowCompanions", ".", [&] {
        Character& owner = gudtCharacters(character);
        bool any = false;
        for (Integer i = 0; i <= 3; ++i) {
            CharCompanion& c = owner.Companions(i);
            vb::Image& picture = imgCompanion(i);
            vb::Label& name = lblCompName(i);
            vb::Label& hits = lblCompHits(i);
            // A negative Monster marks an empty slot. Its controls are hidden, its button is
            // disabled and its tags change, so that it no longer counts as a companion when
            // dragged.
            if (c.Monster < 0) {
                picture.setPicture(QImage());
                c.Name = "";
                name.setVisible(false);
                hits.setVisible(false);
                picture.setVisible(false);
                cmdCompanion(i).setEnabled(false);
                for (vb::Control* k : {static_cast<vb::Control*>(&picture), static_cast<vb::Control*>(&name),
                                       static_cast<vb::Control*>(&hits)})
                    k->setTag(kInvis);
                continue;
            }
            any = true;
            // Code identifies the monster, while Monster is only its index in the table. If the
            // index is 12 but the record with that code stands at 15, the search stores 15 in the
            // slot.
            if (!linkHolds(c)) {
                kelAddMessage("COMPANION SORTER: Remapping Companion #" + number(i));
                for (Integer j = 0; j < giNumMonsters; ++j) {
                    if (gudtMonsters(j).Code != c.Code) continue;
                    c.Monster = j;
                    break;
                }
            }
            // Still past the table: reported, and the remaining slots keep their last drawing.
            const MonsterRecord& m = gudtMonsters(c.Monster);
            // The remembered number alone is not enough: an emptied slot has lost its image while
            // giCompPicShown still holds the old number, so a null picture forces a reload.
            if (picture.Picture().isNull() || giCompPicShown(i) != m.Picture) {
                picture.setPicture(kelServerPicture(static_cast<Integer>(m.Picture + 499)));
                giCompPicShown(i) = m.Picture;
            }
            const std::string given = vb::RTrim(c.Name.str());
            // Slot 0 reads 1. "Rex" with a given name and 1. (Wolf) without one.
            name.setCaption(number(i + 1) + (given.empty() ? ". (" + m.Name + ")" : ". " + quoted(given)));
            hits.setCaption(number(c.Hits) + "\\" + number(c.MaxHits));
            picture.setVisible(true);
            name.setVisible(true);
            hits.setVisible(true);
            cmdCompanion(i).setEnabled(true);
            picture.setTag(kComp);
            name.setTag(kComp);
            hits.setTag(kComp);
        }
        if (!any) {
            // The loop has just hidden this label with the empty slot, so it must be made visible
            // again after the loop.
            lblCompName(0).setCaption("No Companions");
            lblCompName(0).setVisible(true);
        }
        kelUpdateInteractCharacters();
        // The carrying line names a companion by its slot, so it is refreshed whenever the slots
        // are redrawn.
        modShowCharry();
    });
}

// Carrying is negative for nobody, 0 to 3 for a companion slot, and from 4 on for a roster entry
// shifted by 4, so 6 means roster entry 2.
void frmCharStat3Form::modShowCharry() {
    if (giActiveChar != giCurrentChar) return;
    kelGuard("MAINMOD2:kelcharShowCharry", ".", [&] {
        Character& c = gudtCharacters(giActiveChar);
        const Integer k = c.Carrying;
        std::string line;
        if (k >= 4) {
            const CharRosterEntry& stored = gudtCharRoster(k - 4);
            // A roster character is carried only while dead. Once DeadStatus is no longer above 0,
            // the link is dropped and the line becomes empty.
            if (stored.DeadStatus > 0) line = "Carrying " + quoted(stored.Name);
            else c.Carrying = -1;
        } else if (k >= 0) {
            const std::string given = vb::RTrim(c.Companions(k).Name.str());
            line = "Carrying " + (given.empty() ? kelcharCompanionName(giActiveChar, k) : quoted(given)) + ".";
        }
        lblCarryInfo.setCaption(line);
    });
}

void frmCharStat3Form::lblCompName_Click(Integer Index) {
    CharCompanion& c = gudtCharacters(giCurrentChar).Companions(Index);
    // Empty slots cannot be named, and no naming takes place while monsters are present.
    if (c.Monster < 0 || monCountMonsters() != 0) return;
    const std::string answer = kelAskQuestion("Name " + kelcharCompanionName(giActiveChar, Index), "New Name?", "",
                                              QuestionMode::CompanionName);
    // The dialog's "-1" leaves the name as it was; an empty answer is stored and brings back the
    // monster's name in brackets.
    if (answer == "-1") return;
    c.Name = answer;
    modShowCompanions(giActiveChar);
}

void frmCharStat3Form::imgCompanion_DragDrop(Integer Index, vb::Control& Source) {
    if (Source.Tag() != kComp || Source.Index() == Index) return;
    Character& owner = gudtCharacters(giActiveChar);
    const Integer j = Source.Index();
    // The source may be a control outside the four slots, so its index is checked before it is
    // used on Companions.
    if (j < 0 || j > 3) return;
    if (owner.Companions(Index).Hits == 0 || owner.Companions(j).Hits == 0)
        return kelAddMessage("No use re-arranging a dead companion!");
    // The whole records change places, so name, hits and binding move along with the monster.
    std::swap(owner.Companions(Index), owner.Companions(j));
    modShowCompanions(giActiveChar);
}

void frmCharStat3Form::imgCompanion_MouseMove(Integer Index, Integer Button) {
    // Dragging starts only when the mouse moves with the left button alone held, which leaves
    // plain clicks and double clicks to their own handlers.
    if (Button == vb::vbLeftButton) imgCompanion(Index).Drag();
}

// Refuses dead companions and the city before asking. The slot is emptied only after a yes and
// only if monCheckCompAttack returns 0; any other result leaves the companion in place.
void frmCharStat3Form::cmdCompanion_Click(Integer Index) {
    Character& owner = gudtCharacters(giActiveChar);
    const CharCompanion& c = owner.Companions(Index);
    if (c.Hits == 0) return kelAddMessage("You must drop a dead companion you're carrying - not kick them out!");
    // Character 0's level stands for the whole party here, and 0 is the city.
    if (gudtCharacters(0).DungeonLevel == 0) return kelAddMessage("You cannot kick out companions in the city!");
    std::string question = "Kick out " + kelcharCompanionName(giActiveChar, Index) + "?";
    if (c.Binding > 0) question += "\r\rWARNING: Since the companion is bound, you will risk them turning on you!";
    if (vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion, "Kick Out Companion") == vb::vbYes) {
        Integer slot = Index, attacked = 0;
        if (monCheckCompAttack(giActiveChar, slot, attacked) == 0) {
            owner.Companions(Index).Monster = -1;
            // Carrying must go with the slot, or the carrying line would go on naming a companion
            // that has left.
            if (owner.Carrying == Index) owner.Carrying = -1;
            modShowCompanions(giActiveChar);
        }
    }
    kelFocusCurrentForm();
}

// A right click offers to attack the companion, only in the dungeon and only while it has hits
// left. An owner and a companion who both have alignment 0 (Good) are stopped after the question,
// before any attack check.
void frmCharStat3Form::imgCompanion_MouseDown(Integer Index, Integer Button) {
    if (Button != vb::vbRightButton) return;
    const Character& owner = gudtCharacters(giActiveChar);
    const CharCompanion& c = owner.Companions(Index);
    if (gudtCharacters(0).DungeonLevel < 1 || c.Hits <= 0) return;
    if (vb::MsgBox("Attack your companion?", vb::vbYesNo | vb::vbQuestion, "Attack Companion") != vb::vbYes) return;
    if (owner.Alignment == 0 && c.Alignment == 0)
        return kelAddMessage("It is against your ways to attack a Good companion.");
    Integer slot = Index, attacked = -1;
    monCheckCompAttack(giActiveChar, slot, attacked);
}

void frmCharStat3Form::imgCompanion_DblClick(Integer Index) {
    CharCompanion& slot = gudtCharacters(giCurrentChar).Companions(Index);
    if (slot.Monster < 0) return;
    gudtTempCompanion = slot;
    gudtTempCompanion.Code = Index;  // the detail page reads the slot from here
    const MonsterRecord& m = gudtMonsters(slot.Monster);
    const Integer level = kelGetMonsterIDLevel(giCurrentChar, m.Level, m.PowerLevel, -1);
    // A lower level means more knowledge, so the value may only fall. With 2 stored, a computed 1
    // is written to both the slot and the copy, while a computed 3 changes nothing.
    if (level < gudtTempCompanion.IDLevel) gudtTempCompanion.IDLevel = slot.IDLevel = level;
    MonsterGroup group;
    group.MonsterIndex = slot.Monster;
    group.ShownIndex = slot.Monster;
    // IdLevel is a byte, so a negative level is raised to 0 instead of wrapping round to a large
    // value.
    group.IdLevel = static_cast<vb::Byte>(std::max<Integer>(0, gudtTempCompanion.IDLevel));
    monRecordSighting(group, 0, -1, 0, giActiveChar);
    // The request comes last because the detail page draws from gudtTempCompanion, which must be
    // complete by then.
    kelcharSetInfo(8, 0, 0, 0, 0, 0);
}

void views::kelcharShowCompanions(Integer character) {
    // With the objects window not loaded, instance() gives null and the request is dropped.
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->modShowCompanions(character);
}

void views::kelcharShowCharry() {
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->modShowCharry();
}

}  // namespace keldar
