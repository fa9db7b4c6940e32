/*
 * Settles which folder the content is read from by testing candidates for one marker file. A
 * folder given by the user is judged alone and ends the search either way; without one, the first
 * candidate that passes wins.
 */
#include "AssetFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace barnlark::app {

namespace {

constexpr const char* kFirstScene = "scenes/World.json";

// The error_code overload makes a folder that cannot be examined count as one without content,
// instead of throwing.
bool Holds(const fs::path& folder, std::error_code& ec) {
    return fs::is_regular_file(folder / kFirstScene, ec);
}

} // namespace

std::optional<std::string> FindAssetFolder(const std::string& given, const std::string& programFolder,
                                           const std::string& relativeToProgram, const std::string& buildTree,
                                           std::vector<std::string>& log) {
    std::error_code ec;
    if (!given.empty()) {
        // An explicit choice that does not hold the content is an error, not a reason to play other content.
        if (Holds(given, ec)) return given;
        log.push_back(given + ": no game content here (" + kFirstScene + " is missing)");
        return std::nullopt;
    }
    std::vector<fs::path> places;
    // Without a program folder the relative path would be tried against the working directory.
    // Normalising works on the text alone: /usr/bin with ../share/barnlark becomes
    // /usr/share/barnlark.
    if (!programFolder.empty() && !relativeToProgram.empty())
        places.push_back((fs::path(programFolder) / relativeToProgram).lexically_normal());
    if (!buildTree.empty()) places.push_back(buildTree);
    for (const fs::path& place : places) {
        if (Holds(place, ec)) return place.string();
        // A place that does not exist gets no line of its own; it is named only in the closing
        // list.
        if (fs::exists(place, ec))
            log.push_back(place.string() + ": the content is incomplete (" + kFirstScene +
                          " is missing); the installation may be broken");
    }
    std::string looked;
    for (const fs::path& place : places)
        looked += (looked.empty() ? "" : ", ") + place.string();
    log.push_back("no game content found (looked in " + (looked.empty() ? std::string("no place") : looked) +
                  "); give its folder with --assets");
    return std::nullopt;
}

} // namespace barnlark::app
