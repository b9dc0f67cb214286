#pragma once
// The running program: the command line it was started with, whether another copy of it runs, its
// title and its help file.
#include <string>

namespace vb {

// Command$: the arguments after the program's name, joined by blanks.
std::string Command();
void setCommand(std::string commandLine);
void setCommand(int argc, char** argv);

namespace App {
// App.PrevInstance: another running copy holds the lock file of the program's folder
// (App::Path() + "/KELDAR2.LCK"). The first copy to ask takes the lock and holds it for the life
// of the process; the system lets go of it when the process ends, however it ends, so a crashed
// run never leaves it taken. A lock file that cannot be opened as a plain file counts as no other
// copy, and InstanceLockFailure then says why.
bool PrevInstance();
// After PrevInstance: "" when the lock file could be used, else the cause and the file's path.
std::string InstanceLockFailure();
// The lock file's name inside the program's folder.
inline constexpr const char* kInstanceLockName = "KELDAR2.LCK";
// The title message boxes show when they have none.
std::string Title();
void setTitle(std::string title);
// The help file the program's help requests open.
std::string HelpFile();
void setHelpFile(std::string path);
}  // namespace App

}  // namespace vb
