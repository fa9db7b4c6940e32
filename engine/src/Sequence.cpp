/*
 * Runs coroutines as sequences: Start takes over the frame and runs it to its first wait, and Tick
 * resumes each one whose wait is over. The awaiters write what they wait for into the shared
 * SequenceEntry, whose leaf is the innermost coroutine to resume. Promises hold the address of
 * their entry, so entries must stay in place while a sequence lives. Frames are freed in Finish,
 * and slots are recycled at the end of Tick or in Clear.
 */
#include "engine/Sequence.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace engine {

namespace detail {
namespace {
// Size classes of 64 bytes up to 4 KiB; bigger frames (rare) go to the heap.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64;
struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> g_free{};

// Sizes 1 to 64 give class 0, 65 gives 1, 4096 gives 63, and 4097 gives 64, which is past the last
// list.
std::size_t ClassOf(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize - 1;
}
} // namespace

void* PoolAllocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = g_free[c]) {
        g_free[c] = b->next;
        return b;
    }
    // Takes the full class size, so the block fits a later frame of its class: 100 bytes get 128.
    return ::operator new((c + 1) * kClassSize);
}

// The size must be the one given to PoolAllocate, since it alone decides between list and heap.
void PoolFree(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[c];
    g_free[c] = b;
}
} // namespace detail

// Only leaves a note for the loop in Resume instead of resuming the parent from here, so the
// parent does not run on top of this frame.
void Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (p.parent && p.entry) {
        // Back to the awaiting sequence, in this same frame: whoever resumed this one resumes it.
        p.entry->leaf = p.parent;
        p.entry->handedBack = true;
    }
}

bool Sequence::StartNested(Handle caller) noexcept {
    SequenceEntry* e = caller.promise().entry;
    _handle.promise().parent = caller;
    _handle.promise().entry = e;
    if (e) e->leaf = _handle;
    _handle.resume();
    if (!_handle.done()) return true;
    if (e) {
        e->leaf = caller;
        // The nested sequence ended without waiting, and its FinalAwaiter has set this flag. Left
        // set, it would make Resume wake the caller straight out of its next wait.
        e->handedBack = false;
    }
    return false;
}

void Sequence::promise_type::unhandled_exception() {
    std::fputs("barnlark: an exception escaped a sequence\n", stderr);
    std::abort();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    SequenceEntry* e = h.promise().entry;
    e->leaf = h;
    e->wait = SequenceEntry::Wait::Seconds;
    e->resumeAt = e->scheduler->time().now + seconds;
    // Even a wait of zero seconds lasts until the next frame.
    e->resumeFrame = e->scheduler->time().frame + 1;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    SequenceEntry* e = h.promise().entry;
    e->leaf = h;
    e->wait = SequenceEntry::Wait::Frame;
    e->resumeFrame = e->scheduler->time().frame + 1;
}

bool WaitFor::await_ready() const noexcept {
    return false;
}

bool WaitFor::await_suspend(Sequence::Handle h) const noexcept {
    SequenceEntry* e = h.promise().entry;
    if (!e->scheduler->IsRunning(other)) return false; // already over: no wait
    e->leaf = h;
    e->wait = SequenceEntry::Wait::Other;
    e->waitFor = other.id;
    e->resumeFrame = e->scheduler->time().frame; // may resume in this frame's pass if the other ends
    return true;
}

SequenceHandle Scheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    SequenceEntry& e = _entries[index];
    // The slot's old id is read before the entry is cleared. The new serial makes old handles to
    // the slot stale, and starting at 1 keeps an id from being 0: serial 1 in slot 3 is
    // 0x00010003.
    std::uint32_t serial = (e.id >> 16) + 1;
    if (serial >= 0xFFFF) serial = 1;
    e = SequenceEntry{};
    e.id = (serial << 16) | index;
    e.scheduler = this;
    e.owner = owner;
    e.root = sequence.Release();
    e.root.promise().entry = &e;
    e.leaf = e.root;
    // Listed before the first step, so that code run by that step can already find and stop it.
    // The sequence may be over when Start returns.
    _running.push_back(index);
    SequenceHandle handle{e.id};
    Resume(e);
    return handle;
}

