#include "engine/Settings.h"

#include "engine/Trace.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {

std::string Settings::FilePath() const {
    return _folder.empty() ? std::string() : _folder + "/settings.json";
}

Settings::Settings(std::string folder) : _folder(std::move(folder)) {
    Load();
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
    // A temporary of this write's own, beside the store so that the rename stays on one file system.
    std::string tmp = FilePath() + ".XXXXXX";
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
