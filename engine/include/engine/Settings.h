#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

class Trace;

// Text values by key, kept in a file in the user's data folder. Written atomically (a temporary file,
// then a rename); a damaged or unreadable file reads as empty. Without a folder it lives in memory.
class Settings {
public:
    Settings() = default;
    explicit Settings(std::string folder) : _folder(std::move(folder)) {}
    void SetTrace(Trace* trace) { _trace = trace; }
    // Returns nothing when the value is absent or the store cannot be read.
    std::optional<std::string> Get(const std::string& key);
    // Returns false when the store could not be written; the value is kept for this run all the same.
    bool Set(const std::string& key, const std::string& value);
    std::string FilePath() const;

private:
    bool Load();
    std::string _folder;
    std::map<std::string, std::string> _values;
    bool _loaded = false;
    bool _readable = true;
    Trace* _trace = nullptr;
};

} // namespace engine
