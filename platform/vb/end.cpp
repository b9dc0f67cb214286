#include "platform/vb/end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/vb/files.h"

namespace vb {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void End() {
    Reset();
    if (handler()) handler()();
    // Every file is closed and the program released what it holds in order before it ends; what
    // remains (windows, pictures, the tables) goes with the process, without running every
    // destructor for memory the system takes back at once.
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(0);
}

void setEndHandler(std::function<void()> h) { handler() = std::move(h); }

}  // namespace vb
