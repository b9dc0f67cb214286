/*
 * Replays stored key presses one per call, oldest first. kelSendQueuedKey takes the entry at index
 * 0, has kelQueuedKeyText turn it into send-keys text, closes the gap and then sends the text. The
 * array and giKeyQueueCount change together and must agree.
 */
#include "shell/key_queue.h"

#include <string>

#include "platform/forms/screen.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::Array<QueuedKey> gudtKeyQueue;
vb::Integer giKeyQueueCount = 0;

std::string kelQueuedKeyText(vb::Integer KeyCode, vb::Integer Shift) {
    std::string text;
    // 112 gives "{F1}" and 121 gives "{F10}".
    if (KeyCode >= 112 && KeyCode <= 121) text = "{F" + std::to_string(KeyCode - 111) + "}";
    else if (KeyCode == 9) text = "{TAB}";
    else if (KeyCode == 13) text = "{ENTER}";
    else if (KeyCode == 27) text = "{ESC}";
    else if (KeyCode == 37) text = "{LEFT}";
    else if (KeyCode == 38) text = "{UP}";
    else if (KeyCode == 39) text = "{RIGHT}";
    else if (KeyCode == 40) text = "{DOWN}";
    else if (KeyCode >= 16 && KeyCode <= 18) text = "";
    else if (KeyCode == 188) text = Shift == 1 ? "<" : ",";
    else if (KeyCode == 190) text = Shift == 1 ? ">" : ".";
    else if (KeyCode >= 65 && KeyCode <= 90 && Shift != 1) text = std::string(1, static_cast<char>(KeyCode + 32));
    else text = std::string(1, static_cast<char>(KeyCode));
    // A modifier key on its own has no text, and wrapping it would give an empty group such as
    // "+()".
    if (text.empty()) return text;
    if (Shift == 1) return "+(" + text + ")";
    if (Shift == 2) return "^(" + text + ")";
    if (Shift == 4) return "%(" + text + ")";
    return text;
}

void kelSendQueuedKey() {
    kelResumeNext([] {
        if (giKeyQueueCount <= 0) {
            giKeyQueueCount = 0;
            return;
        }
        const QueuedKey key = gudtKeyQueue(0);
        const std::string text =
            key.KeyCode == 0 && key.Shift == 0 ? std::string() : kelQueuedKeyText(key.KeyCode, key.Shift);
        // The count drops before the loop so that i + 1 stops at the old last entry: of three
        // keys, entries 1 and 2 move down and the upper bound becomes 1.
        --giKeyQueueCount;
        for (long i = 0; i < giKeyQueueCount; ++i) gudtKeyQueue(i) = gudtKeyQueue(i + 1);
        gudtKeyQueue.ReDimPreserve(giKeyQueueCount > 0 ? giKeyQueueCount - 1 : 0);
        if (!text.empty()) vb::SendKeys(text);
    });
}

}  // namespace keldar
