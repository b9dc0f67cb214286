#pragma once
// The hall of records KDATA14: twelve all-time records (value, holder, day), 42 bytes each.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

struct HallRecord {
    vb::Currency Value;  // category 6: the identity code of the monster
    vb::FixedString<30> Holder;
    vb::Long Date = 0;
    friend bool operator==(const HallRecord&, const HallRecord&) = default;
};

template <class A>
void fields(A& a, HallRecord& r) {
    a("Value", r.Value);
    a("Holder", r.Holder);
    a("Date", r.Date);
    a.at(42);
}

// The announcement word of each category ("Strongest Character", ...).
extern const char* const gsHallWords[12];

// The file number of the open hall file; 0 until first use.
extern int giHallFile;

bool kelhalReadRecord(vb::Integer category, HallRecord& record);
bool kelhalWriteRecord(vb::Integer category, const HallRecord& record);
// Replaces the record when the character's value beats it; announces and logs a new holder.
void kelhalCheckRecord(vb::Integer category, vb::Integer character, vb::Currency value);
// The index of categories 6 (creature rank), 9 (fighting), 10 (spells) and 11 (thieving); 0 for
// the others. Computed wide, so strong creatures do not wrap to a low rank.
vb::Long kelhalGetIndexValue(vb::Integer category, vb::Integer character, vb::Integer value);

}  // namespace keldar
