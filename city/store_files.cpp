#include "city/store_files.h"

#include "platform/forms/dialogs.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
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
            f = vb::FreeFile();
            vb::Open(kelDataPath(fileName), vb::Mode::Random, f, kStoreRecordLength);
            std::string version;
            vb::Get(f, 1, version);
            if (isOtherVersion(version)) {
                vb::Close(f);
                f = 0;
                vb::MsgBox(std::string(items ? "FILE_STORE" : "FILE_CSTORE") + " versions are different!", vb::vbQuestion,
                           "ERROR!");
                return;
            }
            vb::Put(f, 1, std::string(kelVersionStamp));
            vb::Put(f, 2, stamp);
            vb::Put(f, 3, count);
            for (long i = 0; i < count; ++i) vb::Put(f, i + 4, stock(i));
            vb::Close(f);
            f = 0;
            result = true;
        },
        [&](const vb::Error&) {});
    if (f) vb::Close(f);
    return result;
}

}  // namespace keldar
