/*
 * Converts colours between the language's values, red in the lowest byte, and QColor.
 */
#include "platform/forms/colors.h"

namespace vb {

QColor toQColor(Long colour) {
    Long c = resolveColor(colour);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Long fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace vb
