#pragma once
// Colours as the language writes them: &H00BBGGRR& values, the sixteen QBColor colours and the
// system colours (&H80000000& plus the colour's index). Plain numbers: the window system's colour
// type is in platform/forms/colors.h.
#include "platform/vb/types.h"

namespace vb {

constexpr Long RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
// One of the sixteen colours of the old BASIC palette (0 black ... 15 bright white).
Long QBColor(int colour);

constexpr Long vbBlack = 0x000000;
constexpr Long vbRed = 0x0000FF;
constexpr Long vbGreen = 0x00FF00;
constexpr Long vbYellow = 0x00FFFF;
constexpr Long vbBlue = 0xFF0000;
constexpr Long vbMagenta = 0xFF00FF;
constexpr Long vbCyan = 0xFFFF00;
constexpr Long vbWhite = 0xFFFFFF;

// System colours.
constexpr Long vbScrollBars = static_cast<Long>(0x80000000u);
constexpr Long vbDesktop = static_cast<Long>(0x80000001u);
constexpr Long vbActiveTitleBar = static_cast<Long>(0x80000002u);
constexpr Long vbInactiveTitleBar = static_cast<Long>(0x80000003u);
constexpr Long vbMenuBar = static_cast<Long>(0x80000004u);
constexpr Long vbWindowBackground = static_cast<Long>(0x80000005u);
constexpr Long vbWindowFrame = static_cast<Long>(0x80000006u);
constexpr Long vbMenuText = static_cast<Long>(0x80000007u);
constexpr Long vbWindowText = static_cast<Long>(0x80000008u);
constexpr Long vbTitleBarText = static_cast<Long>(0x80000009u);
constexpr Long vbActiveBorder = static_cast<Long>(0x8000000Au);
constexpr Long vbInactiveBorder = static_cast<Long>(0x8000000Bu);
constexpr Long vbApplicationWorkspace = static_cast<Long>(0x8000000Cu);
constexpr Long vbHighlight = static_cast<Long>(0x8000000Du);
constexpr Long vbHighlightText = static_cast<Long>(0x8000000Eu);
constexpr Long vbButtonFace = static_cast<Long>(0x8000000Fu);
constexpr Long vbButtonShadow = static_cast<Long>(0x80000010u);
constexpr Long vbGrayText = static_cast<Long>(0x80000011u);
constexpr Long vbButtonText = static_cast<Long>(0x80000012u);
constexpr Long vbInactiveCaptionText = static_cast<Long>(0x80000013u);
constexpr Long vb3DHighlight = static_cast<Long>(0x80000014u);
constexpr Long vb3DDKShadow = static_cast<Long>(0x80000015u);
constexpr Long vb3DLight = static_cast<Long>(0x80000016u);
constexpr Long vbInfoText = static_cast<Long>(0x80000017u);
constexpr Long vbInfoBackground = static_cast<Long>(0x80000018u);

// The colour a value stands for, system colours resolved to the classic desktop scheme.
Long resolveColor(Long colour);

}  // namespace vb
