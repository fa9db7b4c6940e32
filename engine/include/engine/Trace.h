#pragma once
#include "engine/Time.h"

#include <cstdio>
#include <string>

namespace engine {

// The event trace: one line per event, "t=SECONDS frame=N EVENT ARGS". Off unless a file is given.
class Trace {
public:
    explicit Trace(const Time& time) : _time(time) {}
    ~Trace() { Close(); }
    bool Open(const std::string& path);
    void Close();
    bool enabled() const { return _file != nullptr; }
    void Event(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    const Time& _time;
    std::FILE* _file = nullptr;
};

// The developer log: warnings for the people who build the game, never shown to the child.
void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
