/*
 * Writes timestamped event lines to a trace file or stdout, and warnings to stderr whether or not
 * a trace is open.
 */
#include "engine/Trace.h"

#include <cstdarg>

namespace engine {

bool Trace::Open(const std::string& path) {
    Close();
    _file = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    return _file != nullptr;
}

void Trace::Close() {
    if (_file && _file != stdout) std::fclose(_file);
    _file = nullptr;
}

void Trace::Event(const char* format, ...) {
    // Without an open trace, calls cost next to nothing.
    if (!_file) return;
    std::fprintf(_file, "t=%.4f frame=%llu ", _time.now, static_cast<unsigned long long>(_time.frame));
    va_list args;
    va_start(args, format);
    std::vfprintf(_file, format, args);
    va_end(args);
    std::fputc('\n', _file);
    // Flushed per event, so the lines survive an abort.
    std::fflush(_file);
}

void LogWarning(const char* format, ...) {
    std::fputs("barnlark: warning: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

} // namespace engine
