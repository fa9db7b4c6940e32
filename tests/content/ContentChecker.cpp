/*
 * Checks an assets folder and answers with one line of text for each problem found, so an empty
 * list means that a check passed. Pictures and sounds are read straight from their files, while
 * the checks of loading, names, scenes and colour voices share one model of the loaded content.
 * That model is built by the first check that asks for it and then kept, so anything that shapes
 * it must be set beforehand. Each scene is loaded into a probe scene and walked through its
 * children, templates and references to find the colour voices that can be reached from it.
 */
#include "ContentChecker.h"

#include "GameComponents.h"
#include "Games.h"
#include "audio/ColorAudioManager.h"
#include "audio/SoundNames.h"
#include "languages/Language.h"

#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/NameCheck.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace barnlark::test {

namespace {

// The eleven languages that speak colours, with the folder of their voices.
const std::vector<std::pair<std::string, std::string>> kVoiceFolders = {
    {"English", "en"}, {"German", "de"},     {"French", "fr"},  {"Spanish", "es"},
    {"Italian", "it"}, {"Portuguese", "pt"}, {"Dutch", "nl"},   {"Danish", "dk"},
    {"Swedish", "se"}, {"Polish", "pl"},     {"Russian", "ru"},
};
// The order must match the arrays listed in ColorVoices, which pairs the two by index. The words
// are also the file names expected in the voice folders, so changing one changes which clip is
// accepted.
const char* const kColorFields[] = {"red",    "orange", "yellow", "green", "blue",
                                    "purple", "pink",   "white",  "black", "brown"};

// A file that cannot be opened gives an empty text rather than an error; CheckSvg then reports it
// as having no <svg> element.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The extension includes its dot and must match in case. The paths are sorted because a directory
// walk has no fixed order, and the reports should come out the same on each run. A missing folder
// counts as an empty one.
std::vector<std::string> FilesUnder(const std::string& dir, const std::string& ext) {
    std::vector<std::string> out;
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Relative(const std::string& path, const std::string& root) {
    return fs::path(path).lexically_relative(root).generic_string(); // links not followed
}

// Strings anywhere in a dumped component: template ids and object paths among them.
void Strings(const engine::Json& j, std::vector<std::string>& out) {
    // Only values are gathered, at any depth; numbers, booleans and nulls fall through both
    // branches.
    if (j.is_string()) {
        out.push_back(j.get<std::string>());
    } else if (j.is_array() || j.is_object()) {
        for (auto& v : j)
            Strings(v, out);
    }
}

} // namespace

// --- the loaded content ---------------------------------------------------------

struct ContentChecker::Model {
    // Members are destroyed in reverse order, so the scenes go before the content that filled
    // them, and the content before the registry it was built with. Keep this order when adding
    // members.
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::ContentLibrary> content;
    std::set<std::string> templateIds;

    struct SceneInfo {
        std::string name;
        std::string file; // scenes/NAME.json
        // Owns the objects that the raw pointers below refer to, including the template copies
        // built into it; they are valid only as long as this scene lives.
        std::unique_ptr<engine::Scene> probe;
        bool loaded = false;
        std::map<std::string, engine::SceneObject*> templateRoots;
        std::vector<engine::SceneObject*> objects; // every object the scene holds or copies
        std::vector<const ColorAudioManager*> colors;
    };
    std::vector<SceneInfo> scenes;

    SceneInfo* FindScene(const std::string& name) {
        for (auto& s : scenes)
            if (s.name == name) return &s;
        return nullptr;
    }
    // Builds a template at most once per scene, into that scene's probe, and remembers the result.
    // A failed build is remembered as null, so it is not tried again and Reach simply passes over
    // it.
    engine::SceneObject* TemplateRoot(SceneInfo& s, const std::string& id) {
        auto it = s.templateRoots.find(id);
        if (it != s.templateRoots.end()) return it->second;
        engine::SceneObject* root = nullptr;
        s.templateRoots[id] = nullptr; // against templates that name each other
        try {
            root = content->BuildTemplate(content->GetTemplate(id), *s.probe, nullptr);
        } catch (const engine::ContentError&) {
            // The loading check reports it.
        }
        return s.templateRoots[id] = root;
    }

