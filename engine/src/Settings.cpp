#include "engine/Settings.h"

#include "engine/Trace.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

std::string Settings::FilePath() const {
    return _folder.empty() ? std::string() : _folder + "/settings.json";
}

Settings::Settings(std::string folder) : _folder(std::move(folder)) {
    Load();
    RemoveStaleTemporaries();
}

namespace {

// A lock on the store's folder, held until it goes; not held when the folder cannot be opened or
// locked (or, without waiting, when another holds it the other way).
class FolderLock {
public:
    FolderLock(const std::string& folder, int how) {
        _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (_fd < 0) return;
        int locked = 0;
        do
            locked = ::flock(_fd, how);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            ::close(_fd);
            _fd = -1;
        }
    }
    ~FolderLock() {
        if (_fd >= 0) ::close(_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

constexpr char kTemporaryPattern[] = "settings.json.XXXXXX";

// A name mkstemp makes from the pattern: "settings.json." and six letters or digits.
bool IsTemporaryName(const std::string& name) {
    constexpr std::size_t prefix = sizeof kTemporaryPattern - 1 - 6;
    if (name.size() != prefix + 6 || name.compare(0, prefix, kTemporaryPattern, prefix) != 0) return false;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

} // namespace

// A write holds the folder's shared lock from the making of its temporary to its rename, so the
// exclusive one, taken without waiting, means that no temporary there is being written: each is a
// write's that was killed. While another copy of the game writes, they stay for a later start.
void Settings::RemoveStaleTemporaries() const {
    if (_folder.empty()) return;
    FolderLock lock(_folder, LOCK_EX | LOCK_NB);
    if (!lock.held()) return;
    std::error_code ec;
    for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string())) continue;
        std::error_code kind;
        if (it->symlink_status(kind).type() != fs::file_type::regular) continue;
        ::unlink(it->path().c_str());
    }
}

void Settings::Load() {
    if (_folder.empty()) return;
    const std::string path = FilePath();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return;
    // A pipe or a device in its place would block or never end; a huge file would stall the start.
    if (ec || status.type() != fs::file_type::regular) {
        LogWarning("%s: not a regular file; the settings start from their defaults", path.c_str());
        return;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxBytes) {
        LogWarning("%s: larger than %ju bytes; the settings start from their defaults", path.c_str(),
                   static_cast<std::uintmax_t>(kMaxBytes));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        LogWarning("%s: cannot be read; the settings start from their defaults", path.c_str());
        return;
    }
    // A damaged store reads as empty; the next write replaces it.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        LogWarning("%s: damaged; the settings start from their defaults", path.c_str());
        return;
    }
    for (auto& [k, v] : j.items())
        if (v.is_string()) _values[k] = v.get<std::string>();
}

std::optional<std::string> Settings::Get(const std::string& key) {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool Settings::Set(const std::string& key, const std::string& value) {
    _values[key] = value;
    if (_trace) _trace->Event("settings-write %s %s", key.c_str(), value.c_str());
    if (_folder.empty()) return true;
    if (Write()) return true;
    LogWarning("%s: the settings could not be written; \"%s\" holds for this run only", FilePath().c_str(),
               key.c_str());
    return false;
}

namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool Settings::Write() const {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : _values)
        j[k] = v;
    // Text that is not valid UTF-8 is stored with replacement characters rather than failing.
    const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // While it stands, a copy of the game that starts leaves the temporary alone (see
    // RemoveStaleTemporaries). A folder that cannot be locked is written all the same; its
    // temporaries are then never taken for stale ones either.
    const FolderLock writing(_folder, LOCK_SH);
    // A temporary of this write's own, beside the store so that the rename stays on one file system.
    std::string tmp = _folder + "/" + kTemporaryPattern;
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tmp.c_str(), FilePath().c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is on the disk only once the folder is.
    const int dir = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine
