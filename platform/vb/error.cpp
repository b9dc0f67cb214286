/*
 * Turns run-time error numbers into exceptions that carry the matching text, and turns caught C++
 * exceptions back into such errors. raise and notHandled throw an Error, while toError sorts
 * whatever a handler caught. Err is one record shared by the whole process; throwing does not
 * touch it, so a handler has to store the error there itself.
 */
#include "platform/vb/error.h"

#include <new>
#include <stdexcept>
#include <system_error>

namespace vb {

std::string standardDescription(int number) {
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 10: return "This array is fixed or temporarily locked";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 14: return "Out of string space";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 59: return "Bad record length";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 74: return "Can't rename with different drive";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 321: return "Invalid file format";
    case 380: return "Invalid property value";
    case 429: return "ActiveX component can't create object";
    case 438: return "Object doesn't support this property or method";
    case 440: return "Automation error";
    case 481: return "Invalid picture";
    // Numbers without an entry, such as 32000, get this text instead of failing.
    default: return "Application-defined or object-defined error";
    }
}

Error::Error(int number) : Number(number), Description(standardDescription(number)) {}
// The given text replaces the standard one completely, so handlers should test Number, not
// Description.
Error::Error(int number, std::string description) : Number(number), Description(std::move(description)) {}

void raise(int number) { throw Error(number); }
void raise(int number, const std::string& description) { throw Error(number, description); }
void notHandled(const std::string& what) { throw Error(errNotHandled, "Not handled by this platform layer: " + what); }

// Rethrows so that the catch clauses can sort by type; e must not be null. The specific types have
// to stay ahead of std::exception, their common base, or they would all become error 5.
Error toError(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const Error& err) { return err; } catch (const std::bad_alloc&) {
        return Error(errOutOfMemory);
    } catch (const std::out_of_range&) { return Error(errSubscript); } catch (const std::length_error&) {
        return Error(errOutOfMemory);
    } catch (const std::overflow_error&) { return Error(errOverflow); } catch (const std::system_error&) {
        return Error(errDeviceIO);
    } catch (const std::exception& ex) { return Error(errInvalidCall, ex.what()); } catch (...) {
        // A thrown value outside std::exception, such as an int, has no text to keep.
        return Error(errInvalidCall);
    }
}

ErrObject& Err() {
    static ErrObject err;
    return err;
}

}  // namespace vb
