// keldump: prints game data files as text, one "Path=value" line per value, chosen by the file's
// name (KDATA3.KEL is the item table wherever it lies).
//
//   keldump FILE...              dump each file (a heading line when more than one)
//   keldump --as NAME FILE       dump FILE as the file NAME (a copy under another name)
//   keldump --list               the files it knows
//
// Exit code: 0 when every file was dumped whole and sound, 1 when a file could not be read, ended
// early (its dump ends in "# error: ...") or is damaged (its dump notes "# damaged: ..."; each such
// note is repeated on the error stream), 2 for a usage error or a file it does not know.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/vb/vb.h"
#include "startup/data_dump.h"

namespace {

int usage() {
    std::cerr << "usage: keldump [--as NAME] FILE...\n       keldump --list\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string as;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--list") {
            for (const auto& e : keldar::fileDumpers()) std::cout << e.fileName << "\t" << e.what << "\n";
            return 0;
        }
        if (a == "--as") {
            if (++i >= argc) return usage();
            as = argv[i];
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || (!as.empty() && files.size() != 1)) return usage();

    int status = 0;
    for (const std::string& file : files) {
        std::filesystem::path p(file);
        std::string name = as.empty() ? p.filename().string() : as;
        if (!keldar::findFileDumper(name)) {
            std::cerr << "keldump: no dump for a file named " << name << " (keldump --list shows them)\n";
            status = 2;
            continue;
        }
        std::string bytes;
        try {
            bytes = vb::readWholeFile(file);
        } catch (const vb::Error& e) {
            std::cerr << "keldump: " << file << ": " << e.Description << "\n";
            if (status == 0) status = 1;
            continue;
        }
        keldar::DumpContext context;
        context.folder = p.has_parent_path() ? p.parent_path().string() : ".";
        keldar::DumpResult r = keldar::dumpDataFile(name, bytes, context);
        if (files.size() > 1) std::cout << "## " << file << "\n";
        std::cout << r.text;
        for (const std::string& note : r.damage) std::cerr << "keldump: " << file << ": " << note << "\n";
        if ((!r.complete || !r.damage.empty()) && status == 0) status = 1;
    }
    return status;
}
