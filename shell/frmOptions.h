#pragma once
// The options window: the on/off options, the music and effects volumes, the MIDI device kind, the
// two fonts of the game windows, backup and restore of the game files, and the screen saver when
// one is installed. Sound options act at once so the player hears them; OK writes every option to
// the settings, Cancel puts back the flags and volumes the window opened with.
#include <string>

#include "platform/forms/forms.h"
#include "platform/vb/types.h"

namespace keldar {

class frmOptionsForm : public vb::Form {
public:
    frmOptionsForm();

    vb::ControlArray<vb::Label> lblHeading{this, "lblHeading"};
    vb::ControlArray<vb::Frame> fraFrame{this, "fraFrame"};
    vb::ControlArray<vb::CheckBox> chkCheck{this, "chkCheck"};
    vb::ControlArray<vb::HScrollBar> hsbVolume{this, "hsbVolume"};
    vb::ControlArray<vb::OptionButton> optMIDIType{this, "optMIDIType"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::Line linMIDI{this, "linMIDI"};
    vb::Label lblBackup{this, "lblBackup"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};
    vb::CommonDialog dlgDialog{this, "dlgDialog"};

    void Form_Load() override;
    void Form_Paint() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void chkCheck_Click(vb::Integer Index);
    void hsbVolume_Change(vb::Integer Index);
    void hsbVolume_Scroll(vb::Integer Index);
    void optMIDIType_Click(vb::Integer Index);
    void cmdCommand_Click(vb::Integer Index);

private:
    void modShowLastBackup();
    void modShowFonts();
    // Starts the sound library unless it runs; false when it could not be started.
    bool modStartLibrary();
    void modMIDIFailed();

    // True while Form_Load fills the controls: the option handlers do nothing meanwhile.
    bool mbLoading = false;
    // The values the window opened with, put back by Cancel.
    struct Remembered {
        bool NoMusic = false, NoFX = false, SoundCanvas = false, NoDing = false, NoLoadAutomap = false,
             NoGraphics = false, NoHelpSound = false, NoAutoSave = false, NoBlinkCursor = false, MIDIVolume = false;
        vb::Integer MIDICaps = 0, MusicVolume = 0, FXVolume = 0;
    } mudtRemembered;
    std::string msLastBackup;
};

extern vb::DefaultForm<frmOptionsForm> frmOptions;

}  // namespace keldar
