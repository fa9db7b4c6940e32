#pragma once
// Sequences: routines that run over several frames, written as C++20 coroutines.
//
//   Sequence Blink(SceneObject* o) { o->SetActive(false); co_await WaitSeconds(0.5f); o->SetActive(true); }
//
// The contract:
// - An operation that returns a Sequence only builds it; nothing runs until it is started
//   (Component::StartSequence) or awaited by a running sequence (`co_await Other(...)`).
// - When started, its first step runs at once, in the calling frame, up to its first wait.
// - `co_await WaitSeconds(s)` resumes in the first frame whose time is at least s later (at least one
//   frame later, also for s <= 0); `co_await NextFrame()` resumes in the next frame;
//   `co_await WaitFor(handle)` resumes in the frame in which that started sequence has ended (it goes
//   straight on if that one is not running any more).
// - `co_await subSequence` runs the sub-sequence nested: its first step runs at once, and the caller
//   continues in the same frame in which the sub-sequence ends.
// - The owner can stop a started sequence; a stopped sequence never resumes (its frame is destroyed,
//   nested sub-sequences with it). A sequence that stops itself runs on to its next wait, then ends.
// Coroutine frames come from a pool of reusable blocks, so a warm game starts sequences without the heap.
#include "engine/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Scheduler;
class Component;
struct SequenceEntry;

namespace detail {
void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size);
} // namespace detail

// Identifies a started sequence; stays valid (and reports "not running") after the sequence ended.
struct SequenceHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        Handle parent;                  // the sequence awaiting this one, if nested
        SequenceEntry* entry = nullptr; // the scheduler entry of the outermost sequence
        bool done = false;

        static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
        static void operator delete(void* p, std::size_t size) { detail::PoolFree(p, size); }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        [[noreturn]] void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a sequence runs it nested: its first step runs here; if it ends in that step the
    // caller goes straight on, otherwise the caller waits until the scheduler hands back to it.
    // No coroutine resumes another from its own suspension (no symmetric transfer), so the engine
    // needs no tail calls on any target.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <class P> bool await_suspend(coro::coroutine_handle<P> caller) noexcept {
        return StartNested(Handle::from_address(caller.address()));
    }
    void await_resume() const noexcept {}

private:
    bool StartNested(Handle caller) noexcept;
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// What a suspended sequence waits for.
struct SequenceEntry {
    enum class Wait : std::uint8_t { None, Seconds, Frame, Other };
    std::uint32_t id = 0;
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Sequence::Handle root;
    Sequence::Handle leaf; // the innermost nested sequence, resumed next
    Wait wait = Wait::None;
    double resumeAt = 0;
    std::uint64_t resumeFrame = 0;
    std::uint32_t waitFor = 0;
    bool cancelled = false;
    bool executing = false;
    bool finished = false;
    bool handedBack = false; // a nested sequence has ended and its caller goes on in this frame
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFor {
    SequenceHandle other;
    explicit WaitFor(SequenceHandle h) : other(h) {}
    bool await_ready() const noexcept;
    bool await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine
