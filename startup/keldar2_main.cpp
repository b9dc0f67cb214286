// The program's entry. Start-up builds the tables and reads the settings; the windows come later.
#include <iostream>

#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "startup/vocabulary.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    // Problems with the settings store go to the error log like every other error.
    win32::registry::setWarningSink([](const std::string& text) {
        if (keldar::gsBasePath.empty()) keldar::gsBasePath = keldar::AddBackslash(vb::App::Path());
        keldar::kelReportError(text);
    });
    vb::Randomize();
    keldar::kelInitialize();
    keldar::kelReadRegistry();
    std::cout << "Keldar II: the tables and settings load (game folder " << keldar::gsBasePath
              << "); the game's windows are not built yet.\n";
    return 0;
}
