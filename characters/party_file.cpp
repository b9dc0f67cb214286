/*
 * Remembers which members travelled with a leader and brings them back later. Both functions open
 * the file through PartyFile, whose destructor closes it on an early return or an error, and both
 * search the entries for the leader's name. Saving changes one entry of four names. Loading puts
 * each remembered character into the slot after the last member first, then checks whether it may
 * stay and unloads it if not.
 */
#include "characters/party_file.h"

#include <cstdlib>
#include <string>

#include "characters/party.h"
#include "characters/wording.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/messages.h"

namespace keldar {

namespace {

// The party file, open for random access while the object lives.
class PartyFile {
public:
    PartyFile() : f_(vb::FreeFile()) { vb::Open(kelDataPath("KDATA12.KEL"), vb::Mode::Random, f_, kPartyRecordLength); }
    ~PartyFile() {
        if (vb::IsOpen(f_)) vb::Close(f_);
    }
    PartyFile(const PartyFile&) = delete;
    PartyFile& operator=(const PartyFile&) = delete;

    bool empty() const { return vb::LOF(f_) == 0; }
    // Reads record 1, so callers test empty() first and take an empty file as having no entries.
    vb::Integer count() const {
        vb::Integer n = 0;
        vb::Get(f_, 1, n);
        return n;
    }
    std::string name(long record) const {
        std::string s;
        vb::Get(f_, record, s);
        return s;
    }
    void put(long record, const std::string& s) { vb::Put(f_, record, s); }
    void putCount(vb::Integer n) { vb::Put(f_, 1, n); }

private:
    int f_;
};

// Record 1 is the count, so entry 0 takes records 2 to 5 and entry 1 takes records 6 to 9.
constexpr long leaderRecord(long entry) { return 2 + 4 * entry; }

std::string leaderName() { return gudtCharacters(0).Name.trimmed(); }

}  // namespace

bool kelmulSaveParty(vb::Integer save) {
    return kelTry(
        [&] {
            PartyFile file;
            const vb::Integer count = file.empty() ? vb::Integer(0) : file.count();
            const std::string leader = leaderName();
            long found = -1, free = -1;
            for (long k = 0; k < count; ++k) {
                const std::string name = file.name(leaderRecord(k));
                // A blank leader name marks a reusable entry. The search goes on past it, since
                // the leader's own entry may come later; with several blanks before the end, the
                // last one is used.
                if (name.empty()) free = k;
                if (name == leader) {
                    found = k;
                    break;
                }
            }
            long entry = -1;
            vb::Integer newCount = count;
            if (save == vb::True) {
                if (found >= 0) entry = found;
                else if (free >= 0) entry = free;
                else {
                    entry = count;
                    // The count is a 16-bit number, and 32767 is the highest it can hold.
                    if (count == 32767) vb::raise(vb::errOverflow);
                    newCount = static_cast<vb::Integer>(count + 1);
                }
            } else if (save == vb::False) {
                entry = found;
            }
            // Blanking a leader who has no entry ends here and still counts as success.
            if (entry < 0) return;
            file.putCount(newCount);
            // All four records are written so that names from a larger party do not linger. A
            // party of two writes two names and two blanks; blanking writes four blanks.
            for (long i = 0; i <= 3; ++i) {
                const bool named = save == vb::True && i <= gudtCharacters.UBound();
                file.put(leaderRecord(entry) + i, named ? gudtCharacters(i).Name.trimmed() : std::string());
            }
        },
        [](const vb::Error& e) { kelReportError("Error '" + e.Description + "' in MULTIMOD:kelmulSaveParty"); });
}

void kelmulLoadParty() {
    kelTry(
        [&] {
            PartyFile file;
            // Nobody is brought back for a dead leader.
            if (file.empty() || gudtCharacters(0).Status != 0) return;
            const vb::Integer count = file.count();
            const std::string leader = leaderName();
            long found = -1;
            for (long k = 0; k < count && found < 0; ++k)
                if (file.name(leaderRecord(k)) == leader) found = k;
            if (found < 0) return;
            for (long i = 1; i <= 3; ++i) {
                const std::string name = file.name(leaderRecord(found) + i);
                if (name.empty()) continue;
                // Worked out anew for each name, because a character that failed or was refused
                // leaves no gap.
                const vb::Integer slot = static_cast<vb::Integer>(gudtCharacters.UBound() + 1);
                if (kelcharLoad(name, "", slot, true) != -1) {
                    kelAddMessage("An error occurred auto-loading \"" + name + "\".  Has the character been deleted?");
                    continue;
                }
                const Character& m = gudtCharacters(slot);
                const Character& lead = gudtCharacters(0);
                std::string refusal;
                // Area and level must match the leader's; the exact square is not compared here.
                if (m.Area != lead.Area || m.DungeonLevel != lead.DungeonLevel) refusal = " is not here anymore!";
                else if (m.Status != 0) refusal = " is dead!  Can't join!";
                else
                    for (long j = 0; j < slot; ++j)
                        if (std::abs(gudtCharacters(j).Alignment - m.Alignment) > 1) {
                            refusal = " is oppositely aligned to one or more members of the party!";
                            break;
                        }
                const std::string who = kelQuotedName(slot);
                if (!refusal.empty()) {
                    // The unload comes after the message and frees the slot for the next name.
                    kelAddMessage("AUTOLOAD PARTY: " + who + refusal);
                    kelcharUnload(slot);
                    continue;
                }
                kelAddMessage("AUTOLOAD PARTY: " + who + " is now a member of your party.");
                kelmulRefreshParty();
            }
        },
        [](const vb::Error& e) {
            vb::MsgBox(kelErrorText(e, "MULTIMOD:kelmulLoadParty"), vb::vbExclamation, "Error!");
        });
}

}  // namespace keldar
