#include "shell/drawing_surfaces.h"

#include <array>

#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/vb/vb.h"
#include "platform/win32/gdi.h"
#include "platform/win32/process.h"
#include "platform/win32/registry.h"
#include "platform/win32/user32.h"
#include "shell/frmMain.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/windows/loading_label.h"
#include "startup/windows/startup_shutdown.h"

namespace keldar {

com::Object gobjGraphicServer;
vb::Integer giMonsterPicSize = 0;
vb::Integer giItemPicSize = 0;

vb::Long ghViewDC = 0;
vb::Long ghPic100DC = 0;
vb::Long ghPic103DC = 0;
vb::Long ghPic104DC = 0;
vb::Long ghPic105DC = 0;
vb::Long ghPic106DC = 0;
vb::Long ghPic107DC = 0;
vb::Long ghPic108DC = 0;
vb::Long ghPic110DC = 0;
vb::Long ghPic111DC = 0;
vb::Long ghWorkDC = 0;
vb::Long ghMonsterDC = 0;

namespace {

// What each surface was given at creation: the bitmap a fresh context held (selected back before
// release) and the bitmap made for it.
struct Made {
    win32::HGDIOBJ previous = 0;
    win32::HBITMAP bitmap = 0;
};

enum Slot { View, Pic100, Work, Pic103, Pic110, Pic107, Pic104, Pic105, Pic111, Pic106, Monster, Pic108, SlotCount };

std::array<Made, SlotCount>& made() {
    static std::array<Made, SlotCount> m;
    return m;
}

// Picture 100, whose palette stays selected into the sheet's and the view's surfaces until they go;
// asked of the server when the first of the two is used.
com::StdPicture& viewPalettePicture() {
    static com::StdPicture p;
    return p;
}

// The handles in the order the release goes through them.
std::array<vb::Long*, SlotCount> releaseOrder() {
    return {&ghViewDC,   &ghPic100DC, &ghWorkDC,   &ghPic103DC, &ghPic110DC,  &ghPic107DC,
            &ghPic104DC, &ghPic105DC, &ghPic111DC, &ghPic106DC, &ghMonsterDC, &ghPic108DC};
}

// The picture holder of the copies: a context that shows one server picture at a time; it is the
// source of every copy and the reference the surfaces are made compatible with.
struct Holder {
    win32::HDC dc = win32::CreateCompatibleDC(0);
    win32::HGDIOBJ stock = 0;
    com::StdPicture picture;
    int width = 0;
    int height = 0;

