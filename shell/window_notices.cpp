#include "shell/window_notices.h"

#include "charwindows/message_window.h"
#include "charwindows/objects_window.h"
#include "charwindows/party_window.h"
#include "city/city_windows.h"
#include "dungeon/dungeon_window_calls.h"
#include "dungeon/dungeon_windows.h"
#include "guilds/frmCityGuild.h"
#include "platform/com/automation.h"
#include "platform/forms/screen.h"
#include "shell/drawing_surfaces.h"
#include "shell/frmMain.h"
#include "shell/message_line.h"
#include "shell/sound_effects.h"
#include "shell/window_layout.h"
#include "startup/loading_label.h"

namespace keldar {

namespace {

// The main menu's "Clear with Encounter" entry under the combat window's entries.
constexpr vb::Integer kClearWithEncounter = 2;

}  // namespace

// Notices not listed here still reach their windows by the rules calling them.
void WindowNotices::notify(Notice what, const NoticeArgs& args) {
    const auto& n = args.n;
    switch (what) {
    case Notice::PartyWindow: views::kelShowPartyWindow(); break;
    case Notice::DungeonWindowClosed: views::kelUnloadDungeonWindow(); break;
    case Notice::CityWindow: views::kelShowCityWindow(); break;
    case Notice::CityWindowCurrent: views::kelMakeCityWindowCurrent(); break;
    case Notice::CityServiceWindows: views::kelUpdateCityServiceWindows(args.text); break;
    case Notice::BankWindow: views::kelUpdateBankWindow(args.text); break;
    case Notice::GuildWindow: views::kelRefreshGuildWindow(static_cast<int>(n[0])); break;
    case Notice::CurrentWindowFocused: kelFocusCurrentForm(); break;
    case Notice::LoadingCaption: views::kelSetLoadingCaption(args.text); break;
    case Notice::BusyPointer: vb::Screen.setMousePointer(n[0] != 0 ? vb::vbHourglass : vb::vbDefault); break;
    default: break;
    }
}

void WindowNotices::message(const std::string& text) {
    MessageWindowRef w = kelMessageWindow();
    // Until the message window exists there is nothing to show the line in.
    if (!w.window || !w.list) return;
    kelPostMessage(*w.window, *w.list, text);
}

void WindowNotices::combatLine(const std::string& text, vb::Integer type) { kelPostCombatLine(text, type); }

void WindowNotices::sound(const SoundCue& cue) {
    if (cue.queued) views::kelQueueWave(cue.sound, cue.repeat);
    else views::kelPlayWave(cue.sound, cue.repeat, cue.after, cue.left, cue.right);
}

QuestionAnswer WindowNotices::ask(const Question&) { return {true, {}}; }

void WindowNotices::pause(vb::Single seconds) { views::kelPause(seconds); }

vb::Long WindowNotices::query(Query what) {
    switch (what) {
    case Query::PartyWindowLoaded: return views::kelIsPartyWindowLoaded() ? 1 : 0;
    case Query::ClearWithEncounter:
        return frmMain.isLoaded() && frmMain->CombatWindowSub(kClearWithEncounter).Checked() ? 1 : 0;
    default: return 0;
    }
}

ItemPlace WindowNotices::itemPlace() {
    const auto [first, span] = kelItemPlaceSpan();
    return {first, span, vb::CInt(270.0 / vb::Screen.TwipsPerPixelY())};
}

std::string WindowNotices::serverString(vb::Integer number) {
    return com::CStr(gobjGraphicServer.Invoke("GetString", {com::Variant(number)}));
}

void kelInstallWindowNotices() { kelSetNotices(std::make_shared<WindowNotices>()); }

}  // namespace keldar
