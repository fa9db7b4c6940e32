#pragma once
#include "engine/Sequence.h"
#include "engine/Time.h"

#include <deque>
#include <vector>

namespace engine {

// Runs started sequences. Entries live in a deque so that starting a sequence from inside another
// never moves a running entry; finished entries are recycled.
class Scheduler {
public:
    // The lists of running and recycled entries hold room for as many sequences as a busy scene runs,
    // so that the first time as many end in one frame does not take the heap.
    explicit Scheduler(const Time& time) : _time(time) {
        _free.reserve(kRoom);
        _running.reserve(kRoom);
    }
    ~Scheduler() { Clear(); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOwnedBy(const Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    // Resumes every sequence whose wait is over, in the order in which they were started.
    void Tick();
    void Clear();
    std::size_t RunningCount() const;
    const Time& time() const { return _time; }

private:
    friend struct WaitSeconds;
    friend struct NextFrame;
    friend struct WaitFor;
    void Resume(SequenceEntry& entry);
    void Finish(SequenceEntry& entry);
    SequenceEntry* Find(std::uint32_t id);
    const SequenceEntry* Find(std::uint32_t id) const;

    const Time& _time;
    static constexpr std::size_t kRoom = 512;
    std::deque<SequenceEntry> _entries;
    std::vector<std::uint32_t> _free;    // indexes of recycled entries
    std::vector<std::uint32_t> _running; // indexes in start order
    std::vector<std::uint32_t> _tickList;
};

} // namespace engine
