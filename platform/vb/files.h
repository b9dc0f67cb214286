#pragma once
// The language's file statements with their semantics: numbered files opened For Random (records
// of a fixed length), Binary (byte positions) or sequential Input/Output/Append; positions counted
// from 1; a read past the end yields zeros and sets EOF; a write past the end grows the file.
// Paths may be written with "\"; a name whose exact letter case is missing is found ignoring case.
// A refusal of the file system ("Permission denied", "Read-only file system", "Disk full") is
// raised with the language's number and a description that names the cause and the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/types.h"

namespace vb {

enum class Mode { Input, Output, Append, Random, Binary };
enum class Access { Default, Read, Write, ReadWrite };
// Default and Shared let other openers share the file; LockReadWrite holds it exclusively, so an
// exclusive or default open of it by anyone else fails with "Permission denied" (70).
enum class Lock { Default, Shared, LockRead, LockWrite, LockReadWrite };

// The host path of a game path: "\" becomes "/", and each missing component is looked up without
// regard to letter case.
std::string hostPath(std::string_view path);

int FreeFile();
// Open path For mode [Access access] [lock] As #fileNo [Len = recLen]. recLen 0 means 128 for Random.
void Open(std::string_view path, Mode mode, int fileNo, int recLen = 0, Access access = Access::Default,
          Lock lock = Lock::Default);
void Close(int fileNo);
void Reset();  // closes every file
bool IsOpen(int fileNo);
long LOF(int fileNo);
// EOF(fileNo) of the language (the name EOF is taken by the C library).
bool Eof(int fileNo);
// The next record (Random) or byte (Binary, sequential) position, counted from 1.
long Seek(int fileNo);
void Seek(int fileNo, long position);

// Raw access used by Get and Put (archive.h). Byte offsets are 0-based here.
namespace detail {
struct FileInfo {
    Mode mode;
    int recLen;
};
FileInfo info(int fileNo);
// Reads n bytes at a 0-based offset; bytes past the end are zero. Returns how many were real.
std::size_t readAt(int fileNo, std::int64_t offset, std::uint8_t* dst, std::size_t n);
void writeAt(int fileNo, std::int64_t offset, const std::uint8_t* src, std::size_t n);
void setPosition(int fileNo, std::int64_t offset);  // 0-based
std::int64_t position(int fileNo);
void setPastEnd(int fileNo, bool pastEnd);
std::int64_t size(int fileNo);
void extendTo(int fileNo, std::int64_t size);
}  // namespace detail

// Sequential files.
void LineInput(int fileNo, std::string& line);      // "Input past end of file" at the end
std::string InputChars(long n, int fileNo);         // Input$(n, #fileNo)
void Print(int fileNo, std::string_view text);      // Print #fileNo, text  (ends the line)
void PrintPart(int fileNo, std::string_view text);  // Print #fileNo, text;  (no line end)

// File system statements.
void Kill(std::string_view pattern);  // wildcards in the name; "File not found" when nothing matches
void FileCopy(std::string_view source, std::string_view destination);
void MkDir(std::string_view path);
void RmDir(std::string_view path);
void Name(std::string_view oldPath, std::string_view newPath);
long FileLen(std::string_view path);
constexpr int vbNormal = 0;
constexpr int vbDirectory = 16;
// Dir(pattern, attributes): the first matching name (no folder), "" when none; Dir() the next one.
std::string Dir(std::string_view pattern, int attributes = vbNormal);
std::string Dir();
bool pathIsDirectory(std::string_view path);

// Whole-file rewrite: writes beside the target (a new "<name>.tmp", made exclusively and never
// through a link; a stale one is removed first), flushes it, renames it over the target and
// flushes the folder, so a failure or a power loss leaves either the old file or the new one.
void writeFileAtomically(std::string_view path, const std::string& bytes);
// Flushes to the disk every file written in place (Put, a file's growth) since the last call, so
// a save point survives a power loss.
void syncWrittenFiles();
std::string readWholeFile(std::string_view path);

namespace App {
// The program's folder (no trailing separator) and the program's name.
std::string Path();
void setPath(std::string path);  // tests and the start-up point the game at a folder
std::string EXEName();
}  // namespace App

}  // namespace vb
