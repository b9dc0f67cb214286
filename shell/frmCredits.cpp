/*
 * Lays out the credits window from a design table, fills its labels when it loads and runs a timer
 * that lights up one list of names after another. The table and the animation are tied by the tag
 * "C": credit() puts it on each list of names, and the timer handler stops at controls that carry
 * it. Two indexes into the window's control list carry the state from one tick to the next.
 * Painting borrows a tile picture from the main window, which has to be loaded by then.
 */
#include "shell/frmCredits.h"

#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/sound_effects.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/sound_table.h"

namespace keldar {

vb::DefaultForm<frmCreditsForm> frmCredits;

namespace {

using vb::Integer;

// Colours are stored blue, green, red from the high byte down, so 0x80 in the lowest byte is a
// dark red.
constexpr vb::Long kHeadingColour = 0x00000080;

// All headings share the name lblLabel and differ by index. A caption needs "&&" to show one
// ampersand, because a single one would mark an access key.
vb::ControlDesign heading(Integer index, vb::Single left, vb::Single top, vb::Single width, vb::Single height,
                          const char* caption) {
    return vb::label("lblLabel", left, top, width, height, caption)
        .index(index)
        .in("picPicture")
        .withFont("MS Sans Serif", 9.75f, true)
        .fore(kHeadingColour)
        .transparent();
}

// The tag "C" makes the animation stop here; a label without it is passed over. The caption stays
// empty until Form_Load sets it.
vb::ControlDesign credit(const char* name, vb::Single left, vb::Single top, vb::Single width, vb::Single height) {
    return vb::label(name, left, top, width, height)
        .in("picPicture")
        .withFont("Times New Roman", 9.75f)
        .fore(0x00000000)
        .back(0x00C0C0C0)
        .withTag("C");
}

// The animation walks the controls in this order.
const vb::FormDesign kDesign =
    vb::form("frmCredits", "", 7695, 6615)
        .helpContext(help_contexts::kAbout)
        .fixedDialog()
        .notInTaskbar()
        .pixels()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::timer("timAnimate", 2000),
            vb::pictureBox("picPicture", 45, 60, 7530, 6120).back(0x00C0C0C0),
            heading(8, 2265, 735, 2100, 255, "Data Programmers"),
            heading(7, 2325, 3210, 2280, 510, "The Warden of the Deep Halls").centred(),
            vb::image("imgMonster", 2310, 3705, 2310, 2310).in("picPicture").stretched().border(),
            credit("lblProgrammers", 2445, 1020, 2130, 2130),
            credit("lblHelp", 5025, 2550, 1995, 600),
            heading(6, 4860, 2295, 2250, 300, "Helplesson && Manual"),
            heading(5, 4860, 3180, 2055, 300, "And Finally..."),
            heading(4, 165, 735, 1725, 255, "BETA Testers"),
            heading(3, 4860, 1500, 1515, 300, "Computer Art"),
            heading(0, 4860, 750, 2025, 270, "Music && Sound FX"),
            credit("lblThanks", 5025, 3465, 2340, 2610),
            credit("lblTesters", 300, 1020, 2010, 4890),
            credit("lblArt", 5025, 1770, 1995, 480),
            credit("lblMusic", 5025, 990, 1995, 450),
            credit("lblLabel", 300, 330, 4020, 210).index(2),
            heading(1, 165, 60, 3615, 345, "Creator, Programmer && Developer"),
            // Escape closes it as the close box does.
            vb::button("cmdOK", 5880, 6255, 1680, 315, "OK").isDefault().isCancel(),
        });

// The lines of a list, as a label shows them (one per carriage return).
std::string lines(std::initializer_list<const char*> names) {
    std::string s;
    for (const char* n : names) {
        // The separator goes in before each name but the first, so "A" and "B" give "A\rB" with no
        // blank line at the end.
        if (!s.empty()) s += "\r";
        s += n;
    }
    return s;
}

}  // namespace

frmCreditsForm::frmCreditsForm() : vb::Form(kDesign) {
    cmdOK.Click = [this] { cmdOK_Click(); };
    timAnimate.Tick = [this] { timAnimate_Timer(); };
}

void frmCreditsForm::Form_Load() {
    CenterForm(*this);
    // Nothing is lit yet, so the first tick has no earlier label to set back.
    miHighlighted = -1;
    setCaption(std::string("Keldar ") + kelVersionStamp + " Credits");
    lblLabel(2).setCaption("The Keldar II rebuild team");
    lblTesters.setCaption(lines({"You, and every player", "who tells us what", "went wrong"}));
    lblProgrammers.setCaption(lines({"The Keldar II", "rebuild team"}));
    lblMusic.setCaption(lines({"Our song composer", "Our sound synthesiser"}));
    lblArt.setCaption(lines({"Wesnoth, Stone Soup", "Our picture generator"}));
    lblHelp.setCaption(lines({"The Keldar II", "rebuild team"}));
    // Whose pictures the game shows, as their packages credit them (ARTISTS.txt in the game folder
    // names them all), and what it is built with.
    lblThanks.setCaption(
        "The Battle for Wesnoth: pictures by K. Polikeit, E. Rotival, P. Barber, C. Sirvi\xf6, C. Wilson, "
        "B. Orcal, S. Iborra, K. Holm, J. Nichols, M. Ros\xe9n, ZygoUgo. Dungeon Crawl Stone Soup: "
        "tiles by L. Henzell and team. GPL 2+: see ARTISTS.txt. Built with Qt, SDL2, FluidSynth, TimGM6mb.");
    // The picture is only decoration: if the graphic server fails, the window still opens, without
    // it.
    kelResumeNext([&] {
        imgMonster.setPicture(
            gobjGraphicServer.Invoke("GetGraphic", {com::Variant(Integer(557)), com::Variant(vb::Long(0))})
                .picture()
                .toRgb32());
    });
}

// Tile 2 exists only after the main window's load has created and filled it.
void frmCreditsForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmCreditsForm::Form_Unload(Integer& Cancel) { (void)Cancel; }

void frmCreditsForm::cmdOK_Click() { vb::Unload(*this); }

void frmCreditsForm::timAnimate_Timer() {
    const std::vector<vb::Control*>& controls = Controls();
    const Integer count = static_cast<Integer>(controls.size());
    if (count == 0) return;
    // Step back through the controls, wrapping, to the next list of names.
    for (Integer guard = 0; guard < count; ++guard) {
        // Walks from high index to low. The table gives 19 controls, so from 0 the first tick
        // wraps to 18 (the OK button), passes 17 (a heading) and stops at 16, the lblLabel with
        // index 2. The guard ends the walk after one full circle.
        miReached = static_cast<Integer>(miReached - 1);
        if (miReached < 0) miReached = static_cast<Integer>(count - 1);
        if (controls[static_cast<std::size_t>(miReached)]->Tag() == "C") break;
    }
    // The walk can also end without a match, when no control has the tag; then nothing is coloured
    // and no sound plays.
    if (controls[static_cast<std::size_t>(miReached)]->Tag() != "C") return;
    // The old label is set back before the new one is lit. If both were the same label, the other
    // order would leave it unlit.
    if (miHighlighted >= 0) controls[static_cast<std::size_t>(miHighlighted)]->setForeColor(9);
    controls[static_cast<std::size_t>(miReached)]->setForeColor(vb::QBColor(2));
    miHighlighted = miReached;
    // Rnd stays below 1 and Int rounds down, so with giNumSounds at 10 the number runs from 0 to
    // 8.
    kelPlayWave(static_cast<Integer>(vb::Int(vb::Rnd() * (giNumSounds - 1))));
}

}  // namespace keldar
