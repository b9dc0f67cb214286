#pragma once
// The statistics report: the statistics page drawn while every printed line is appended to
// CHARSTAT.TXT, with the lines only the file carries.
#include "platform/vb/types.h"

namespace vb {
class PictureBox;
}

namespace keldar {

// -1 while the statistics report is written to CHARSTAT.TXT (only -1 counts).
extern vb::Integer gbWritingStats;

// The report's own lines, printed on the statistics picture at row -1, column -1 (file only).
// Start sets the flag and prints the header and the carried and banked items.
void kelcharStatsReportStart(vb::PictureBox& pic, vb::Integer who);
// The guild entries and the lead-guild abilities; printed on every drawing of the page.
void kelcharStatsReportGuilds(vb::PictureBox& pic, vb::Integer who);
// The trailer; clears the flag.
void kelcharStatsReportEnd(vb::PictureBox& pic);

}  // namespace keldar
