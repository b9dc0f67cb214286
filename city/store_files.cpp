/*
 * Holds the two stock tables and rewrites one store's file from its table. The old file's version
 * is checked first, so a file of another version is not overwritten, and an error on the way ends
 * in a false result without a message from here.
 */
#include "city/store_files.h"

#include "platform/vb/dialogs.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/file_image.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

vb::Array<StoreEntry> gudtStoreStock;
vb::Array<StoreEntry> gudtCStoreStock;

bool kelSaveStoreFile(const std::string& fileName) {
    const bool items = fileName == "KDATA6.KEL";
    if (!items && fileName != "KDATA15.KEL") return true;
    const vb::Array<StoreEntry>& stock = items ? gudtStoreStock : gudtCStoreStock;
    const vb::Integer stamp = items ? giItemFileStamp : giMonsterFileStamp;
    const vb::Integer count = items ? giNumItems : giNumMonsters;

    bool result = false;
    int f = 0;
    kelTry(
        [&] {
            const std::string path = kelDataPath(fileName);
            std::string version;
            f = vb::FreeFile();
            vb::Open(path, vb::Mode::Random, f, kStoreRecordLength);
            vb::Get(f, 1, version);
            vb::Close(f);
            // Zero marks the file as closed; an error before this point leaves the number set, and
            // the close after kelTry uses it.
            f = 0;
            if (isOtherVersion(checkedStamp(version))) {
                vb::MsgBox(std::string(items ? "FILE_STORE" : "FILE_CSTORE") + " versions are different!",
                           vb::vbQuestion, "ERROR!");
                return;
            }
            // The whole file is written beside the old one and renamed over it.
            RecordImage file(kStoreRecordLength);
            file.put(1, std::string(kelVersionStamp));
            file.put(2, stamp);
            file.put(3, count);
            // Entry i goes to record i + 4, after the three header records: 200 items fill records
            // 4 to 203. The table's spare last element is not written.
            for (long i = 0; i < count; ++i) file.put(i + 4, stock(i));
            vb::writeFileAtomically(path, file.bytes());
            result = true;
        },
        [&](const vb::Error&) {});
    if (f) vb::Close(f);
    return result;
}

}  // namespace keldar
