#pragma once
// Checks of the content folder that the engine's loader does not make on its own: every picture is an
// SVG that our rasteriser draws, every sound decodes in the right format and stays below the peak
// limit, every scene and template loads (so every clip, picture and controller they name exists), every
// sound name that the game's code plays is in the catalogue that it is played on, every colour has a
// voice in every language, and every animation parameter that the code sets is declared by a
// controller of the objects that the code drives.
//
// Each problem is one line "where: what", with paths relative to the asset or source folder, so a
// failing test prints the list and a fixture can expect it line by line.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace barnlark::test {

class ContentChecker {
public:
    // `assets`: the content folder (pictures/, sounds/, scenes/, …); `sources`: the folder that holds
    // the game's code (game/…), scanned for the names that the code plays and sets.
    ContentChecker(std::string assets, std::string sources);
    ~ContentChecker();

    // The languages every colour must speak, by content name; the game's eleven unless changed.
    std::vector<std::string> languages;

    // Every .svg under pictures/.
    std::vector<std::string> Pictures() const;
    // Every .ogg under sounds/ (music stereo, the rest mono, 44.1 kHz).
    std::vector<std::string> Sounds() const;
    // Every scene, template and controller loads: a clip path, picture, controller or template that
    // names no file is reported by the loader.
    std::vector<std::string> Loading() const;
    // Names played by the code exist in the catalogue they are played on; the scene buttons' sounds are
    // in the global catalogue; a scene whose code speaks colours has a ColorAudioManager; every game
    // scene's music is the looping entry that starts with it, named as the game fades it.
    std::vector<std::string> SoundNames() const;
    // Every ColorAudioManager has, for each colour and language, the voice of that colour's name.
    std::vector<std::string> ColorVoices() const;
    // Every parameter that the code sets (SetBool/SetInteger with a literal name) is declared, with its
    // kind, by a controller of the objects that the setting component uses.
    std::vector<std::string> AnimationParameters() const;
    // All of the above, in that order.
    std::vector<std::string> All() const;

    static std::vector<std::string> CheckSvg(const std::string& path);
    static std::vector<std::string> CheckOgg(const std::string& path, int channels);

    // Peaks must stay below -1 dBFS.
    static constexpr float kPeakLimit = 0.8913f;

    // A name the code plays although no catalogue of that scene carries it, on purpose.
    struct Silent {
        const char* scene;
        const char* name;
        const char* why;
    };

private:
    struct Model;
    const Model& model() const;
    std::string _assets;
    std::string _sources;
    mutable std::unique_ptr<Model> _model;
};

} // namespace barnlark::test
