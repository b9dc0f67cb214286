#pragma once
// The two methods of class Interface. Neither ever fails: anything that goes wrong gives the
// empty result (Nothing, or the empty string).
#include "platform/com/kcom.h"

namespace kgraph {

// The picture of number vIndex: format 0 a bitmap, 1 an icon group; Nothing for a number the
// library holds no picture of that kind for, a text index (it would name a named resource, and
// there are none), or a format that does not convert to a 16-bit integer.
void GetGraphic(const kcom_variant& vIndex, const kcom_variant& vFormat, kcom_variant& result);
// String vIndex of the string table; "" when it holds none or vIndex does not convert.
void GetString(const kcom_variant& vIndex, kcom_variant& result);
// Frees what a result of the two holds.
void clearResult(kcom_variant& result);

}  // namespace kgraph
