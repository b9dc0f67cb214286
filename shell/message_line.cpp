#include "shell/message_line.h"

#include <cstring>

#include "platform/forms/forms.h"
#include "platform/vb/vb.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user32.h"
#include "shell/sound_effects.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

std::vector<std::string> kelWrapText(const std::string& text, const std::function<bool(const std::string&)>& fits) {
    std::vector<std::string> lines;
    const std::string marker = kContinuationMarker;
    std::string remaining = text;
    // Characters at the start of `remaining` that are the marker, not the text.
    std::size_t prefix = 0;
    while (!remaining.empty()) {
        if (fits(remaining)) {
            lines.push_back(remaining);
            break;
        }
        // The longest fitting prefix, and the last blank up to the first one that does not fit.
        // A blank inside the marker, or one that would leave a line of the marker alone, is no
        // break: the line must carry at least one character of the text.
        std::size_t n = 1;
        std::size_t lastSpace = 0;  // 1-based; 0 = none
        for (; n <= remaining.size(); ++n) {
            if (remaining[n - 1] == ' ' && n - 1 > prefix) lastSpace = n;
            if (!fits(remaining.substr(0, n))) break;
        }
        const std::size_t fitting = n - 1;
        std::string line, rest;
        if (lastSpace) {
            line = remaining.substr(0, lastSpace - 1);
            rest = remaining.substr(lastSpace - 1);
        } else {
            // One character fewer than fit, but never fewer than one character of the text.
            std::size_t take = fitting > 0 ? fitting - 1 : 0;
            if (take < prefix + 1) take = prefix + 1;
            if (take > remaining.size()) take = remaining.size();
            line = remaining.substr(0, take);
            rest = remaining.substr(take);
        }
        lines.push_back(line);
        if (rest.empty()) break;
        remaining = marker + rest;
        prefix = marker.size();
    }
    return lines;
}

void kelAddStringToList(vb::Form& measuringWindow, vb::ListBox& list, const std::string& text, bool atTop,
                        bool selectFirst) {
    kelGuard("GRAPHICS:kelAddStringToList", "!", [&] {
        vb::Integer position = atTop ? vb::Integer(0) : list.ListCount();
        if (!text.empty()) {
            const double roomPx = static_cast<double>(list.Width()) / vb::Screen.TwipsPerPixelX();
            const long reserved = win32::GetSystemMetrics(win32::SM_CXVSCROLL) + 4;
            const win32::HWND hwnd = measuringWindow.hWnd();
            auto fits = [&](const std::string& piece) {
                win32::SIZE extent{};
                win32::HDC dc = win32::GetDC(hwnd);
                win32::GetTextExtentPointA(dc, piece, static_cast<int>(piece.size()), &extent);
                win32::ReleaseDC(hwnd, dc);
                return roomPx >= static_cast<double>(extent.cx) + reserved;
            };
            for (const std::string& line : kelWrapText(text, fits)) {
                list.AddItem(line, position);
                position = atTop ? static_cast<vb::Integer>(position + 1) : list.ListCount();
            }
        }
        if (list.ListCount() > 0)
            list.setListIndex(selectFirst ? vb::Integer(0) : static_cast<vb::Integer>(list.ListCount() - 1));
        list.Refresh();
    });
}

void kelPostMessage(vb::Form& messageWindow, vb::ListBox& messageList, const std::string& text) {
    kelAddStringToList(messageWindow, messageList, text, false, false);
    if (messageList.ListCount() > 0) messageList.setListIndex(static_cast<vb::Integer>(messageList.ListCount() - 1));
    if (messageList.ListCount() > kMaxMessageLines) messageList.RemoveItem(0);
    if (!gbNoDing) kelPlayWave(Sound::Message);
    messageList.Refresh();
}

}  // namespace keldar