    void show(const com::StdPicture& p) {
        // The new picture goes in before the old one is let go, which frees its bitmap.
        if (!p.isNothing()) {
            win32::HGDIOBJ before = win32::SelectObject(dc, p.Handle());
            if (!stock) stock = before;
        } else if (stock) {
            win32::SelectObject(dc, stock);
            stock = 0;
        }
        picture = p;
        width = p.pixelWidth();
        height = p.pixelHeight();
    }
    void clear() {
        if (stock) win32::SelectObject(dc, stock);
        stock = 0;
        picture = com::StdPicture();
        width = height = 0;
    }
    ~Holder() {
        clear();
        win32::DeleteDC(dc);
    }
};

com::StdPicture serverPicture(int number) {
    return gobjGraphicServer
        .Invoke("GetGraphic", {com::Variant(static_cast<vb::Integer>(number)), com::Variant(vb::Long(0))})
        .picture();
}

vb::Long asLong(win32::HDC dc) { return static_cast<vb::Long>(dc); }

// Gives a surface a bitmap of its own of the given size, compatible with the holder.
void giveBitmap(Holder& holder, Slot slot, win32::HDC dc, int width, int height) {
    win32::HBITMAP bitmap = win32::CreateCompatibleBitmap(holder.dc, width, height);
    made()[slot].bitmap = bitmap;
    made()[slot].previous = win32::SelectObject(dc, bitmap);
}

void realizePalette(const com::StdPicture& picture, win32::HDC dc) {
    win32::SelectPalette(dc, picture.hPal(), 0);
    win32::RealizePalette(dc);
}

void copyHolder(Holder& holder, win32::HDC dc) {
    win32::BitBlt(dc, 0, 0, holder.width, holder.height, holder.dc, 0, 0, win32::SRCCOPY);
}

void reportSurfaceError(const vb::Error& e) {
    vb::MsgBox(kelErrorText(e, "MAZEMOD:kelmazConfigureDCs", "."), vb::vbExclamation + vb::vbOKOnly, "Error!");
}

const com::StdPicture& viewPicture() {
    if (viewPalettePicture().isNothing()) viewPalettePicture() = serverPicture(100);
    return viewPalettePicture();
}

// A surface made when it is first drawn with: nothing the start shows uses the view's sheets or the
// automap's strip, and copying them took a good part of the start. What the surface holds then
// is what the start made before: the server's picture copied in whole, or for the view a blank
// 210 x 210 bitmap; the sheet's and the view's take picture 100's palette.
vb::Long deferredSurface(Slot slot, int picture) {
    return asLong(win32::createDeferredDC([slot, picture](win32::HDC dc) {
        kelTry(
            [&] {
                Holder holder;
                if (slot == View) {
                    giveBitmap(holder, slot, dc, 210, 210);
                    realizePalette(viewPicture(), dc);
                    return;
                }
                holder.show(slot == Pic100 ? viewPicture() : serverPicture(picture));
                giveBitmap(holder, slot, dc, holder.width, holder.height);
                if (slot == Pic100) realizePalette(holder.picture, dc);
                copyHolder(holder, dc);
                holder.clear();
            },
            reportSurfaceError);
    }));
}

// Copies the tile at (0, 0) of the source over the target in columns 0 to lastColumn and rows 0
// to lastRow. A tile without width or height cannot be laid: nothing is drawn.
void layTiles(win32::HDC target, win32::HDC source, vb::Integer tileWidth, vb::Integer tileHeight, vb::Long targetWidth,
              vb::Long targetHeight) {
    if (tileWidth <= 0 || tileHeight <= 0) return;
    const vb::Long lastColumn = targetWidth / tileWidth;
    const vb::Long lastRow = targetHeight / tileHeight;
    for (vb::Long column = 0; column <= lastColumn; ++column)
        for (vb::Long row = 0; row <= lastRow; ++row) {
            // Places are 16-bit integers: a target beyond their range overflows.
            vb::Integer x = vb::CInt(static_cast<double>(column) * tileWidth);
            vb::Integer y = vb::CInt(static_cast<double>(row) * tileHeight);
            win32::BitBlt(target, x, y, tileWidth, tileHeight, source, 0, 0, win32::SRCCOPY);
        }
}

// Tiles one drawable with another in pixels, giving both their scale modes back.
void tileDrawable(vb::Drawable& source, vb::Drawable& target) {
    if (gbNoTiling) return;
    struct KeepScale {
        vb::Drawable& d;
        vb::Integer mode;
        ~KeepScale() { d.setScaleMode(mode); }
    } keepSource{source, source.ScaleMode()}, keepTarget{target, target.ScaleMode()};
    source.setScaleMode(vb::vbPixels);
    target.setScaleMode(vb::vbPixels);
    const vb::Integer tileWidth = vb::CInt(static_cast<double>(source.ScaleWidth()));
    const vb::Integer tileHeight = vb::CInt(static_cast<double>(source.ScaleHeight()));
    layTiles(target.hDC(), source.hDC(), tileWidth, tileHeight, vb::CLng(static_cast<double>(target.ScaleWidth())),
             vb::CLng(static_cast<double>(target.ScaleHeight())));
}

}  // namespace

void kelTileForm(vb::PictureBox& source, vb::Form& target) { tileDrawable(source, target); }
void kelTilePicture(vb::PictureBox& source, vb::PictureBox& target) { tileDrawable(source, target); }

void kelTileMDIClient(vb::Long& sourceWnd, vb::Long& sourceDC, vb::Long& frameWnd) {
    const win32::HWND client = win32::GetWindow(frameWnd, win32::GW_CHILD);
    const win32::HDC clientDC = win32::GetDC(client);
    win32::RECT tile, area;
    win32::GetClientRect(sourceWnd, tile);
    win32::GetClientRect(client, area);
    layTiles(clientDC, sourceDC, vb::CInt(static_cast<double>(tile.Right)), vb::CInt(static_cast<double>(tile.Bottom)),
             area.Right, area.Bottom);
    win32::ReleaseDC(client, clientDC);
}

void kelRealizePalette() {
    // The main window's picPalette holds picture 2000 and its palette.
    if (frmMainForm* main = frmMain.instance()) win32::RealizePalette(main->picPalette.hDC());
}

QImage kelServerPicture(vb::Integer number) {
    QImage image;
    kelResumeNext([&] { image = serverPicture(number).toRgb32(); });
    return image;
}

QImage kelServerIcon(vb::Integer number) {
    QImage image;
    kelResumeNext([&] {
        image = gobjGraphicServer.Invoke("GetGraphic", {com::Variant(number), com::Variant(vb::Long(1))})
                    .picture()
                    .toArgb32(32);
    });
    return image;
}

bool kelCreateGraphicServer() {
    try {
        gobjGraphicServer = com::CreateObject("KeldarGraphicServer32.Interface");
        return true;
    } catch (...) { return false; }
}

void kelmazConfigureDCs() {
    if (!kelCreateGraphicServer()) {
        // Not registered: the registration tool in the program's folder registers the library.
        // It is started from an argument list, never a command line, so no folder name (quotes
        // included) can change what runs; it is waited for (a few seconds at most) so the second
        // attempt finds what it wrote; whether it succeeded shows in that attempt.
        win32::WinExecAndWait(vb::hostPath(gsBasePath + "REGSVR32"), {vb::hostPath(gsBasePath + "DATA\\KGRAPH32.DLL")},
                              win32::SW_SHOWNORMAL, kRegistrationWaitMs);
        if (!kelCreateGraphicServer()) {
            // The registration lives in the settings store: a store that cannot be written is the
            // cause to name, not the server.
            const std::string settings = win32::registry::lastWriteFailure();
            vb::MsgBox(settings.empty() ? std::string("There is an error accessing the Keldar Graphic OLE Server...  "
                                                      "Aborting Program.")
                                        : settings +
                                              ".\rThe Keldar Graphic OLE Server cannot be registered without "
                                              "it.  Aborting Program.",
                       vb::vbExclamation + vb::vbOKOnly, "Error!");
            kelEndProgram();
        }
    }
    kelTry(
        [] {
            kelSetLoadingCaption("Reading Graphics...");
            const vb::Integer order[] = {1, 3, 6, 2, 4, 5};
            for (vb::Integer n : order) {
                vb::Integer value = com::CInt(gobjGraphicServer.Invoke("GetString", {com::Variant(n)}));
                if (n == 2) giMonsterPicSize = value;
                if (n == 4) giItemPicSize = value;
            }

            ghPic100DC = deferredSurface(Pic100, 100);
            ghViewDC = deferredSurface(View, 100);
            ghWorkDC = asLong(win32::CreateCompatibleDC(0));
            struct Sheet {
                int number;
                vb::Long* dc;
                Slot slot;
            };
            const Sheet sheets[] = {{103, &ghPic103DC, Pic103}, {110, &ghPic110DC, Pic110}, {104, &ghPic104DC, Pic104},
                                    {105, &ghPic105DC, Pic105}, {111, &ghPic111DC, Pic111}, {106, &ghPic106DC, Pic106},
                                    {107, &ghPic107DC, Pic107}, {108, &ghPic108DC, Pic108}};
            for (const Sheet& s : sheets) *s.dc = deferredSurface(s.slot, s.number);
            kelSetLoadingCaption("Graphic Read Successful...");
        },
        reportSurfaceError);
}

void kelReleaseDCs() {
    auto step = [](auto&& body) {
        kelTry(body, [](const vb::Error& e) { vb::MsgBox(kelErrorText(e, "GRAPHICS:kelReleaseDCs"), vb::vbOKOnly); });
    };
    const auto order = releaseOrder();
    auto& m = made();
    // A handle never created (0) fails harmlessly at the platform.
    for (std::size_t s = 0; s < order.size(); ++s)
        step([&] {
            if (m[s].previous) win32::SelectObject(*order[s], m[s].previous);
        });
    for (std::size_t s = 0; s < order.size(); ++s)
        step([&] {
            if (m[s].bitmap) win32::DeleteObject(m[s].bitmap);
        });
    for (std::size_t s = 0; s < order.size(); ++s)
        step([&] {
            if (*order[s]) win32::DeleteDC(*order[s]);
        });
    for (std::size_t s = 0; s < order.size(); ++s) {
        *order[s] = 0;
        m[s] = Made{};
    }
    viewPalettePicture() = com::StdPicture();
    step([] {
        gobjGraphicServer = com::Object();
        com::FreeUnusedLibraries();
    });
}

}  // namespace keldar
