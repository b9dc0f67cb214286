// The windows' half of the world reset.
#include <memory>

#include "charwindows/frmCharStat3.h"
#include "charwindows/information_pages.h"
#include "charwindows/stats_report.h"
#include "dungeon/maze_file.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "dungeon/windows/maze_view.h"
#include "monsters/windows/monster_display.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/forms/testing.h"
#include "platform/help/winhelp.h"
#include "platform/sound/dws.h"
#include "platform/sound/recording_backend.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmTopmostInfo.h"
#include "shell/key_queue.h"
#include "shell/music.h"
#include "shell/sound_library.h"
#include "shell/subclassing.h"
#include "shell/window_layout.h"
#include "startup/globals.h"
#include "tests/support/rules/world_reset.h"

namespace keldar::test {

namespace {

void mainWindow() {
    fresh<mcolHookedWindows>();
    fresh<mbSubclassFailed>();
    fresh<gudtWindowSlots>();
    fresh<giMainWidth>();
    fresh<giMainHeight>();
    fresh<gfrmCurrentForm>();
    fresh<gbScalingForm>();
    fresh<gbRestoringWindow>();
    fresh<giKeyQueueCount>();
    fresh<gudtKeyQueue>();
}

void pictures() {
    // Selects the surfaces' bitmaps out, frees them and the graphic server, and zeroes the handles.
    kelReleaseDCs();
    fresh<giMonsterPicSize>();
    fresh<giItemPicSize>();
    kelResetMonsterDisplayState();
    fresh<giMonsterPicsShown>();
    fresh<giMoodShown>();
    fresh<giViewSlots>();
    fresh<glViewDoors>();
    fresh<giViewHalves>();
    fresh<gbMinimizedByTown>();
    fresh<giItemPicCache>();
    fresh<giCompPicShown>();
    fresh<gudtTempCompanion>();
    fresh<gbWritingStats>();
}

void sound() {
    if (gbSoundStarted) kelKillSound();
    fresh<gbSoundStarted>();
    fresh<gudtSoundDetect>();
    fresh<gudtSoundSetup>();
    fresh<gudtSoundDriverInfo>();
    fresh<gudtWaveSlots>();
    fresh<giLastSoundNumber>();
    fresh<gsSongFiles>();
    fresh<mbFading>();
    dws::setWarningSink(nullptr);
    dws::setBackend(std::make_shared<dws::RecordingBackend>());
}

// What the windows gave the rules to call.
void calls() {
    kelmazSetDungeonWindowCalls({});
    kelmazSetViewWindow({}, {});
}

}  // namespace

void resetWindows() {
    // Whatever the windows still show while they close goes to a box nobody reads.
    vb::setDialogDriver(std::make_shared<vb::ScriptedDialogs>());
    // As in the orderly shut-down: the main window closes without its exit question.
    gbEnding = true;
    vb::unloadAllForms();
    gbEnding = false;
    vb::testing::flush();
    win32::WinHelpA(0, "", win32::HELP_QUIT, 0);
    mainWindow();
    pictures();
    sound();
    calls();
    vb::Screen.reset();
    vb::clearLastUnhandledError();
    vb::setDialogDriver(std::make_shared<vb::ScriptedDialogs>());
}

void resetWorld() {
    resetWindows();
    resetRules();
    vb::setDialogDriver(std::make_shared<vb::ScriptedDialogs>());
}

}  // namespace keldar::test
