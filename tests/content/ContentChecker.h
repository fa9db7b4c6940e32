#pragma once
// Checks of the content folder beyond what the engine's loader makes on its own: every picture is an
// SVG that our rasteriser draws, every sound decodes in the right format and stays below the peak
// limit, every scene and template loads (so every clip, picture and controller they name exists), every
// game has its scene, every name a component declares it plays or sets is there (the content check of
// shared names, engine/NameCheck.h), and every colour has a voice in every language.
//
// Each problem is one line "where: what", with paths relative to the asset folder, so a failing test
// prints the list and a fixture can expect it line by line.
#include "engine/NameCheck.h"
#include "engine/Names.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace barnlark::test {

class ContentChecker {
public:
    // `assets`: the content folder (pictures/, sounds/, scenes/, …).
    explicit ContentChecker(std::string assets);
    ~ContentChecker();

    // The languages every colour must speak, by content name; the game's eleven unless changed.
    std::vector<std::string> languages;
    // The games, by folder and scene, each of which must have its scene; the game's own unless changed.
    std::vector<std::pair<std::string, std::string>> games;
    // The scene the app starts in, whose global catalogue lasts the run.
    std::string appStartScene = "World";
    // Component types of a fixture's own, registered besides the game's.
    std::function<void(engine::ComponentRegistry&)> extraComponents;

    // Every .svg under pictures/.
    std::vector<std::string> Pictures() const;
    // Every .ogg under sounds/ (music stereo, the rest mono, 44.1 kHz).
    std::vector<std::string> Sounds() const;
    // Every scene, template and controller loads: a clip path, picture, controller or template that
    // names no file is reported by the loader.
    std::vector<std::string> Loading() const;
    // Every game's scene exists.
    std::vector<std::string> GameScenes() const;
    // The sounds that components declare they play are in the catalogue they play them on (the scene's,
    // the global one of the first scene), each game's music is the looping entry that starts with its
    // scene, named as its manager fades it, and a component that speaks colours has a ColorAudioManager.
    std::vector<std::string> SoundNames() const;
    // Every colour of every ColorAudioManager has the voice of its name in each language.
    std::vector<std::string> ColorVoices() const;
    // Every parameter that a component declares it sets is declared, with its kind, by a controller of
    // what the component reaches.
    std::vector<std::string> AnimationParameters() const;
    // All of the above, in that order.
    std::vector<std::string> All() const;

    static std::vector<std::string> CheckSvg(const std::string& path);
    static std::vector<std::string> CheckOgg(const std::string& path, int channels);

    // Peaks must stay below -1 dBFS.
    static constexpr float kPeakLimit = 0.8913f;

private:
    struct Model;
    const Model& model() const;
    std::string WithinAssets(std::string line) const;
    std::vector<std::string> SharedNames(std::initializer_list<const engine::NameKind*> kinds) const;
    std::string _assets;
    mutable std::unique_ptr<Model> _model;
};

} // namespace barnlark::test
