#pragma once
// The game folder's graphic server, registered as the start-up registers it, for tests that read
// its strings or pictures.
#include <gtest/gtest.h>

#include "platform/com/automation.h"
#include "platform/vb/vb.h"
#include "platform/win32/process.h"
#include "shell/drawing_surfaces.h"
#include "startup/globals.h"

namespace keldar::test {

inline void connectGraphicServer() {
    if (kelCreateGraphicServer()) return;
    win32::WinExecAndWait(vb::hostPath(gsBasePath + "REGSVR32"), {vb::hostPath(gsBasePath + "DATA\\KGRAPH32.DLL")},
                          win32::SW_SHOWNORMAL, kRegistrationWaitMs);
    ASSERT_TRUE(kelCreateGraphicServer()) << com::lastCreateObjectProblem();
}

inline void releaseGraphicServer() {
    gobjGraphicServer = com::Object();
    com::FreeUnusedLibraries();
}

}  // namespace keldar::test
