// The program's entry. Start-up builds the tables and reads the settings; the windows come later.
#include <iostream>

#include "platform/vb/vb.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "startup/vocabulary.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    vb::Randomize();
    keldar::kelInitialize();
    keldar::kelReadRegistry();
    std::cout << "Keldar II: the tables and settings load (game folder " << keldar::gsBasePath
              << "); the game's windows are not built yet.\n";
    return 0;
}
