#pragma once
// What the rules tell the windows, and the little they ask of them. A rule never includes a window's
// header: it calls the named procedures of the *_notices.h headers (kelcharStats, monShowCursor,
// AddCombatMessage, kelPlayWave, ...), each of which hands one notice to the implementation installed
// here: the windows' while the game runs, a recording one in the rules' tests, and until one is
// installed none (notices dropped, questions cancelled, queries 0). A notice is delivered at once and
// in order; an error the windows raise reaches the rule that sent it, as when it called the window.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// What changed, for which window. The arguments are those of the named call, in its order.
enum class Notice : std::uint8_t {
    // A character's aspect: the character sheet, the objects window, the party window.
    SheetSection,         // force, section            kelcharStats
    SheetInfo,            // kind, a, b, c, d, e       kelcharShowInfo
    SheetPage,            // page                      kelRedrawCharSheetPage
    SheetPage1,           //                           kelRepaintCharacterSheetPage1
    ShownSheetPage,       //                           kelRepaintShownSheetPage
    SheetQuestLines,      //                           the quest lines, when the sheet shows tab 3
    ItemSlot,             // character, mode, slot     kelcharShowItem
    FreeSlots,            //                           kelShowFreeSlots
    ClassInfo,            // character                 kelUpdateClassInfoPage
    ItemClasses,          //                           kelUpdateItemClassesPage
    ItemSelection,        // type, level               kelEnableItemSelection
    QuickSlot,            // slot                      kelcharShowBuffer
    Companions,           // character                 kelcharShowCompanions
    Carried,              //                           kelcharShowCharry
    CompanionBound,       // slot, binding             the Misc page's creature, when it shows that slot
    SpellClasses,         //                           kelcharFillSpellClasses
    SpellClassesEmptied,  //                           kelEmptySpellClasses
    ExperienceLine,       // character, line           kelcharShowExpNeeded
    MemberShown,          // slot                      kelShowMemberInCharacterWindows
    PartyList,            //                           kelPartyShowRows
    PartyStats,           //                           kelPartyUpdateStats
    PartyRow,             // slot, -1 for none         kelPartyHighlightRow
    InteractList,         //                           kelUpdateInteractCharacters
    // The party's room, its monsters and its square: the dungeon window and the automap.
    Monsters,            // room                      monShowMonsters
    Cursor,              //                           monShowCursor
    Mood,                //                           monShowMood
    Chest,               // room                      monShowChest
    GroupFrame,          // group                     monFrameGroup
    GroupLabelsCleared,  //                           monClearGroupLabels
    TrapLabel,           // colour; text caption      monSetTrapLabel
    TrapPictureHidden,   //                           monHideTrapPicture
    View,                //                           kelmazShowMaze
    Automap,             // option, x, y, x given, y given  kelAutomapUpdateMap
    AutomapCursor,       //                           kelAutomapDrawCursor
    RoomList,            // mode                      kelmazShowRoomList
    RoomLabel,           // text                      kelDungeonSetRoomLabel
    CombatLabel,         // text                      kelDungeonSetCombatLabel
    SquareInfo,          // text                      kelDungeonSetSquareInfo
    GetItemButton,       // shown                     kelDungeonSetGetItemVisible
    CombatTimer,         // on                        kelDungeonEnableCombatTimer
    CombatInterval,      // ms                        kelmazSetCombatInterval
    AilmentTimer,        // on                        kelDungeonEnableAilmentTimer
    CombatListCleared,   //                           kelDungeonClearCombatList
    ViewCleared,         //                           kelDungeonClearView
    DeadScreen,          // shown; text word          kelDungeonShowDead
    WaitButton,          // shown; text caption       kelDungeonShowWait
    WaitEnabled,         // on                        kelDungeonEnableWait
    MonsterArea,         // shown                     kelDungeonShowMonsterArea
    TrapHidden,          //                           kelDungeonHideTrap
    DungeonRefresh,      //                           kelDungeonRefresh
    DungeonFocus,        //                           kelDungeonFocus
    DungeonCaption,      // text                      kelSetDungeonCaption
    // Windows to show, close, bring forward or bring up to date.
    PartyWindow,           //                           kelShowPartyWindow
    DungeonWindowClosed,   //                           kelUnloadDungeonWindow
    CityWindow,            //                           kelShowCityWindow
    CityWindowCurrent,     //                           kelMakeCityWindowCurrent
    CityServiceWindows,    // CharDataRequest           kelUpdateCityServiceWindows
    BankWindow,            // CharDataRequest           kelUpdateBankWindow
    GuildWindow,           // parts                     kelRefreshGuildWindow
    CurrentWindowFocused,  //                           kelFocusCurrentWindow
    LoadingCaption,        // text                      kelSetLoadingCaption
    WelcomeRepaint,        //                           kelRepaintWelcomeWindow
    BusyPointer,           // on                        kelSetBusyPointer
};