    // Every object reachable from `start`: its subtree, the templates its components name, and the
    // objects they refer to.
    std::vector<engine::SceneObject*> Reach(SceneInfo& s, std::vector<engine::SceneObject*> start) {
        // A breadth-first walk: `queue` holds what is still to visit, `known` what has been met,
        // and `seen` keeps the order of the first visits.
        std::vector<engine::SceneObject*> seen;
        std::set<engine::SceneObject*> known;
        std::deque<engine::SceneObject*> queue(start.begin(), start.end());
        while (!queue.empty()) {
            engine::SceneObject* o = queue.front();
            queue.pop_front();
            // Null entries come from templates that failed to build. Skipping known objects is
            // what ends the walk when two objects refer to each other, and it keeps each object in
            // the result once.
            if (!o || !known.insert(o).second) continue;
            seen.push_back(o);
            for (std::size_t i = 0; i < o->ChildCount(); ++i)
                queue.push_back(o->Child(i));
            // References are found in the dumped form of a component, so the walk needs no
            // knowledge of the component's class. A component whose type is not in the registry
            // adds nothing beyond its object.
            for (auto& c : o->components()) {
                const auto* type = registry.TypeOf(*c);
                if (!type) continue;
                std::vector<std::string> strings;
                Strings(type->dump(*c), strings);
                // Any string may be a reference, since the dump does not tell which are. A
                // template id is tried first, so a string that is both an id and an object's path
                // leads to the template.
                for (auto& str : strings) {
                    if (templateIds.count(str))
                        queue.push_back(TemplateRoot(s, str));
                    else if (!str.empty())
                        queue.push_back(s.probe->Find(str)); // a reference, dumped as the object's path
                }
            }
        }
        return seen;
    }

    // These lines already have the assets folder cut from their paths; the texts in nameProblems
    // are kept as they came and are trimmed in SharedNames.
    std::vector<std::string> loadProblems;
    std::vector<engine::NameProblem> nameProblems;
};

// Only the lists of languages and games are filled here. No content is loaded until model() is
// first called.
ContentChecker::ContentChecker(std::string assets) : _assets(std::move(assets)) {
    for (auto& [name, folder] : kVoiceFolders)
        languages.push_back(name);
    for (const GameEntry& game : Games())
        games.push_back({game.folder, game.scene});
}

// Defined here because deleting the model needs the full definition of Model, which only this file
// has.
ContentChecker::~ContentChecker() = default;

// Builds the model on the first call and returns the same one afterwards. extraComponents and
// appStartScene are read during that first call only, so setting them later has no effect.
const ContentChecker::Model& ContentChecker::model() const {
    if (_model) return *_model;
    _model = std::make_unique<Model>();
    Model& m = *_model;
    // Every component type must be registered before the library loads anything that uses it, the
    // extra ones included.
    RegisterAllComponents(m.registry);
    if (extraComponents) extraComponents(m.registry);
    m.content = std::make_unique<engine::ContentLibrary>(_assets, m.registry);

    // What the loader says, with the folder's own paths.
    std::string report;
    m.content->CheckLoading(report);
    // The report is one text with a problem on each line; it is split here, and blank lines are
    // dropped.
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        line = WithinAssets(line);
        if (!line.empty()) m.loadProblems.push_back(line);
    }
    m.nameProblems = engine::CheckSharedNames(*m.content, appStartScene);

    // An id is the path below templates without its extension: templates/shared/star.json becomes
    // "shared/star". Reach tells templates from object paths by this set, so it must be filled
    // before the scenes are walked.
    for (auto& f : FilesUnder(_assets + "/templates", ".json"))
        m.templateIds.insert(
            fs::path(f).lexically_relative(_assets + "/templates").replace_extension("").generic_string());

