#pragma once
#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Registry.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

// Reads everything under the asset folder: pictures, clips, animation controllers, templates and
// scenes. Every load error names the file, the object and the field.
class ContentLibrary {
public:
    ContentLibrary(std::string root, ComponentRegistry& registry);
    const std::string& root() const { return _root; }
    ComponentRegistry& registry() { return _registry; }

    // Each of these loads on first use and throws ContentError if the asset is missing or broken.
    const Picture& GetPicture(const std::string& id);
    const AudioClip& GetClip(const std::string& id);
    const AnimationController& GetController(const std::string& id);
    const Template& GetTemplate(const std::string& id);
    // Clips whose names start with `prefix` (one of several) may have no file yet when they are loaded
    // (a browser fetches the voices of a language only when it is chosen): they load without their
    // length and stay silent until the file comes. Anywhere else, and by default, a missing clip is an
    // error.
    void AllowLateClips(std::string prefix) { _lateClips.push_back(std::move(prefix)); }
    // Without throwing: nullptr when missing or broken.
    const AudioClip* FindClip(const std::string& id);
    const Picture* FindPicture(const std::string& id);

    bool HasScene(const std::string& name) const;
    std::string ScenePath(const std::string& name) const;
    // The font of the texts, fonts/text.ttf (TrueType or OpenType), when the content brings one; a
    // content folder without it leaves the texts to the platform's own font.
    std::string TextFontPath() const;
    // Builds the scene's objects into `scene` (no creation steps yet). Throws ContentError.
    void LoadScene(const std::string& name, Scene& scene);
    // Builds a copy of a template (no creation steps yet). Throws ContentError.
    SceneObject* BuildTemplate(const Template& t, Scene& scene, SceneObject* parent);

    // Loads every scene and template and reports the errors (CheckLoading), then those of the names
    // that code and content share (see NameCheck.h), for an app that starts in `appStartScene`;
    // returns the number of errors.
    int CheckAll(std::string& report, const std::string& appStartScene);
    // Loads every scene and template and reports the errors; returns the number of errors. A scene name
    // given in content that names no scene is an error here too.
    int CheckLoading(std::string& report);
    // A scene name met while loading content, with where it stands, for CheckLoading.
    void NoteSceneName(std::string where, std::string name);

    // Objects may nest this deep in a scene or template; deeper is a content error, found before the
    // loader's recursion could run out of stack.
    static constexpr int kMaxObjectDepth = 64;

private:
    // The clips' lengths as sounds/lengths.json gives them (read once; the game then opens a clip's
    // file only to play it), and the length of one: false when the table does not list it.
    bool ListedLength(const std::string& id, float& length);
    int CheckListedLengths(std::string& report);
    const AnimationController& ParseController(const std::string& id, const std::string& path, const Json& j);
    SceneObject* BuildObject(const Json& j, Scene& scene, SceneObject* parent, LoadContext& ctx,
                             std::map<std::string, SceneObject*>& ids);
    std::string _root;
    std::vector<std::string> _lateClips;
    bool MayComeLate(const std::string& id) const;
    ComponentRegistry& _registry;
    int _templateNesting = 0; // templates placed inside templates, against files that include each other
    int _objectDepth = 0;     // objects inside objects, templates included
    std::set<std::pair<std::string, std::string>> _sceneNames; // where, name: each place once
    std::map<std::string, std::unique_ptr<Picture>> _pictures;
    std::map<std::string, std::unique_ptr<AudioClip>> _clips;
    std::map<std::string, float> _listedLengths;
    bool _lengthsRead = false;
    std::map<std::string, std::unique_ptr<AnimationController>> _controllers;
    std::map<std::string, std::unique_ptr<Template>> _templates;
};

// Reads a JSON file that may contain comments; throws ContentError naming the file.
Json ReadJsonFile(const std::string& path);

// True when `name` can name content: parts of letters, digits, '_', '-' and '.' between single '/',
// none of them empty, "." or "..", nor starting with '.'. Such a name stays inside its folder.
bool IsContentName(const std::string& name);

} // namespace engine
