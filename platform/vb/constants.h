#pragma once
// The language's constants for forms and controls, with their Visual Basic values (plain numbers: the
// rules use some of them without the windows).
#include "platform/vb/files.h"
#include "platform/vb/types.h"

namespace vb {

// Show
constexpr Integer vbModeless = 0;
constexpr Integer vbModal = 1;

// WindowState (vbNormal, 0, is the one platform/vb/files.h declares for Dir)
constexpr Integer vbMinimized = 1;
constexpr Integer vbMaximized = 2;

// ScaleMode
constexpr Integer vbUser = 0;
constexpr Integer vbTwips = 1;
constexpr Integer vbPoints = 2;
constexpr Integer vbPixels = 3;

// Form BorderStyle
constexpr Integer vbBSNone = 0;
constexpr Integer vbFixedSingle = 1;
constexpr Integer vbSizable = 2;
constexpr Integer vbFixedDialog = 3;
constexpr Integer vbFixedToolWindow = 4;
constexpr Integer vbSizableToolWindow = 5;

// Alignment (labels, text boxes) and check-box alignment
constexpr Integer vbLeftJustify = 0;
constexpr Integer vbRightJustify = 1;
constexpr Integer vbCenter = 2;

// BackStyle
constexpr Integer vbTransparent = 0;
constexpr Integer vbOpaque = 1;

// PictureBox Align
constexpr Integer vbAlignNone = 0;
constexpr Integer vbAlignTop = 1;
constexpr Integer vbAlignBottom = 2;
constexpr Integer vbAlignLeft = 3;
constexpr Integer vbAlignRight = 4;

// ComboBox Style
constexpr Integer vbComboDropDown = 0;
constexpr Integer vbComboSimple = 1;
constexpr Integer vbComboDropDownList = 2;

// TextBox ScrollBars
constexpr Integer vbSBNone = 0;
constexpr Integer vbHorizontal = 1;
constexpr Integer vbVertical = 2;
constexpr Integer vbBoth = 3;

// CheckBox Value
constexpr Integer vbUnchecked = 0;
constexpr Integer vbChecked = 1;
constexpr Integer vbGrayed = 2;

// Shape
constexpr Integer vbShapeRectangle = 0;
constexpr Integer vbShapeSquare = 1;
constexpr Integer vbShapeOval = 2;
constexpr Integer vbShapeCircle = 3;
constexpr Integer vbShapeRoundedRectangle = 4;
constexpr Integer vbShapeRoundedSquare = 5;

// Shape and Line BorderStyle
constexpr Integer vbBSTransparent = 0;
constexpr Integer vbBSSolid = 1;
constexpr Integer vbBSDash = 2;
constexpr Integer vbBSDot = 3;

// FillStyle
constexpr Integer vbFSSolid = 0;
constexpr Integer vbFSTransparent = 1;

// MousePointer
constexpr Integer vbDefault = 0;
constexpr Integer vbArrow = 1;
constexpr Integer vbCrosshair = 2;
constexpr Integer vbIbeam = 3;
constexpr Integer vbIconPointer = 4;
constexpr Integer vbSizePointer = 5;
constexpr Integer vbSizeNESW = 6;
constexpr Integer vbSizeNS = 7;
constexpr Integer vbSizeNWSE = 8;
constexpr Integer vbSizeWE = 9;
constexpr Integer vbUpArrow = 10;
constexpr Integer vbHourglass = 11;
constexpr Integer vbNoDrop = 12;
constexpr Integer vbArrowHourglass = 13;
constexpr Integer vbArrowQuestion = 14;
constexpr Integer vbSizeAll = 15;
constexpr Integer vbCustom = 99;

// Mouse buttons and the Shift mask of key and mouse events
constexpr Integer vbLeftButton = 1;
constexpr Integer vbRightButton = 2;
constexpr Integer vbMiddleButton = 4;
constexpr Integer vbShiftMask = 1;
constexpr Integer vbCtrlMask = 2;
constexpr Integer vbAltMask = 4;

// Drag: the action of Drag, DragMode and the State of DragOver
constexpr Integer vbDragCancel = 0;  // Drag's cancel action (MsgBox's vbCancel answer is 2)
constexpr Integer vbBeginDrag = 1;
constexpr Integer vbEndDrag = 2;
constexpr Integer vbManual = 0;
constexpr Integer vbAutomatic = 1;
constexpr Integer vbEnter = 0;
constexpr Integer vbLeave = 1;
constexpr Integer vbOver = 2;

// ZOrder
constexpr Integer vbBringToFront = 0;
constexpr Integer vbSendToBack = 1;

// QueryUnload's UnloadMode
constexpr Integer vbFormControlMenu = 0;
constexpr Integer vbFormCode = 1;
constexpr Integer vbAppWindows = 2;
constexpr Integer vbAppTaskManager = 3;
constexpr Integer vbFormMDIForm = 4;
constexpr Integer vbFormOwner = 5;

// PopupMenu flags
constexpr Integer vbPopupMenuLeftAlign = 0;
constexpr Integer vbPopupMenuCenterAlign = 4;
constexpr Integer vbPopupMenuRightAlign = 8;
constexpr Integer vbPopupMenuLeftButton = 0;
constexpr Integer vbPopupMenuRightButton = 2;

// Key codes of KeyDown and KeyUp
constexpr Integer vbKeyBack = 8;
constexpr Integer vbKeyTab = 9;
constexpr Integer vbKeyReturn = 13;
constexpr Integer vbKeyShift = 16;
constexpr Integer vbKeyControl = 17;
constexpr Integer vbKeyMenu = 18;
constexpr Integer vbKeyPause = 19;
constexpr Integer vbKeyCapital = 20;
constexpr Integer vbKeyEscape = 27;
constexpr Integer vbKeySpace = 32;
constexpr Integer vbKeyPageUp = 33;
constexpr Integer vbKeyPageDown = 34;
constexpr Integer vbKeyEnd = 35;
constexpr Integer vbKeyHome = 36;
constexpr Integer vbKeyLeft = 37;
constexpr Integer vbKeyUp = 38;
constexpr Integer vbKeyRight = 39;
constexpr Integer vbKeyDown = 40;
constexpr Integer vbKeyInsert = 45;
constexpr Integer vbKeyDelete = 46;
constexpr Integer vbKey0 = 48;
constexpr Integer vbKeyA = 65;
constexpr Integer vbKeyNumpad0 = 96;
constexpr Integer vbKeyMultiply = 106;
constexpr Integer vbKeyAdd = 107;
constexpr Integer vbKeySubtract = 109;
constexpr Integer vbKeyDecimal = 110;
constexpr Integer vbKeyDivide = 111;
constexpr Integer vbKeyF1 = 112;
constexpr Integer vbKeyF2 = 113;
constexpr Integer vbKeyF3 = 114;
constexpr Integer vbKeyF4 = 115;
constexpr Integer vbKeyF5 = 116;
constexpr Integer vbKeyF6 = 117;
constexpr Integer vbKeyF7 = 118;
constexpr Integer vbKeyF8 = 119;
constexpr Integer vbKeyF9 = 120;
constexpr Integer vbKeyF10 = 121;
constexpr Integer vbKeyF11 = 122;
constexpr Integer vbKeyF12 = 123;

// CommonDialog
constexpr Long cdlCFScreenFonts = 0x1;
constexpr Long cdlCFPrinterFonts = 0x2;
constexpr Long cdlCFBoth = 0x3;
constexpr Long cdlCFEffects = 0x100;
constexpr Long cdlCFLimitSize = 0x2000;
constexpr Long cdlCFFixedPitchOnly = 0x4000;
constexpr Long cdlCFForceFontExist = 0x10000;
constexpr int cdlCancel = 32755;  // the error CancelError raises

}  // namespace vb
