#include "shell/drawing_surfaces.h"

#include "platform/forms/form.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user32.h"

namespace keldar {

void kelTileMDIClient(vb::Long& sourceWindow, vb::Long& sourceDC, vb::Long& frameWindow) {
    win32::HWND client = win32::GetWindow(frameWindow, win32::GW_CHILD);
    win32::HDC dc = win32::GetDC(client);
    win32::RECT tile, area;
    win32::GetClientRect(sourceWindow, tile);
    win32::GetClientRect(client, area);
    vb::Integer tileW = static_cast<vb::Integer>(tile.Right), tileH = static_cast<vb::Integer>(tile.Bottom);
    if (tileW > 0 && tileH > 0) {
        // One column and one row more than fit whole: the client clips them.
        vb::Long lastCol = area.Right / tileW, lastRow = area.Bottom / tileH;
        for (vb::Long col = 0; col <= lastCol; ++col)
            for (vb::Long row = 0; row <= lastRow; ++row)
                win32::BitBlt(dc, static_cast<vb::Integer>(col * tileW), static_cast<vb::Integer>(row * tileH), tileW, tileH,
                              sourceDC, 0, 0, win32::SRCCOPY);
    }
    win32::ReleaseDC(client, dc);
}

void kelRealizePalette() {
    vb::MDIForm* frame = vb::theMDIForm();
    if (!frame) return;
    if (vb::Control* holder = frame->findControl("picPalette")) win32::RealizePalette(holder->as<vb::PictureBox>().hDC());
}

}  // namespace keldar
