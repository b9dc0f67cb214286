/*
 * Keeps the open bounties in memory with the newest at index 0, loads and saves them as a whole,
 * and turns fixed entries of a second file into bounties of the same form. An empty list is still
 * one element, marked by Kind -1, and the functions here test for that mark before they add or
 * save. Adding and removing change memory only, so the caller must write the file afterwards.
 */
#include "guilds/bounty_list.h"

#include <vector>

#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/info_files.h"

namespace keldar {

vb::Array<Bounty> gudtBounties;
// The last serial given out; it is saved ahead of the list, so numbering continues even after the
// list has been emptied.
vb::Long glBountySerial = 0;

namespace {

void makeEmpty() {
    gudtBounties.ReDim(0, 0);
    gudtBounties(0).Kind = -1;
}

// An array not yet allocated counts as empty too, so adding and saving work before any read.
bool isEmptyList() { return !gudtBounties.allocated() || (gudtBounties.UBound() == 0 && gudtBounties(0).Kind == -1); }

// With nothing read the marked element from makeEmpty must stay, as a list without elements is not
// allowed.
void keep(const std::vector<Bounty>& read) {
    if (read.empty()) return;
    gudtBounties.ReDim(0, static_cast<long>(read.size()) - 1);
    for (std::size_t i = 0; i < read.size(); ++i) gudtBounties(static_cast<long>(i)) = read[i];
}

std::string bountyPath() { return kelDataPath("KDATA28.KEL"); }

}  // namespace

void kelReadBountyFile() {
    int f = 0;
    kelGuard("HALL:kelReadBountyFile", "!", [&] {
        // Emptying first leaves a valid list if the open or a read fails.
        makeEmpty();
        f = vb::FreeFile();
        vb::Open(bountyPath(), vb::Mode::Binary, f);
        vb::Integer count = 0;
        vb::Get(f, 1, glBountySerial);
        vb::Get(f, count);
        if (count <= 0) return;
        // Each record must lie inside the file; a short file keeps the bounties read before the end.
        std::vector<Bounty> read;
        try {
            for (long i = 0; i < count; ++i) {
                // This word before each record is read only to step past it; its value is not
                // checked.
                vb::Integer thirty = 0;
                Bounty b;
                vb::Get(f, thirty);
                vb::Get(f, b);
                if (vb::Eof(f)) vb::raise(vb::errInputPastEnd);
                read.push_back(std::move(b));
            }
        } catch (...) {
            // If the file ends inside the third of five records, the first two are kept before the
            // error goes on to the guard.
            keep(read);
            throw;
        }
        keep(read);
    });
    if (f) vb::Close(f);
}

void kelWriteBountyFile() {
    kelGuard("HALL:kelWriteBountyFile", "!", [&] {
        // The marker element of an empty list is never saved as a bounty.
        vb::Integer count = isEmptyList() ? vb::Integer(0) : static_cast<vb::Integer>(gudtBounties.size());
        // The whole list is written beside the old file and renamed over it, so a failure part-way
        // leaves the old list whole (the new file also drops the bytes an older, longer list left).
        vb::Packer file;
        file.put(glBountySerial);
        file.put(count);
        for (long i = 0; i < count; ++i) {
            file.put(vb::Integer(30));
            file("", gudtBounties(i));
        }
        vb::writeFileAtomically(bountyPath(), std::string(file.out.begin(), file.out.end()));
    });
}

void kelAddBountyEntry(Bounty& bounty) {
    kelGuard("HALL:kelAddBountyEntry", "!", [&] {
        glBountySerial += 1;
        bounty.Serial = glBountySerial;
        if (isEmptyList()) {
            gudtBounties.ReDim(0, 0);
            gudtBounties(0) = bounty;
            return;
        }
        long last = gudtBounties.UBound();
        gudtBounties.ReDimPreserve(last + 1);
        // Copying from the end down keeps entries from being overwritten. Every existing bounty
        // moves up one index, so indexes held from before are out of date.
        for (long k = last; k >= 0; --k) gudtBounties(k + 1) = gudtBounties(k);
        gudtBounties(0) = bounty;
    });
}

void kelRemoveBountyEntry(vb::Integer index) {
    kelGuard("HALL:kelRemoveBountyEntry", "!", [&] {
        if (!gudtBounties.allocated() || index < 0 || index > gudtBounties.UBound()) return;
        long last = gudtBounties.UBound();
        if (last == 0) {
            // Only Kind is reset; the removed bounty's other fields remain, so readers must check
            // Kind first.
            gudtBounties(0).Kind = -1;
            return;
        }
        for (long k = index; k < last; ++k) gudtBounties(k) = gudtBounties(k + 1);
        gudtBounties.ReDimPreserve(last - 1);
    });
}

bool kelReadBountyEntry(vb::Integer n, PredefinedBounty& entry) {
    bool ok = false;
    int f = 0;
    kelGuard("HALL:kelReadBountyEntry", "!", [&] {
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA21.KEL"), vb::Mode::Binary, f, 0, vb::Access::Read);
        vb::Integer count = 0;
        vb::Get(f, 1, count);
        if (count == 0 || n < 0 || n > count - 1) return;
        vb::Integer position = 0;
        // Slots are 4 bytes apart and positions count from 1: entry 0 has its slot at byte 7,
        // entry 2 at byte 15. The 22-byte record must end within the file.
        vb::Get(f, 4L * n + 7, position);
        if (position < 1 || position + 22 - 1 > vb::LOF(f)) vb::raise(vb::errBadRecordNumber);
        vb::Get(f, position, entry);
        ok = true;
    });
    if (f) vb::Close(f);
    return ok;
}

std::string packPredefinedBountyFile(const std::vector<PredefinedBounty>& bounties) {
    if (bounties.size() > 8000) vb::raise(vb::errOverflow);
    vb::Packer p;
    p.put(static_cast<vb::Integer>(bounties.size()));
    p.out.resize(6, 0);
    std::size_t next = 6 + 4 * bounties.size();
    for (std::size_t n = 0; n < bounties.size(); ++n) {
        // Each entry takes 26 bytes in all, so this limit is met first: 1260 entries end at byte
        // 32766 and one more raises the error.
        if (next + 22 > 32767) vb::raise(vb::errOverflow);
        // Two entries put their records at positions 15 and 37, counted from 1 as
        // kelReadBountyEntry expects.
        p.put(static_cast<vb::Integer>(next + 1));
        p.put(vb::Integer(0));
        next += 22;
    }
    for (const PredefinedBounty& b : bounties) p("", b);
    return std::string(p.out.begin(), p.out.end());
}

Bounty kelMakeBountyFromEntry(const PredefinedBounty& entry) {
    Bounty b;
    b.Level = entry.Level;
    b.Kind = entry.Kind;
    b.Target = entry.Target;
    b.RewardKind = entry.RewardKind;
    b.Reward = entry.Reward;
    b.Gold = entry.Gold;
    b.Text = kelReadInfoFile("KDATA33.KEL", entry.TextNumber);
    b.CompletedBy = "";
    // The real serial comes from kelAddBountyEntry when the bounty joins the list.
    b.Serial = 0;
    return b;
}

}  // namespace keldar
