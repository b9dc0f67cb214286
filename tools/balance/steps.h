#pragma once
// The player's steps as a coroutine: a procedure that plays writes `co_yield "key frmDungeonMain Up";`
// for a step of the replay language and `co_yield walk(...);` for the steps of another such
// procedure, and reads the game's state after each yield, when the step has been played.
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace keldar::balance {

class Steps {
public:
    struct promise_type {
        std::string line;
        std::unique_ptr<Steps> inner;
        std::exception_ptr error;
        Steps get_return_object() { return Steps(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::string step) {
            line = std::move(step);
            return {};
        }
        std::suspend_always yield_value(Steps steps) {
            inner = std::make_unique<Steps>(std::move(steps));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Steps(Steps&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Steps& operator=(Steps&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    ~Steps() {
        if (h_) h_.destroy();
    }

    // The next step's line; false when the procedure has ended. Its exceptions come out here.
    bool next(std::string& out) {
        while (h_ && !h_.done()) {
            promise_type& p = h_.promise();
            if (p.inner) {
                if (p.inner->next(out)) return true;
                p.inner.reset();
            }
            h_.resume();
            if (p.error) std::rethrow_exception(std::exchange(p.error, {}));
            if (h_.done()) return false;
            if (p.inner) continue;
            out = std::move(p.line);
            return true;
        }
        return false;
    }

private:
    explicit Steps(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

}  // namespace keldar::balance
