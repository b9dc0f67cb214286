#pragma once
// Colours as the window system takes them, from the language's &H00BBGGRR& values.
#include <QColor>

#include "platform/vb/colors.h"
#include "platform/vb/types.h"

namespace vb {

QColor toQColor(Long colour);
Long fromQColor(const QColor& c);

}  // namespace vb
