/*
 * Declares one dump for each file format, all with the same signature: the whole file comes in as
 * bytes and the text is appended to out, which is not cleared first.
 */
#pragma once
// keldump's view of the chronicle files.
#include <string>

#include "startup/data_dump.h"

namespace keldar {

void dumpGuildLogFile(const std::string& bytes, const DumpContext& context, std::string& out);        // KDATA9, 9B
void dumpLibraryFile(const std::string& bytes, const DumpContext& context, std::string& out);         // KDATA13
void dumpHallFile(const std::string& bytes, const DumpContext& context, std::string& out);            // KDATA14
void dumpPredefinedBounties(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA21
void dumpIndexList(const std::string& bytes, const DumpContext& context, std::string& out);           // KDATA23, 26, 27
void dumpNewsFile(const std::string& bytes, const DumpContext& context, std::string& out);            // KDATA24
// Uses the context's folder to find the news file and check the positions against it; the other
// dumps ignore their context.
void dumpNewsIndex(const std::string& bytes, const DumpContext& context, std::string& out);           // KDATA25
void dumpBountyFile(const std::string& bytes, const DumpContext& context, std::string& out);          // KDATA28

}  // namespace keldar
