#pragma once
// The forms runtime: forms, controls, menus, drag and drop, the screen, dialogs.
#include "platform/forms/colors.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/design.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/drag.h"
#include "platform/forms/drawing.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/vb/constants.h"
