// The Spells page of the objects window: the acting character's spells by class, and casting them
// at once or queueing them for the next combat round.
#include <cmath>

#include "characters/game_state.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/objects_window.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "monsters/room_groups.h"
#include "monsters/windows/monster_display.h"
#include "platform/forms/colors.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "spells/cast_check.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {
using vb::Integer;
using vb::Single;
constexpr Integer kRows = 5;
constexpr Integer kClasses = 23;

// A character's spell level in a guild: half its guild level, halves to the even neighbour.
Integer halfLevel(Integer level) { return static_cast<Integer>(std::nearbyint(level / 2.0 + 0.5)); }
}  // namespace

// Wires the four label columns so that they act as one row. Whichever column the mouse is on, the
// drag starts and ends on lblName, because its caption is the spell name that drop targets read.
void frmCharStat3Form::modConnectSpellPage() {
    cmbClass.Click = [this] { cmbClass_Click(); };
    vsbSpells.Change = [this] { vsbSpells_Change(); };
    lblName.MouseDown = [this](Integer r, Integer, Integer, Single, Single) { modSelectSpellRow(r); };
    for (auto* column : {&lblGuild, &lblLevel, &lblPoints}) column->Click = [this](Integer r) { modSelectSpellRow(r); };
    for (auto* column : {&lblName, &lblGuild, &lblLevel, &lblPoints}) {
        column->DblClick = [this](Integer r) {
            // Casting reads the spell from the text box, so the row's name has to be there first.
            txtSpell.setText(lblName(r).Caption());
            cmdCast_Click();
        };
        column->MouseMove = [this](Integer r, Integer button, Integer, Single, Single) {
            if (button != 0) lblName(r).Drag();
        };
        column->MouseUp = [this](Integer r, Integer, Integer, Single, Single) { lblName(r).Drag(vb::vbEndDrag); };
    }
    txtSpell.DragDrop = [this](vb::Control& source, Single, Single) {
        if (source.Tag() == "SPELL") txtSpell.setText(source.Caption());
    };
    txtSpell.KeyPress = [this](Integer& key) { txtSpell_KeyPress(key); };
    cmdCast.Click = [this] { cmdCast_Click(); };
    cmdInfo.Click = [this] { cmdInfo_Click(); };
}

// Fills the class list once and afterwards only refreshes it. A list that already has entries is
// not rebuilt, so after a change of character or guilds it must first be emptied with
// kelEmptySpellClasses.
void frmCharStat3Form::FillSpellClasses() {
    if (cmbClass.ListCount() > 0) {
        const Integer chosen = cmbClass.ListIndex();
        // Deselecting and selecting again makes the list raise Click, which rebuilds the spell
        // rows for the same class. The Click for -1 returns at once.
        cmbClass.setListIndex(-1);
        cmbClass.setListIndex(chosen);
        return;
    }
    const Character& c = gudtCharacters(giActiveChar);
    for (Integer j = 0; j < kClasses; ++j) {
        bool found = false;
        for (Integer g = 0; g < giNumGuilds && !found; ++g) {
            if (c.Guilds(g).Level <= 0) continue;
            // One spell taught by one of the character's guilds is enough to offer the class. The
            // level is not checked here, so an offered class can still show "No Spells Yet".
            for (Integer s = 0; s < giNumSpells && !found; ++s)
                found = gudtSpells(s).Class == j && gudtSpells(s).GuildLevels(g) > 0;
        }
        if (!found) continue;
        cmbClass.AddItem(gsSpellClasses(j));
        cmbClass.setItemData(cmbClass.NewIndex(), j);
    }
    if (cmbClass.ListCount() == 0) {
        cmbClass.AddItem("NO SPELLS");
        // The entry needs some class number because cmbClass_Click reads it. Class 0 lists nothing
        // here, since the search above has just found no usable spell in it.
        cmbClass.setItemData(cmbClass.NewIndex(), 0);
        cmbClass.setEnabled(false);
    } else {
        cmbClass.setEnabled(true);
    }
    cmbClass.setListIndex(0);
}

