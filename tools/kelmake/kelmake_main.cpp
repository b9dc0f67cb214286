// kelmake: compiles the content sources into the game's fixed files.
//
//   kelmake [--pictures ITEM-MANIFEST] CONTENT-FOLDER DATA-FOLDER
//                                         check the sources and write every file into DATA-FOLDER
//   kelmake --check [--pictures ITEM-MANIFEST] CONTENT-FOLDER
//                                         check the sources only
//   (--pictures: the art's item manifest, tools/artgen/items.manifest; with it every item's
//   picture must be of a kind its type may show)
//   kelmake --report CONTENT-FOLDER       print what the game's draws make of the content (bounties
//                                         and quests that can be completed, monsters generated and
//                                         locatable, zero-weight treasure runs, join fees)
//
// Every problem is printed as "file:line: field: what is wrong" (the file relative to the content
// folder). Nothing is written unless the whole content is sound. Exit code: 0 done, 1 the content
// was refused, 2 a usage error or a file that could not be written.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/vb/vb.h"
#include "tools/kelmake/content_build.h"
#include "tools/kelmake/content_check.h"
#include "tools/kelmake/content_measures.h"
#include "tools/kelmake/content_model.h"

namespace fs = std::filesystem;
using namespace keldar::kelmake;

namespace {

int usage() {
    std::cerr << "usage: kelmake [--pictures ITEM-MANIFEST] CONTENT-FOLDER DATA-FOLDER\n"
                 "       kelmake --check [--pictures ITEM-MANIFEST] CONTENT-FOLDER\n"
                 "       kelmake --report CONTENT-FOLDER\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool checkOnly = false, report = false;
    std::string pictures;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--check" || args[i] == "--report") {
            (args[i] == "--check" ? checkOnly : report) = true;
            args.erase(args.begin() + static_cast<long>(i));
        } else if (args[i] == "--pictures" && i + 1 < args.size()) {
            pictures = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        } else {
            ++i;
        }
    }
    if ((checkOnly && report) || args.size() != (checkOnly || report ? 1u : 2u)) return usage();
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0) return usage();
    std::string content = args[0];
    Problems problems;
    Content c = loadContent(content, problems);
    if (!pictures.empty()) loadItemPictureKinds(pictures, c, problems);
    if (report && problems.empty()) {
        // The figures are printed for content that does not pass the check too: they show why.
        std::cout << Measures(c).report();
        return 0;
    }
    if (problems.empty()) checkContent(c, problems);
    std::map<std::string, std::string> files;
    if (problems.empty()) {
        try {
            files = buildFiles(c);
        } catch (const vb::Error& e) { problems.add(".", 0, "", "the files cannot be packed: " + e.Description); }
    }
    if (!problems.empty()) {
        for (const Problem& p : problems.list()) std::cerr << describe(p) << "\n";
        std::cerr << "kelmake: " << problems.list().size() << " problem(s); nothing written\n";
        return 1;
    }
    if (checkOnly) return 0;
    std::string out = args[1];
    try {
        fs::create_directories(out);
        for (const auto& [name, bytes] : files) {
            // An unchanged file keeps its time, so the build does not redo what depends on it.
            std::string path = (fs::path(out) / name).string();
            std::error_code ec;
            bool same = false;
            if (fs::exists(path, ec)) {
                try {
                    same = vb::readWholeFile(path) == bytes;
                } catch (const vb::Error&) {}
            }
            if (!same) vb::writeFileAtomically(path, bytes);
        }
    } catch (const std::exception& e) {
        std::cerr << "kelmake: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