// The arguments of a notice: the named call's numbers in order, and its one text.
struct NoticeArgs {
    std::array<vb::Long, 6> n{};
    std::string text;
    NoticeArgs() = default;
    NoticeArgs(std::initializer_list<vb::Long> numbers, std::string text = {});
};

// What a window's UpdateCharData is asked to bring up to date: everything it shows of the party, the
// gold only, or the spells (the request words "UPDATE", "GOLD" and "SPELL").
enum class CharDataRequest : std::uint8_t { Update, Gold, Spell };
std::string kelCharDataWord(CharDataRequest request);

// What a rule reads back of a window.
enum class Query : std::uint8_t {
    CombatTimerOn,        // kelDungeonCombatTimerEnabled
    GetItemShown,         // kelDungeonGetItemVisible
    TrapLabelShown,       // monTrapLabelShown
    DungeonWindowLoaded,  // kelIsDungeonWindowLoaded
    PartyWindowLoaded,    // kelIsPartyWindowLoaded
    ClearWithEncounter,   // kelDungeonClearsWithEncounter
};

struct SoundCue {
    vb::Integer sound = 0;  // a row of the sound table
    std::optional<vb::Integer> repeat, after, left, right;
    bool queued = false;  // kelQueueWave: behind the effect started last
};

enum class QuestionMode : std::uint8_t {
    Password,
    CompanionName,
    Inquiry,
    Teleport,
    Displacement,
    Companion,
    Spell,
    SpellHeal,
    SpellRaise,
    PickUp,
    Join,
    Locate,
    Fetch,
    LoadCharacter,
};
struct Question {
    std::string caption, question, defaultText;
    QuestionMode mode = QuestionMode::Inquiry;
};
struct QuestionAnswer {
    bool cancelled = false;  // the player cancelled (or gave nothing where nothing means no answer)
    std::string text;
};

// Where a new item's icon may stand in the objects window's item frame, in the frame's units.
struct ItemPlace {
    vb::Single first = 0, span = 0;
    vb::Integer top = 18;
};

class Notices {
public:
    virtual ~Notices() = default;
    virtual void notify(Notice what, const NoticeArgs& args) = 0;
    virtual void message(const std::string& text) = 0;                       // the message window's line
    virtual void combatLine(const std::string& text, vb::Integer type) = 0;  // the combat list's line
    virtual void sound(const SoundCue& cue) = 0;
    virtual QuestionAnswer ask(const Question& question) = 0;  // the question dialog
    virtual void pause(vb::Single seconds) = 0;                // the windows repaint meanwhile
    virtual vb::Long query(Query what) = 0;
    virtual ItemPlace itemPlace() = 0;
    virtual std::string serverString(vb::Integer number) = 0;  // the graphic server's texts
};

// Installs the implementation (null: none).
void kelSetNotices(std::shared_ptr<Notices> notices);
Notices& kelNotices();

}  // namespace keldar
