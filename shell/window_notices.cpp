/*
 * Carries requests from the game's code to the windows, sounds and dialogs that fulfil them. A
 * notice arrives as a Notice value with NoticeArgs, whose numbers in n are known only by position
 * and whose text is a single string; the matching case in notify fixes what each position means,
 * so sender and case must agree. query goes the other way and reads window state back as a number,
 * while ask and serverString return what the called dialog or server answers.
 * kelInstallWindowNotices hands an object of this class to kelSetNotices.
 */
#include "shell/window_notices.h"

#include "charwindows/character_windows.h"
#include "charwindows/information_pages.h"
#include "charwindows/message_window.h"
#include "charwindows/objects_window.h"
#include "charwindows/party_window.h"
#include "charwindows/popup_menu_commands.h"
#include "charwindows/question_dialog.h"
#include "city/windows/city_windows.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "dungeon/windows/dungeon_windows.h"
#include "dungeon/windows/maze_view.h"
#include "dungeon/windows/who_is_here_page.h"
#include "guilds/windows/frmCityGuild.h"
#include "monsters/windows/monster_display.h"
#include "platform/com/automation.h"
#include "platform/forms/screen.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/frmMain.h"
#include "shell/message_line.h"
#include "shell/sound_effects.h"
#include "shell/window_layout.h"
#include "startup/windows/frmWelcome.h"
#include "startup/windows/loading_label.h"

