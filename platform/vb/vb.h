#pragma once
// The language runtime the game's code is written against.
#include "platform/vb/archive.h"
#include "platform/vb/cp1252.h"
#include "platform/vb/datetime.h"
#include "platform/vb/end.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/rnd.h"
#include "platform/vb/strings.h"
#include "platform/vb/types.h"
