#pragma once
#include <optional>
#include <string>
#include <vector>

namespace barnlark::app {

// Where the game's content is looked for, in order: the folder given on the command line (the user's
// own choice wins), the installed layout beside the program (`relativeToProgram`, as `../share/barnlark`
// from `bin/`), then the build tree the program was built from. A folder counts when it holds the first
// scene, "scenes/World.json". Each place that exists but is not usable adds a line to `log`, so a half
// install is named in the developer log even when a later place serves. Returns nothing when no place
// serves; `log` then says where it looked.
std::optional<std::string> FindAssetFolder(const std::string& given, const std::string& programFolder,
                                           const std::string& relativeToProgram, const std::string& buildTree,
                                           std::vector<std::string>& log);

} // namespace barnlark::app