    for (auto& f : FilesUnder(_assets + "/scenes", ".json")) {
        Model::SceneInfo s;
        s.name = fs::path(f).stem().string();
        s.file = "scenes/" + s.name + ".json";
        s.probe = std::make_unique<engine::Scene>(s.name);
        try {
            m.content->LoadScene(s.name, *s.probe);
            s.loaded = true;
        } catch (const engine::ContentError&) {
            // Reported by the loading check.
        }
        // Moving the entry moves only the pointer to the probe, so the scene and its objects stay
        // at the same address.
        m.scenes.push_back(std::move(s));
    }
    // A scene that failed to load stays in the list with no colour managers, so ColorVoices says
    // nothing about it. Reach returns an object once, so a manager is listed once per scene, even
    // when several components refer to it.
    for (auto& s : m.scenes) {
        if (!s.loaded) continue;
        for (engine::SceneObject* o : m.Reach(s, s.probe->roots()))
            for (auto& c : o->components())
                if (auto* col = dynamic_cast<const ColorAudioManager*>(c.get())) s.colors.push_back(col);
    }
    return m;
}

// --- pictures and sounds -------------------------------------------------------------------------------

std::vector<std::string> ContentChecker::CheckSvg(const std::string& path) {
    // Works by searching the text, not by parsing it as XML. Problems are collected so that one
    // run shows as many as it can; only a missing <svg> element, an unusable size or a failed
    // drawing ends the check early.
    std::vector<std::string> problems;
    std::string text = ReadText(path);
    std::size_t svg = text.find("<svg");
    if (svg == std::string::npos) return {"no <svg> element"};
    // The opening tag alone, without its closing bracket, so that the width of a shape further
    // down is not taken for the picture's. Without a closing bracket the rest of the text is
    // taken.
    std::string tag = text.substr(svg, text.find('>', svg) - svg);
    // The leading white space keeps "stroke-width" from matching as "width". The closing quote
    // must follow the number directly, so "120px" and "100%" are refused.
    static const std::regex w(R"(\swidth\s*=\s*["']([0-9.]+)["'])"), h(R"(\sheight\s*=\s*["']([0-9.]+)["'])"),
        vb(R"(\sviewBox\s*=\s*["']\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)\s*["'])");
    std::smatch mw, mh, mv;
    float width = 0, height = 0;
    if (!std::regex_search(tag, mw, w) || !std::regex_search(tag, mh, h)) {
        problems.push_back("the <svg> element needs width and height as plain numbers of px");
    } else {
        width = std::stof(mw[1]);
        height = std::stof(mh[1]);
        // Only the last two numbers of the viewBox, its width and height, are compared; the origin
        // is free. A picture of 200 by 100 passes with "0 0 200 100" and fails with "0 0 100 100".
        if (!std::regex_search(tag, mv, vb)) {
            problems.push_back("the <svg> element has no viewBox");
        } else if (std::fabs(std::stof(mv[3]) - width) > 0.01f ||
                   std::fabs(std::stof(mv[4]) - height) > 0.01f) {
            problems.push_back("the viewBox size " + mv[3].str() + "x" + mv[4].str() + " differs from " +
                               mw[1].str() + "x" + mh[1].str());
        }
    }
    // Elements that our rasteriser skips: the picture would lack them on screen.
    for (const char* element : {"text", "tspan", "use", "image", "pattern", "filter", "mask", "clipPath",
                                "symbol", "foreignObject", "style", "marker"}) {
        std::string open = std::string("<") + element;
        bool used = false;
        for (std::size_t at = text.find(open); at != std::string::npos && !used;
             at = text.find(open, at + 1)) {
            // The next character shows whether the whole name matched: "<text>" and "<text x="
            // count, while "<textPath" does not, as a letter follows. A match at the very end of
            // the text counts as used.
            char next = at + open.size() < text.size() ? text[at + open.size()] : '>';
            used = next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next));
        }
        if (used)
            problems.push_back(std::string("uses <") + element +
                               ">, which the game's rasteriser does not draw");
    }
    // A gradient in the shape's own box with a coordinate written as a bare fraction: the rasteriser
    // reads "1" as one pixel, so the whole shape takes the last stop's colour.
    static const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)"),
        bare(R"(\s(x1|y1|x2|y2|cx|cy|r)\s*=\s*["']0*\.?[0-9]*[1-9][0-9.]*["'])");
    // Gradients in userSpaceOnUse are left out, as their coordinates are plain lengths. A value
    // matches only with a non-zero digit and no percent sign: "0.5" and "1" are reported, "0" and
    // "50%" are not. The first hit ends the loop, so a file gets this line once.
    for (std::sregex_iterator it(text.begin(), text.end(), gradient), end; it != end; ++it) {
        const std::string g = it->str();
        if (g.find("userSpaceOnUse") == std::string::npos && std::regex_search(g, bare)) {
            problems.push_back(
                "a gradient's coordinates in the shape's box must be percentages (\"100%\", not \"1\")");
            break;
        }
    }
    // Without a positive size there is no longer side to scale by, so the drawing test is skipped.
    if (width <= 0 || height <= 0) return problems;

    // Draw it the way the game does, small, and look for a visible pixel.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // The longer side becomes 128 pixels and the 0 lets the other follow in proportion: 400 by 100
    // is drawn as 128 by 32.
    SDL_Surface* surface =
        width >= height ? IMG_LoadSizedSVG_RW(rw, 128, 0) : IMG_LoadSizedSVG_RW(rw, 0, 128);
    // The loader leaves the stream open, so it is closed here, before either outcome is handled.
    SDL_RWclose(rw);
    if (!surface) {
        problems.push_back(std::string("does not rasterise: ") + IMG_GetError());
        return problems;
    }
    // RGBA32 fixes the order of the bytes in memory on every platform, which puts the alpha of
    // pixel x at byte x * 4 + 3. Rows may be padded, so the loop steps by pitch and not by width.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    std::size_t visible = 0;
    if (rgba) {
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row =
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                visible += row[x * 4 + 3] > 0 ? 1 : 0;
        }
        SDL_FreeSurface(rgba);
    }
    // "empty" is the blank picture of objects that show something only while animated.
    if (visible == 0 && fs::path(path).stem() != "empty") problems.push_back("draws nothing visible");
    return problems;
}

