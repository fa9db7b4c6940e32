#include "Autoplayer.h"
#include "Game1Autoplayer.h"
#include "Game10Autoplayer.h"
#include "Game6Autoplayer.h"

#include <functional>
#include <map>

namespace barnlark::app {

namespace {

using Factory = std::function<std::unique_ptr<Autoplayer>()>;

// Scene name → player. A game whose player is missing here is left to play itself.
const std::map<std::string, Factory>& Players() {
    static const std::map<std::string, Factory> players = {
        {"Game1", [] { return std::make_unique<Game1Autoplayer>(); }},
        {"Game10", [] { return std::make_unique<Game10Autoplayer>(); }},
        {"Game6", [] { return std::make_unique<Game6Autoplayer>(); }},
    };
    return players;
}

} // namespace

std::unique_ptr<Autoplayer> MakeAutoplayer(const std::string& sceneName) {
    auto it = Players().find(sceneName);
    return it == Players().end() ? nullptr : it->second();
}

} // namespace barnlark::app
