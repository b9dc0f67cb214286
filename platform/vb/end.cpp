#include "platform/vb/end.h"

#include <cstdlib>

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
    std::exit(0);
}

void setEndHandler(std::function<void()> h) { handler() = std::move(h); }

}  // namespace vb