// Rebuilds mudtSpellList for the chosen class, then redraws from the top. For each spell it picks
// one of the character's guilds, preferring a low required level and then a high guild level, and
// records that guild with the level and cost to show.
void frmCharStat3Form::cmbClass_Click() {
    if (cmbClass.ListIndex() < 0) return;
    kelGuard("FRMCHAR3:cmbClass_Click", ".", [&] {
        const Integer cls = static_cast<Integer>(cmbClass.ItemData(cmbClass.ListIndex()));
        // The list keeps at least one entry, because modShowSpells reads its front without a test.
        // A Spell of -1 there means that no spell was found.
        mudtSpellList.assign(1, SpellListEntry{});
        txtSpell.setEnabled(true);
        cmdCast.setEnabled(true);
        vsbSpells.setEnabled(true);
        // The selection is forgotten before the scroll bar is reset, so vsbSpells_Change does not
        // colour a row for an entry of the old list.
        miSpellEntry = -1;
        for (Integer r = 0; r < kRows; ++r) modPaintSpellRow(r, vb::QBColor(0));
        const Character& c = gudtCharacters(giActiveChar);
        bool anyListed = false;
        for (Integer s = 0; s < giNumSpells; ++s) {
            const SpellRecord& spell = gudtSpells(s);
            if (spell.Class != cls) continue;
            Integer lowest = 0, best = 0, chosen = 0;
            bool listed = false;
            for (Integer g = 0; g < giNumGuilds; ++g) {
                const Integer L = c.Guilds(g).Level, T = spell.GuildLevels(g);
                if (L <= 0 || T <= 0) continue;
                if (lowest == 0) lowest = T;
                // Once the spell is listed, a guild that demands a higher level than the lowest
                // seen is passed over, however far the character has risen in it.
                if (T <= lowest) {
                    lowest = T;
                    const double reach = L / 2.0 + 0.5;
                    // A spell of level T needs guild level 2T - 1: guild level 5 gives 3.0 and
                    // reaches a level 3 spell, while guild level 4 gives 2.5 and does not.
                    if (reach >= T) {
                        if (reach > best) {
                            chosen = g;
                            // The stored value is rounded, halves to even, while the comparison
                            // uses the unrounded reach. Guild level 8 has reach 4.5 but stores 4,
                            // so a later guild at level 8 with no higher demand replaces it.
                            best = halfLevel(L);
                        }
                        if (!listed) {
                            // The first spell found overwrites the placeholder entry; later ones
                            // are appended.
                            if (anyListed) mudtSpellList.emplace_back();
                            anyListed = listed = true;
                        }
                        mudtSpellList.back() = {s, chosen, spell.GuildLevels(chosen),
                                                kelcharGetSpellPoints(giActiveChar, s)};
                    }
                }
                // A guild whose spell level is out of reach must not set the bar for later ones.
                // With level 1 in a guild asking 2, the reach of 1.0 fails and lowest returns to
                // 0, so a second guild asking 5 at guild level 10 (reach 5.5) can still list the
                // spell.
                if (!listed) lowest = 0;
            }
        }
        const Integer n = static_cast<Integer>(mudtSpellList.size());
        vsbSpells.setMin(0);
        // With 12 spells the maximum is 7, so the last position shows entries 7 to 11 and no row
        // is blank.
        vsbSpells.setMax(n > kRows ? n - kRows : 0);
        vsbSpells.setVisible(vsbSpells.Max() >= 1);
        // Setting a new value raises Change, which redraws. At 0 already there would be no event,
        // so the handler is called directly.
        if (vsbSpells.Value() != 0) vsbSpells.setValue(0);
        else vsbSpells_Change();
    });
}

void frmCharStat3Form::modPaintSpellRow(Integer row, vb::Long colour) {
    for (auto* column : {&lblName, &lblGuild, &lblLevel, &lblPoints}) (*column)(row).setForeColor(colour);
}

// Draws the visible rows from the scroll position: row r shows entry r + v, and rows past the end
// are hidden. It sets no colours; the selection is painted by modSelectSpellRow and
// vsbSpells_Change.
void frmCharStat3Form::modShowSpells() {
    const Integer v = vsbSpells.Value();
    const bool empty = mudtSpellList.front().Spell == -1;
    for (Integer r = 0; r < kRows; ++r) {
        const Integer e = r + v;
        auto columns = {&lblName, &lblGuild, &lblLevel, &lblPoints};
        if (empty) {
            for (auto* column : columns) (*column)(r).setVisible(false);
            if (r == 0) {
                lblName(0).setCaption("No Spells Yet");
                lblName(0).setVisible(true);
            }
            continue;
        }
        if (e >= static_cast<Integer>(mudtSpellList.size())) {
            for (auto* column : columns) (*column)(r).setVisible(false);
            continue;
        }
        const SpellListEntry& entry = mudtSpellList[static_cast<size_t>(e)];
        lblName(r).setCaption(gudtSpells(entry.Spell).Name);
        lblGuild(r).setCaption(vb::Left(gudtGuilds(entry.Guild).Name, 3));
        lblPoints(r).setCaption(entry.Cost >= 1000 ? "***" : vb::Trim(vb::Str(entry.Cost)));
        lblLevel(r).setCaption(vb::Trim(vb::Str(entry.Level)));
        // Bold reflects the check at the moment of drawing, so a change in what the character can
        // cast shows only after the next redraw.
        const bool castable = kelcharCheckCast(giActiveChar, entry.Spell, 0, -1) != 0;
        for (auto* column : columns) {
            (*column)(r).setFontBold(castable);
            (*column)(r).setVisible(true);
        }
    }
    picSpells.setEnabled(!empty);
}

