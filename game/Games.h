#pragma once
// The games opened from the farm. Each game folder under game/games/ registers itself once, in its
// NAMEGame.cpp, with an `Entry()` in the namespace barnlark::games::NAME; the build finds the folders
// and lists their entries (GameList.cpp, made by CMake), so adding a game touches its own folder, its
// scene and its content generators, nothing else.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace barnlark {

class Autoplayer;

struct GameEntry {
    const char* scene = "";   // the scene the farm opens for it ("Game1")
    const char* folder = "";  // its folder under game/games/
    const char* summary = ""; // what the child does, for people reading the code
    // Makes its component types known to the content loader by their names.
    void (*registerComponents)(engine::ComponentRegistry&) = nullptr;
    // The built-in player that finishes it through synthetic touches.
    std::unique_ptr<Autoplayer> (*makeAutoplayer)() = nullptr;
};

// Every game, in the order of their folders' names.
const std::vector<GameEntry>& Games();

// The player for a scene, or nullptr when no game of that scene has one.
std::unique_ptr<Autoplayer> MakeAutoplayer(const std::string& sceneName);

} // namespace barnlark
