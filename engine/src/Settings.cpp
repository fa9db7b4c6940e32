#include "engine/Settings.h"

#include "engine/Trace.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {

std::string Settings::FilePath() const {
    return _folder.empty() ? std::string() : _folder + "/settings.json";
}

bool Settings::Load() {
    if (_loaded) return _readable;
    _loaded = true;
    _readable = true;
    if (_folder.empty()) return true;
    std::error_code ec;
    if (!fs::exists(FilePath(), ec)) return !ec;
    std::ifstream in(FilePath());
    if (!in) return _readable = false;
    std::stringstream ss;
    ss << in.rdbuf();
    // A damaged store reads as empty; the next write replaces it.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return true;
    for (auto& [k, v] : j.items())
        if (v.is_string()) _values[k] = v.get<std::string>();
    return true;
}

std::optional<std::string> Settings::Get(const std::string& key) {
    // An unreadable store reads as empty; values set in this run are still seen.
    Load();
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool Settings::Set(const std::string& key, const std::string& value) {
    Load();
    _values[key] = value;
    if (_trace) _trace->Event("settings-write %s %s", key.c_str(), value.c_str());
    if (_folder.empty()) return true;
    std::error_code ec;
    fs::create_directories(_folder, ec);
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : _values)
        j[k] = v;
    std::string tmp = FilePath() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        // Text that is not valid UTF-8 is stored with replacement characters rather than failing.
        out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        out.flush();
        if (!out) return false;
    }
    fs::rename(tmp, FilePath(), ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace engine
