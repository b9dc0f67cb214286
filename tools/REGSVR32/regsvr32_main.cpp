// REGSVR32: registers an in-process server library (or with /u removes its registration) by
// loading it and calling its DllRegisterServer (DllUnregisterServer). /s keeps it silent.
//
//   REGSVR32 [/u] [/s] library
//
// The library writes the classes hive of the registry store itself (KELDAR_REGISTRY_DIR when
// set). Exit status: 0 done, 1 bad arguments, 3 the library does not load, 4 it lacks the entry
// point, 5 the entry point reported failure. Every message goes to the error stream. A library whose seal does not
// match its bytes (see platform/com/library_seal.h) is not loaded at all (3).
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/com/kcom.h"
#include "platform/com/library_seal.h"
#include "platform/vb/files.h"

namespace {

void usage() {
    std::cerr << "Usage: REGSVR32 [/u] [/s] library\n"
                 "  /u  unregister the library\n"
                 "  /s  silent: print nothing\n";
}

}  // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    bool silent = false;
    std::string library;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool isSwitch = a.size() == 2 && (a[0] == '/' || a[0] == '-');
        if (isSwitch && (a[1] == 'u' || a[1] == 'U')) unregister = true;
        else if (isSwitch && (a[1] == 's' || a[1] == 'S')) silent = true;
        else if (!isSwitch && library.empty() && !a.empty()) library = a;  // "/..." longer than a switch is a path
        else bad = true;
    }
    if (bad || library.empty()) {
        if (!silent) usage();
        return 1;
    }
    // The game may write the path with "\" and another letter case.
    std::string path = vb::hostPath(library);
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) path = resolved;

    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    // A damaged library is refused before it is loaded, as the game refuses it.
    if (std::string why = com::seal::fileProblem(path); !why.empty()) {
        if (!silent) std::cerr << "REGSVR32: " << library << " could not be loaded: " << why << "\n";
        return 3;
    }
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        if (!silent) std::cerr << "REGSVR32: " << library << " could not be loaded: " << ::dlerror() << "\n";
        return 3;
    }
    auto fn = reinterpret_cast<kcom_DllRegisterServer_fn>(::dlsym(h, entry));
    if (!fn) {
        if (!silent)
            std::cerr << "REGSVR32: " << library << " was loaded, but it has no " << entry << " entry point.\n";
        ::dlclose(h);
        return 4;
    }
    kcom_result r = fn();
    ::dlclose(h);
    if (r != KCOM_S_OK) {
        if (!silent) std::cerr << "REGSVR32: " << entry << " in " << library << " failed (result " << r << ").\n";
        return 5;
    }
    // On the error stream, like every other message here: whatever started the tool keeps its own
    // output clean (the game passes its streams on).
    if (!silent) std::cerr << entry << " in " << path << " succeeded.\n";
    return 0;
}
