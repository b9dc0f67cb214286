#pragma once
// Run-time errors with the numbers and standard descriptions of the Visual Basic runtime,
// so that messages built from Err.Description read as the game expects.
#include <exception>
#include <string>

namespace vb {

// The error numbers the game's code and messages rely on.
enum ErrNum : int {
    errReturnWithoutGosub = 3,
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errArrayFixed = 10,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errOutOfStringSpace = 14,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errFileExists = 58,
    errBadRecordLength = 59,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errBadRecordNumber = 63,
    errBadFileName = 64,
    errTooManyFiles = 67,
    errDeviceUnavailable = 68,
    errPermissionDenied = 70,
    errDiskNotReady = 71,
    errRenameAcrossDisks = 74,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errInvalidFileFormat = 321,
    errInvalidPropertyValue = 380,
    errCantCreateObject = 429,
    errNoSuchMethod = 438,
    errAutomation = 440,
    errInvalidPicture = 481,
    errNotHandled = 32000,  // ours: a platform call or pattern the layer does not implement
};

// The standard description of an error number ("Subscript out of range" for 9).
std::string standardDescription(int number);

class Error : public std::exception {
public:
    explicit Error(int number);
    Error(int number, std::string description);
    int Number;
    std::string Description;
    const char* what() const noexcept override { return Description.c_str(); }
};

[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const std::string& description);
// A call, mode or pattern this layer does not implement: fails loudly, naming it.
[[noreturn]] void notHandled(const std::string& what);

// The error a caught exception stands for: vb::Error as it is, std exceptions mapped to the
// runtime error they correspond to (bad_alloc: 7, out_of_range: 9, overflow_error: 6, ...).
Error toError(std::exception_ptr e);

// The Err object of the language: the last error caught by a handler.
struct ErrObject {
    int Number = 0;
    std::string Description;
    void Clear() {
        Number = 0;
        Description.clear();
    }
    void set(const Error& e) {
        Number = e.Number;
        Description = e.Description;
    }
    [[noreturn]] void Raise(int number) { raise(number); }
};
ErrObject& Err();

}  // namespace vb