// Decodes the whole file, since the peak and damage in the middle show only in the samples. After
// a successful open there is no early return, so ov_clear is always reached.
std::vector<std::string> ContentChecker::CheckOgg(const std::string& path, int channels) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return {"does not decode as Ogg Vorbis"};
    std::vector<std::string> problems;
    const vorbis_info* info = ov_info(&vf, -1);
    if (info->channels != channels)
        problems.push_back(std::to_string(info->channels) + " channels, expected " +
                           std::to_string(channels));
    if (info->rate != 44100)
        problems.push_back("sample rate " + std::to_string(info->rate) + ", expected 44100");
    float peak = 0;
    long frames = 0;
    int section = 0;
    float** pcm = nullptr;
    // ov_read_float gives the number of samples per channel, 0 at the end and a negative value for
    // a gap or an error. The first negative value stops the reading, so the peak then covers only
    // what came before it.
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) != 0;) {
        if (n < 0) {
            problems.push_back("damaged stream");
            break;
        }
        for (int c = 0; c < info->channels; ++c)
            for (long i = 0; i < n; ++i)
                peak = std::max(peak, std::fabs(pcm[c][i]));
        frames += n;
    }
    ov_clear(&vf);
    if (frames == 0) problems.push_back("holds no sound");
    // The peak is the largest absolute sample of any channel, with 1.0 as full scale: 1.0 is
    // reported as 0.0 dBFS and 0.5 would be about -6.0.
    if (peak >= kPeakLimit) {
        char text[96];
        std::snprintf(text, sizeof text, "peak %.1f dBFS, not below -1 dBFS", 20 * std::log10(peak));
        problems.push_back(text);
    }
    return problems;
}

std::vector<std::string> ContentChecker::Pictures() const {
    std::vector<std::string> out;
    for (auto& f : FilesUnder(_assets + "/pictures", ".svg"))
        for (auto& p : CheckSvg(f))
            out.push_back(Relative(f, _assets) + ": " + p);
    return out;
}

std::vector<std::string> ContentChecker::Sounds() const {
    std::vector<std::string> out;
    for (auto& f : FilesUnder(_assets + "/sounds", ".ogg")) {
        std::string rel = Relative(f, _assets);
        // Music must be stereo and all other sounds mono. Searching backwards from position 0 can
        // match only at the start, so a "music" folder deeper in the path does not count.
        int channels = rel.rfind("sounds/music/", 0) == 0 ? 2 : 1;
        for (auto& p : CheckOgg(f, channels))
            out.push_back(rel + ": " + p);
    }
    return out;
}

std::vector<std::string> ContentChecker::Loading() const {
    return model().loadProblems;
}