// Runs the leaf, then each parent handed back to, until one waits or the root ends. While
// executing is set, Stop only marks the entry, and the frame is destroyed here after control has
// left it.
void Scheduler::Resume(SequenceEntry& e) {
    e.wait = SequenceEntry::Wait::None;
    e.executing = true;
    do {
        e.handedBack = false;
        e.leaf.resume();
    } while (e.handedBack);
    e.executing = false;
    if (e.root.promise().done || e.cancelled) Finish(e);
}

void Scheduler::Finish(SequenceEntry& e) {
    if (e.finished) return;
    // Set first, so that destructors run by destroy() find nothing left to stop. The id stays, as
    // Start derives the next serial from it.
    e.finished = true;
    e.root.destroy(); // destroys nested sub-sequences held in its frame
    e.root = {};
    e.leaf = {};
    e.owner = nullptr;
}

SequenceEntry* Scheduler::Find(std::uint32_t id) {
    std::uint32_t index = id & 0xFFFF;
    if (id == 0 || index >= _entries.size()) return nullptr;
    SequenceEntry& e = _entries[index];
    return (e.id == id && !e.finished) ? &e : nullptr;
}

const SequenceEntry* Scheduler::Find(std::uint32_t id) const {
    return const_cast<Scheduler*>(this)->Find(id);
}

// A cancelled sequence counts as over at once, even while it is still executing, so its waiters
// may go on.
bool Scheduler::IsRunning(SequenceHandle handle) const {
    const SequenceEntry* e = Find(handle.id);
    return e && !e->cancelled;
}

void Scheduler::Stop(SequenceHandle handle) {
    SequenceEntry* e = Find(handle.id);
    if (!e) return;
    e->cancelled = true;
    if (!e->executing) Finish(*e);
}

void Scheduler::StopAllOwnedBy(const Component* owner) {
    for (std::size_t i = 0; i < _running.size(); ++i) {
        SequenceEntry& e = _entries[_running[i]];
        if (e.finished || e.owner != owner) continue;
        e.cancelled = true;
        if (!e.executing) Finish(e);
    }
}

void Scheduler::Tick() {
    // Sequences started during this pass have already run their first step; they wait for the next frame.
    _tickList.assign(_running.begin(), _running.end());
    for (std::uint32_t index : _tickList) {
        SequenceEntry& e = _entries[index];
        if (e.finished || e.cancelled || e.executing) continue;
        bool due = false;
        switch (e.wait) {
        case SequenceEntry::Wait::Seconds:
            // The small margin lets a clock that rounding left just short of the target still
            // count in this frame.
            due = _time.frame >= e.resumeFrame && _time.now + 1e-6 >= e.resumeAt;
            break;
        case SequenceEntry::Wait::Frame: due = _time.frame >= e.resumeFrame; break;
        case SequenceEntry::Wait::Other: due = !IsRunning(SequenceHandle{e.waitFor}); break;
        case SequenceEntry::Wait::None: break;
        }
        if (due) Resume(e);
    }
    // A sequence that waits for one that ended later in this pass goes on in this same frame.
    for (bool resumed = true; resumed;) {
        // Repeats until a pass resumes nothing. With C waiting for B, B for A, and the order C, B,
        // A, the first pass resumes B and, if B ends, the second resumes C.
        resumed = false;
        for (std::size_t i = 0; i < _running.size(); ++i) {
            SequenceEntry& e = _entries[_running[i]];
            if (e.finished || e.cancelled || e.executing || e.wait != SequenceEntry::Wait::Other) continue;
            if (IsRunning(SequenceHandle{e.waitFor})) continue;
            Resume(e);
            resumed = true;
        }
    }
    // Recycle finished entries, keeping the start order of the others.
    auto end = std::remove_if(_running.begin(), _running.end(), [this](std::uint32_t index) {
        if (!_entries[index].finished) return false;
        // Released only here: a slot reused earlier could put a new sequence behind an index still
        // held in _tickList.
        _free.push_back(index);
        return true;
    });
    _running.erase(end, _running.end());
}

// Unlike Stop, this does not check executing, so call it only while no sequence is being run.
void Scheduler::Clear() {
    for (std::uint32_t index : _running) {
        SequenceEntry& e = _entries[index];
        if (!e.finished) {
            e.cancelled = true;
            Finish(e);
        }
        _free.push_back(index);
    }
    _running.clear();
}

std::size_t Scheduler::RunningCount() const {
    std::size_t n = 0;
    for (std::uint32_t index : _running)
        if (!_entries[index].finished) ++n;
    return n;
}

} // namespace engine
