/*
 * Keeps one refresh callback in a function-local static, built on first use; installing another
 * replaces it, and an empty one removes it.
 */
#include "guilds/guild_window_calls.h"

#include <utility>

namespace keldar {

namespace {
std::function<void(int)>& refresher() {
    static std::function<void(int)> f;
    return f;
}
}  // namespace

void kelRefreshGuildWindow(int parts) {
    if (refresher()) refresher()(parts);
}

void kelSetGuildWindowRefresh(std::function<void(int)> refresh) { refresher() = std::move(refresh); }

}  // namespace keldar
