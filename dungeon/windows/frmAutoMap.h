#pragma once
// The automap window: the map of one level as the party has seen it, drawn from the automap file
// with the icon strip, the blinking party marker, the level bar and the information line.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace keldar {

class frmAutoMapForm : public vb::Form {
public:
    frmAutoMapForm();

    vb::TimerControl timBlinker{this, "timBlinker"};
    vb::PictureBox picPicture{this, "picPicture"};
    vb::PictureBox picMaze{this, "picMaze"};
    vb::Label lblCoords{this, "lblCoords"};
    vb::HScrollBar hsbLevel{this, "hsbLevel"};
    vb::Label lblInfo{this, "lblInfo"};
    vb::Label lblLevel{this, "lblLevel"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    // A double click on the window's background toggles the size as one on the map does.
    void Form_DblClick() override;
    void hsbLevel_Change();
    void hsbLevel_Scroll();
    void picMaze_DblClick();
    void picMaze_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picMaze_MouseMove(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picMaze_MouseUp(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void timBlinker_Timer();

    // Clears and redraws the whole level shown.
    void kedPlotMaze();
    // Erases the marker and draws it on the leader's square when the leader's level is shown.
    void kedDrawCursor();
    // A redraw request from the game: 0 info and marker, 1 forget the marker, 2 and 3 the
    // leader's square and its south and west neighbours, 4 square (X, Y).
    void UpdateMap(vb::Integer piOption, std::optional<vb::Integer> X = {}, std::optional<vb::Integer> Y = {});

    // The note of the selected square on the level shown ("" when none); with piShow it is also
    // shown in a message box.
    std::string modGetAnnotation(bool piShow);
    // Asks for a text and writes a new note for the selected square, or replaces its note.
    bool modWriteAnnotation(bool piEdit);
    // Asks and deletes the selected square's notes.
    bool modDeleteAnnotation();
    void selectSquare(vb::Integer X, vb::Integer Y) {
        miSelX = X;
        miSelY = Y;
    }

    vb::Integer levelShown() const { return miLevel; }
    bool markerDrawn() const { return miCursorX != -1; }
    bool markerHidden() const { return mbHidden; }
    vb::Integer selectedX() const { return miSelX; }
    vb::Integer selectedY() const { return miSelY; }

private:
    void kedDrawSquare(vb::Integer X, vb::Integer Y, vb::Integer eraseBit, vb::Long mask);
    void composeSquare(vb::Long mask);
    vb::Long modReadAutoMap(vb::Integer X, vb::Integer Y);
    std::vector<vb::Long> levelMasks();
    void modAdjustMap();
    // Lays the level bar, the level label and the information line out along the top of the
    // window, inside it; the pixel row below them.
    vb::Single modLayOutHeader();
    void modPrintCoordinates();
    void modUpdateInfo();
    void restoreUnderMarker();
    void drawSprite();
    bool markerOnLeader() const;
    void showCoords(vb::Single X, vb::Single Y);

    vb::Integer miLevel = 1;
    vb::Integer miDeepest = 1;
    vb::Integer miSelX = 1, miSelY = 1;
    vb::Integer miCursorX = -1, miCursorRow = -1;
    bool mbHidden = false;
    bool mbResizing = false, mbChanging = false, mbSetting = false;
    vb::Long mhSaveDC = 0, mhSaveBitmap = 0, mhOldBitmap = 0;
    // One square's icons laid together, so a replot draws each square with one transfer.
    vb::Long mhSquareDC = 0, mhSquareBitmap = 0, mhSquareOldBitmap = 0;
};

extern vb::DefaultForm<frmAutoMapForm> frmAutoMap;

// The square under pixel (x, y) of a map of the given size: column and Y (northwards), limited to
// the maze.
// One note of the annotation files: the square, and its text in Windows-1252.
struct AutoMapNote {
    vb::Integer level, x, y;
    std::string text;
};
// The notes in their stored order; none when the index is missing.
std::vector<AutoMapNote> kelAutomapReadNotes();
// Writes the notes packed from the start of both files (each beside its old copy, then renamed
// over it); with no note left both files are removed.
void kelAutomapWriteNotes(const std::vector<AutoMapNote>& notes);

struct MapSquare {
    vb::Integer x, y;
};
MapSquare kelAutomapSquareAt(vb::Single x, vb::Single y, vb::Integer columns, vb::Integer rows);

}  // namespace keldar
