/*
 * Converts the two pictures built into the program to QImages on request, keeping no copy here.
 */
#include "shell/program_picture.h"

#include "platform/forms/built_in_picture.h"

namespace keldar {

extern const vb::BuiltInPicture kProgramIcon;
extern const vb::BuiltInPicture kMenuPicture;

QImage kelProgramIcon() { return vb::builtInPicture(kProgramIcon); }

QImage kelMenuPicture() { return vb::builtInPicture(kMenuPicture); }

}  // namespace keldar
