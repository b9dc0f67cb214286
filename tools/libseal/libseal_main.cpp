// libseal: seals an in-process server library once it is linked, so the game and the
// registration tool can tell a whole library from a damaged one before loading it.
//
//   libseal LIBRARY          seal it (a seal it carries already is replaced)
//   libseal --check LIBRARY  exit 0 when its seal matches, 1 with the reason otherwise
#include <sys/stat.h>

#include <iostream>
#include <string>

#include "platform/com/library_seal.h"
#include "platform/vb/files.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: libseal [--check] LIBRARY\n";
        return 2;
    }
    const std::string path = argv[argc - 1];
    try {
        if (check) {
            const std::string why = com::seal::fileProblem(path);
            if (why.empty()) return 0;
            std::cerr << "libseal: " << path << ": " << why << "\n";
            return 1;
        }
        vb::writeFileAtomically(path, com::seal::sealed(vb::readWholeFile(path)));
        ::chmod(path.c_str(), 0755);  // a library as the linker leaves it
    } catch (const vb::Error& e) {
        std::cerr << "libseal: " << path << ": " << e.Description << "\n";
        return 1;
    }
    return 0;
}