namespace keldar {

namespace {
// Narrows the number to vb::Integer without a range check, so the sender must keep it within that
// type.
vb::Integer I(const NoticeArgs& a, std::size_t i) { return static_cast<vb::Integer>(a.n[i]); }
// Any number other than 0 counts as set, so both 1 and Visual Basic's True, -1, turn a flag on.
bool on(const NoticeArgs& a, std::size_t i) { return a.n[i] != 0; }
// A separate flag tells an argument that was left out from one that is 0: with the flag at 0 the
// value is ignored and nullopt goes on, with the flag set even a value of 0 is passed.
std::optional<vb::Integer> given(const NoticeArgs& a, std::size_t value, std::size_t flag) {
    if (!on(a, flag)) return std::nullopt;
    return I(a, value);
}

// The main menu's "Clear with Encounter" entry under the combat window's entries.
constexpr vb::Integer kClearWithEncounter = 2;

}  // namespace

// Every notice has its case: the switch has no default, so a new notice left out is a warning.
void WindowNotices::notify(Notice what, const NoticeArgs& a) {
    // A value that matches no case falls through the switch and does nothing; no error is raised.
    switch (what) {
    case Notice::SheetSection: views::kelcharStats(I(a, 0), I(a, 1)); break;
    case Notice::SheetInfo: views::kelcharShowInfo(I(a, 0), I(a, 1), I(a, 2), I(a, 3), I(a, 4), I(a, 5)); break;
    case Notice::SheetPage: views::kelRedrawCharSheetPage(I(a, 0)); break;
    case Notice::SheetPage1: views::kelRepaintCharacterSheetPage1(); break;
    case Notice::ShownSheetPage: views::kelRepaintShownSheetPage(); break;
    case Notice::SheetQuestLines: views::kelShowQuestLinesIfShown(); break;
    case Notice::ItemSlot: views::kelcharShowItem(I(a, 0), I(a, 1), I(a, 2)); break;
    case Notice::FreeSlots: views::kelShowFreeSlots(); break;
    case Notice::ClassInfo: views::kelUpdateClassInfoPage(I(a, 0)); break;
    case Notice::ItemClasses: views::kelUpdateItemClassesPage(); break;
    case Notice::ItemSelection: views::kelEnableItemSelection(I(a, 0), I(a, 1)); break;
    case Notice::QuickSlot: views::kelcharShowBuffer(I(a, 0)); break;
    case Notice::Companions: views::kelcharShowCompanions(I(a, 0)); break;
    case Notice::Carried: views::kelcharShowCharry(); break;
    case Notice::CompanionBound: views::kelCompanionBound(I(a, 0), I(a, 1)); break;
    case Notice::SpellClasses: views::kelcharFillSpellClasses(); break;
    case Notice::SpellClassesEmptied: views::kelEmptySpellClasses(); break;
    case Notice::ExperienceLine: views::kelcharShowExpNeeded(I(a, 0), I(a, 1)); break;
    case Notice::MemberShown: views::kelShowMemberInCharacterWindows(I(a, 0)); break;
    case Notice::PartyList: views::kelPartyShowRows(); break;
    case Notice::PartyStats: views::kelPartyUpdateStats(); break;
    case Notice::PartyRow: views::kelPartyHighlightRow(static_cast<int>(a.n[0])); break;
    case Notice::InteractList: views::kelUpdateInteractCharacters(); break;
    case Notice::PartyWindow: views::kelShowPartyWindow(); break;
    case Notice::Monsters: views::monShowMonsters(I(a, 0)); break;
    case Notice::Cursor: views::monShowCursor(); break;
    case Notice::Mood: views::monShowMood(); break;
    case Notice::Chest: views::monShowChest(I(a, 0)); break;
    case Notice::GroupFrame: views::monFrameGroup(I(a, 0)); break;
    case Notice::GroupLabelsCleared: views::monClearGroupLabels(); break;
    case Notice::TrapLabel: views::monSetTrapLabel(a.n[0], a.text); break;
    case Notice::TrapPictureHidden: views::monHideTrapPicture(); break;
    case Notice::View: views::kelmazShowMaze(); break;
    // Positions 3 and 4 are the flags of positions 1 and 2. With n = {1, 5, 0, 1, 0} the call gets
    // 1, 5 and nullopt: the 0 in position 2 is not passed as a coordinate or other value, because
    // its flag is 0.
    case Notice::Automap: views::kelAutomapUpdateMap(I(a, 0), given(a, 1, 3), given(a, 2, 4)); break;
    case Notice::AutomapCursor: views::kelAutomapDrawCursor(); break;
    case Notice::RoomList: views::kelmazShowRoomList(I(a, 0)); break;
    case Notice::RoomLabel: views::kelDungeonSetRoomLabel(a.text); break;
    case Notice::CombatLabel: views::kelDungeonSetCombatLabel(a.text); break;
    case Notice::SquareInfo: views::kelDungeonSetSquareInfo(a.text); break;
    case Notice::GetItemButton: views::kelDungeonSetGetItemVisible(on(a, 0)); break;
    case Notice::CombatTimer: views::kelDungeonEnableCombatTimer(on(a, 0)); break;
    case Notice::CombatInterval: views::kelmazSetCombatInterval(a.n[0]); break;
    case Notice::AilmentTimer: views::kelDungeonEnableAilmentTimer(on(a, 0)); break;
    case Notice::CombatListCleared: views::kelDungeonClearCombatList(); break;
    case Notice::ViewCleared: views::kelDungeonClearView(); break;
    case Notice::DeadScreen: views::kelDungeonShowDead(on(a, 0), a.text); break;
    case Notice::WaitButton: views::kelDungeonShowWait(on(a, 0), a.text); break;
    case Notice::WaitEnabled: views::kelDungeonEnableWait(on(a, 0)); break;
    case Notice::MonsterArea: views::kelDungeonShowMonsterArea(on(a, 0)); break;
    case Notice::TrapHidden: views::kelDungeonHideTrap(); break;
    case Notice::DungeonRefresh: views::kelDungeonRefresh(); break;
    case Notice::DungeonFocus: views::kelDungeonFocus(); break;
    case Notice::DungeonCaption: views::kelSetDungeonCaption(a.text); break;
    case Notice::DungeonWindowClosed: views::kelUnloadDungeonWindow(); break;
    case Notice::CityWindow: views::kelShowCityWindow(); break;
    case Notice::CityWindowCurrent: views::kelMakeCityWindowCurrent(); break;
    // The number is cast to CharDataRequest unchecked, here and for the bank window, so the sender
    // must store the value of one of its enumerators.
    case Notice::CityServiceWindows: views::kelUpdateCityServiceWindows(static_cast<CharDataRequest>(a.n[0])); break;
    case Notice::BankWindow: views::kelUpdateBankWindow(static_cast<CharDataRequest>(a.n[0])); break;
    case Notice::GuildWindow: views::kelRefreshGuildWindow(static_cast<int>(a.n[0])); break;
    // kelFocusCurrentForm swallows its own errors, so this notice may be sent when no window is
    // remembered or the remembered one cannot take the focus.
    case Notice::CurrentWindowFocused: kelFocusCurrentForm(); break;
    case Notice::LoadingCaption: views::kelSetLoadingCaption(a.text); break;
    case Notice::WelcomeRepaint:
        // The test comes first so that a repaint is asked only of a loaded welcome window;
        // otherwise the notice does nothing.
        if (IsFormLoaded(frmWelcome)) frmWelcome->Refresh();
        break;
    // The pointer is simply set, not counted: after two notices with 1, a single notice with 0
    // already brings the default pointer back.
    case Notice::BusyPointer: vb::Screen.setMousePointer(on(a, 0) ? vb::vbHourglass : vb::vbDefault); break;
    }
}

void WindowNotices::message(const std::string& text) {
    // The window and its list are looked up anew for each line rather than kept, and both must be
    // present because both are dereferenced below.
    MessageWindowRef w = kelMessageWindow();
    // Until the message window exists there is nothing to show the line in.
    if (!w.window || !w.list) return;
    kelPostMessage(*w.window, *w.list, text);
}

void WindowNotices::combatLine(const std::string& text, vb::Integer type) { kelPostCombatLine(text, type); }

// A queued cue passes on only its sound and repeat; after, left and right count only for a cue
// played directly.
void WindowNotices::sound(const SoundCue& cue) {
    if (cue.queued) views::kelQueueWave(cue.sound, cue.repeat);
    else views::kelPlayWave(cue.sound, cue.repeat, cue.after, cue.left, cue.right);
}

QuestionAnswer WindowNotices::ask(const Question& q) {
    // The dialog takes its mode as a word of its own, so the question's mode is converted by
    // kelQuestionModeWord on the way.
    return views::kelAsk(q.caption, q.question, q.defaultText, kelQuestionModeWord(q.mode));
}

// Holds the caller until the time is up, except while gbMazeBusy is set or the clock is manual,
// when kelPause returns at once. It measures the absolute change of the timer, so the timer's
// return to 0 at midnight ends a wait early instead of hanging it: from 86399.5 to 0.1 is a change
// of 86399.4 seconds.
void WindowNotices::pause(vb::Single seconds) { views::kelPause(seconds); }

// Yes and no come back as exactly 1 and 0.
vb::Long WindowNotices::query(Query what) {
    switch (what) {
    case Query::PartyWindowLoaded: return views::kelIsPartyWindowLoaded() ? 1 : 0;
    case Query::CombatTimerOn: return views::kelDungeonCombatTimerEnabled() ? 1 : 0;
    case Query::GetItemShown: return views::kelDungeonGetItemVisible() ? 1 : 0;
    case Query::TrapLabelShown: return views::monTrapLabelShown() ? 1 : 0;
    case Query::DungeonWindowLoaded: return views::kelIsDungeonWindowLoaded() ? 1 : 0;
    case Query::ClearWithEncounter:
        // isLoaded is tested first, so the menu entry is read only from a loaded main window;
        // without one the answer is 0.
        return frmMain.isLoaded() && frmMain->CombatWindowSub(kClearWithEncounter).Checked() ? 1 : 0;
    }
    // Reached only by a value that is none of the cases above, which thus reads as no.
    return 0;
}

ItemPlace WindowNotices::itemPlace() {
    const auto [first, span] = kelItemPlaceSpan();
    // The third member turns 270 twips into whole pixels for the present screen: at 15 twips per
    // pixel it is 270 / 15 = 18, at 10 it is 27.
    return {first, span, vb::CInt(270.0 / vb::Screen.TwipsPerPixelY())};
}

std::string WindowNotices::serverString(vb::Integer number) {
    // The call is made by name through automation, and its Variant result is converted to a
    // string. Nothing is caught here, so an error raised on the way reaches the caller.
    return com::CStr(gobjGraphicServer.Invoke("GetString", {com::Variant(number)}));
}

// The object is handed over as a shared pointer, so nothing here has to keep or delete it.
void kelInstallWindowNotices() { kelSetNotices(std::make_shared<WindowNotices>()); }

}  // namespace keldar