// Marks a row and copies its name to the text box. miSpellEntry holds the list entry, not the row,
// so the selection survives scrolling: row 2 at scroll position 3 is entry 5.
void frmCharStat3Form::modSelectSpellRow(Integer row) {
    const Integer v = vsbSpells.Value();
    const Integer before = miSpellEntry - v;
    // The earlier selection may have scrolled out of view, in which case it has no row to turn
    // black.
    if (miSpellEntry >= 0 && before >= 0 && before < kRows) modPaintSpellRow(before, vb::QBColor(0));
    modPaintSpellRow(row, vb::QBColor(9));
    miSpellEntry = row + v;
    txtSpell.setText(lblName(row).Caption());
}

void frmCharStat3Form::vsbSpells_Change() {
    // Change reports only the new position, so the Tag keeps the previous one. With entry 5
    // selected, scrolling from 3 to 4 turns row 2 black and row 1 blue. An empty Tag reads as 0.
    const Integer previous = vb::CInt(vb::Val(vsbSpells.Tag()));
    const Integer now = vsbSpells.Value();
    if (miSpellEntry >= 0) {
        if (miSpellEntry - previous >= 0 && miSpellEntry - previous < kRows)
            modPaintSpellRow(miSpellEntry - previous, vb::QBColor(0));
        if (miSpellEntry - now >= 0 && miSpellEntry - now < kRows) modPaintSpellRow(miSpellEntry - now, vb::QBColor(9));
    }
    vsbSpells.setTag(vb::Trim(vb::Str(now)));
    modShowSpells();
}

void frmCharStat3Form::txtSpell_KeyPress(Integer& key) {
    if (key == 13) {
        // Zeroing the key swallows Enter, and Escape below, so the text box does not process it
        // further.
        key = 0;
        cmdCast_Click();
    } else if (key == 27) {
        key = 0;
        kelFocusCurrentForm();
    }
}

// Casts or queues the spell named in the text box, whether it was typed, dropped there or taken
// from a row. It does nothing for a character whose Status is not 0.
void frmCharStat3Form::cmdCast_Click() {
    const Character& c = gudtCharacters(giActiveChar);
    if (c.DungeonLevel == 0) {
        kelAddMessage("Cannot cast spells while in the city!");
        return;
    }
    if (txtSpell.Text().empty() || c.Status != 0) return;
    const Integer spell = kelcharFindSpellByName(txtSpell.Text());
    if (spell < 0) {
        kelFocusCurrentForm();
        return;
    }
    txtSpell.setText(gudtSpells(spell).Name);
    const Integer hostile = gudtRoomGroups(0).Hostile;
    const Integer kind = kelGetSpellClass(spell);
    // With monsters present, a Hostile of 1 in the first room group queues every spell, and 0
    // queues only Combat and Either spells. Any other value, or a room without monsters, casts at
    // once.
    const bool queue = monCountMonsters() > 0 &&
                       (hostile == 1 || (hostile == 0 && (kind == SpellClass::Combat || kind == SpellClass::Either)));
    if (queue) {
        // Queueing a spell gives up a chest countdown that is still running for this character.
        if (giChestCountdown(giActiveChar) > 0) giChestCountdown(giActiveChar) = 0;
        gudtCombatActions(giActiveChar).Spell = spell;
        kelcharCheckCast(giActiveChar, spell, 0, 0);
        monShowCursor();
    } else {
        kelcharCastSpell(giActiveChar, spell, 0, -1);
    }
    kelFocusCurrentForm();
}

// Works from the text box, so a typed name needs no selected row. An unknown name only moves the
// focus away.
void frmCharStat3Form::cmdInfo_Click() {
    if (txtSpell.Text().empty()) return;
    const Integer spell = kelcharFindSpellByName(txtSpell.Text());
    if (spell < 0) {
        kelFocusCurrentForm();
        return;
    }
    txtSpell.setText(gudtSpells(spell).Name);
    kelcharSetInfo(9, spell, 0, 0, 0, 0);
}

void views::kelcharFillSpellClasses() {
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->FillSpellClasses();
}

// Emptying the list is what makes the next FillSpellClasses search the guilds again instead of
// refreshing the current choice.
void views::kelEmptySpellClasses() {
    if (frmCharStat3Form* w = frmCharStat3.instance()) w->cmbClass.Clear();
}

}  // namespace keldar
