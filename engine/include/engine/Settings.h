#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Trace;

// Text values by key, kept in a file in the user's data folder. The file is read once, when the store
// is made, so play never waits on it; only a regular file of at most kMaxBytes is read, and a damaged,
// unreadable or oversized one reads as empty (with a line in the developer log). Each write goes to a
// temporary file of its own, flushed to the disk, renamed over the store, and the folder is flushed, so
// a power cut leaves the old store or the new one and two copies of the game never share a temporary.
// A temporary left by a write that was killed is removed when a store is next made on the folder, and
// never one that another copy of the game is writing. Without a folder it lives in memory.
class Settings {
public:
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

    Settings() = default;
    explicit Settings(std::string folder);
    void SetTrace(Trace* trace) { _trace = trace; }
    // Returns nothing when the value is absent or the store cannot be read.
    std::optional<std::string> Get(const std::string& key);
    // Returns false when the store could not be written; the value is kept for this run all the same.
    bool Set(const std::string& key, const std::string& value);
    std::string FilePath() const;

private:
    void Load();
    void RemoveStaleTemporaries() const;
    bool Write() const;
    std::string _folder;
    std::map<std::string, std::string> _values;
    Trace* _trace = nullptr;
};

} // namespace engine
