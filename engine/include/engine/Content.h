#pragma once
#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/Registry.h"

#include <map>
#include <memory>
#include <string>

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
    // Without throwing: nullptr when missing or broken.
    const AudioClip* FindClip(const std::string& id);
    const Picture* FindPicture(const std::string& id);

    bool HasScene(const std::string& name) const;
    std::string ScenePath(const std::string& name) const;
    // Builds the scene's objects into `scene` (no creation steps yet). Throws ContentError.
    void LoadScene(const std::string& name, Scene& scene);
    // Builds a copy of a template (no creation steps yet). Throws ContentError.
    SceneObject* BuildTemplate(const Template& t, Scene& scene, SceneObject* parent);

    // Loads every scene and template and reports the errors; returns the number of errors.
    int CheckAll(std::string& report);

private:
    const AnimationController& ParseController(const std::string& id, const std::string& path, const Json& j);
    SceneObject* BuildObject(const Json& j, Scene& scene, SceneObject* parent, LoadContext& ctx,
                             std::map<std::string, SceneObject*>& ids);
    std::string _root;
    ComponentRegistry& _registry;
    int _templateNesting = 0; // templates placed inside templates, against files that include each other
    std::map<std::string, std::unique_ptr<Picture>> _pictures;
    std::map<std::string, std::unique_ptr<AudioClip>> _clips;
    std::map<std::string, std::unique_ptr<AnimationController>> _controllers;
    std::map<std::string, std::unique_ptr<Template>> _templates;
};

// Reads a JSON file that may contain comments; throws ContentError naming the file.
Json ReadJsonFile(const std::string& path);

} // namespace engine