// --- names shared by code and content ---------------------------------------------------------------

std::string ContentChecker::WithinAssets(std::string line) const {
    // Removes every occurrence, as one line may name several files. With the folder "assets",
    // "assets/scenes/Game1.json" becomes "scenes/Game1.json".
    for (std::size_t at; (at = line.find(_assets + "/")) != std::string::npos;)
        line.erase(at, _assets.size() + 1);
    return line;
}

std::vector<std::string>
ContentChecker::SharedNames(std::initializer_list<const engine::NameKind*> kinds) const {
    // Kinds are compared by address, so callers must pass the same objects that the problems point
    // to. A kind that no caller lists is reported by none of the checks here.
    std::vector<std::string> out;
    for (const engine::NameProblem& p : model().nameProblems)
        if (std::find(kinds.begin(), kinds.end(), p.kind) != kinds.end()) out.push_back(WithinAssets(p.text));
    return out;
}

std::vector<std::string> ContentChecker::SoundNames() const {
    return SharedNames({&kSceneSounds, &kGlobalSounds, &kSceneMusic, &kColourVoices});
}

std::vector<std::string> ContentChecker::AnimationParameters() const {
    return SharedNames({&engine::kBoolParameters, &engine::kIntParameters});
}

std::vector<std::string> ContentChecker::GameScenes() const {
    std::vector<std::string> out;
    for (const auto& [folder, scene] : games)
        if (!model().content->HasScene(scene))
            out.push_back("game/games/" + folder + ": scene " + scene + " (scenes/" + scene +
                          ".json) is missing");
    return out;
}

std::vector<std::string> ContentChecker::ColorVoices() const {
    // The cast only drops the const for the loops; nothing below changes the model.
    Model& m = const_cast<Model&>(model());
    std::vector<std::string> out;
    for (auto& s : m.scenes) {
        for (const ColorAudioManager* c : s.colors) {
            // Same order as kColorFields: index i must mean the same colour in both.
            const std::vector<ColorSound>* arrays[] = {&c->Red,   &c->Orange, &c->Yellow, &c->Green,
                                                       &c->Blue,  &c->Purple, &c->Pink,   &c->White,
                                                       &c->Black, &c->Brown};
            std::string where = s.file + ": " + c->gameObject().Path();
            for (int i = 0; i < ColorAudioManager::kColorCount; ++i) {
                for (auto& name : languages) {
                    Language lang = Language::None;
                    LanguageFromName(name, lang);
                    // The first entry of a language counts; later ones for the same language are
                    // not looked at.
                    const ColorSound* found = nullptr;
                    for (auto& e : *arrays[i])
                        if (e.language == lang && !found) found = &e;
                    // An entry without a clip is as silent as no entry at all, and the checks
                    // below need a clip to read its id.
                    if (!found || !found->clip) {
                        out.push_back(where + ": " + kColorFields[i] + " has no " + name + " voice");
                        continue;
                    }
                    // Stays empty for a language that is not in kVoiceFolders; such a language
                    // must still have a voice, but its clip may be any.
                    std::string folder;
                    for (auto& [n, f] : kVoiceFolders)
                        if (n == name) folder = f;
                    // Catches a clip put under the wrong colour or language: blue in German must
                    // be "voices/de/blue".
                    std::string expected = "voices/" + folder + "/" + kColorFields[i];
                    if (!folder.empty() && found->clip->id != expected)
                        out.push_back(where + ": " + kColorFields[i] + " in " + name + " speaks " +
                                      found->clip->id + ", expected " + expected);
                }
            }
        }
    }
    return out;
}

std::vector<std::string> ContentChecker::All() const {
    std::vector<std::string> out;
    // The parts run in this order and their lines are joined in it. Pictures and Sounds do not
    // touch the model; Loading is the first that builds it.
    for (auto part : {&ContentChecker::Pictures, &ContentChecker::Sounds, &ContentChecker::Loading,
                      &ContentChecker::GameScenes, &ContentChecker::SoundNames, &ContentChecker::ColorVoices,
                      &ContentChecker::AnimationParameters})
        for (auto& line : (this->*part)())
            out.push_back(line);
    return out;
}

} // namespace barnlark::test
