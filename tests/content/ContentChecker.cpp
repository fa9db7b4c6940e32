#include "ContentChecker.h"

#include "GameComponents.h"
#include "Games.h"
#include "audio/AudioManager.h"
#include "audio/ColorAudioManager.h"
#include "audio/GlobalAudio.h"
#include "games/picture/PondAnimal.h"
#include "languages/Language.h"

#include "engine/Animator.h"
#include "engine/Content.h"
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

// Names the code plays on a scene's catalogue although that scene carries no such entry, on purpose.
constexpr ContentChecker::Silent kSilent[] = {
    // Game 1 closes with its own fade of "MainTheme"; the common ending that fades "Main" never runs there.
    {"Game1", "Main", "Game 1's music is MainTheme"},
};

// The eleven languages that speak colours, with the folder of their voices.
const std::vector<std::pair<std::string, std::string>> kVoiceFolders = {
    {"English", "en"}, {"German", "de"},     {"French", "fr"},  {"Spanish", "es"},
    {"Italian", "it"}, {"Portuguese", "pt"}, {"Dutch", "nl"},   {"Danish", "dk"},
    {"Swedish", "se"}, {"Polish", "pl"},     {"Russian", "ru"},
};
const char* const kColorFields[] = {"red",    "orange", "yellow", "green", "blue",
                                    "purple", "pink",   "white",  "black", "brown"};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> FilesUnder(const std::string& dir, const std::string& ext) {
    std::vector<std::string> out;
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Relative(const std::string& path, const std::string& root) {
    return fs::relative(path, root).generic_string();
}

// The scene of the game whose folder holds a source file ("game/games/eggs/Egg.cpp" → "Game1"), or "".
std::string GameSceneOf(const std::string& rel) {
    const std::string prefix = "game/games/";
    if (rel.rfind(prefix, 0) != 0) return "";
    const std::string folder = rel.substr(prefix.size(), rel.find('/', prefix.size()) - prefix.size());
    for (const GameEntry& game : Games())
        if (folder == game.folder) return game.scene;
    return "";
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strings anywhere in a dumped component: template ids and object paths among them.
void Strings(const engine::Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        out.push_back(j.get<std::string>());
    } else if (j.is_array() || j.is_object()) {
        for (auto& v : j)
            Strings(v, out);
    }
}

std::string Join(const std::set<std::string>& items) {
    std::string s;
    for (auto& i : items)
        s += (s.empty() ? "" : ", ") + i;
    return s.empty() ? "none" : s;
}

} // namespace

// --- the loaded content and the scanned code ---------------------------------------------------------

struct ContentChecker::Model {
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::ContentLibrary> content;
    std::set<std::string> templateIds;

    struct SceneInfo {
        std::string name;
        std::string file; // scenes/NAME.json
        std::unique_ptr<engine::Scene> probe;
        bool loaded = false;
        std::map<std::string, engine::SceneObject*> templateRoots;
        std::vector<engine::SceneObject*> objects; // every object the scene holds or copies
        std::set<std::string> types;
        std::set<std::string> catalogue; // names of its AudioManagers' entries
        bool hasCatalogue = false;
        std::set<std::string> globalNames;
        bool hasGlobal = false;
        std::vector<const ColorAudioManager*> colors;
    };
    std::vector<SceneInfo> scenes;
    std::set<std::string> globalNames;

    struct Source {
        std::string rel; // game/…/X.cpp
        std::vector<std::string> lines;
        std::string header; // the same stem's .h, for declarations
        std::set<std::string> classes;
    };
    std::vector<Source> sources;
    std::map<std::string, std::string> baseOf;                  // class → base
    std::map<std::string, std::vector<std::string>> registered; // class → content names

    SceneInfo* FindScene(const std::string& name) {
        for (auto& s : scenes)
            if (s.name == name) return &s;
        return nullptr;
    }
    bool IsA(std::string cls, const std::string& base) const {
        for (int guard = 0; guard < 32 && !cls.empty(); ++guard) {
            if (cls == base) return true;
            auto it = baseOf.find(cls);
            cls = it == baseOf.end() ? std::string() : it->second;
        }
        return false;
    }
    // The content names of every registered type that is, or derives from, a class of the file.
    std::set<std::string> ComponentsOf(const Source& src) const {
        std::set<std::string> out;
        for (auto& [cls, names] : registered)
            for (auto& c : src.classes)
                if (IsA(cls, c)) out.insert(names.begin(), names.end());
        return out;
    }
    std::string TypeName(const engine::Component& c) const {
        const auto* t = registry.TypeOf(c);
        return t ? t->name : std::string();
    }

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
        std::vector<engine::SceneObject*> seen;
        std::set<engine::SceneObject*> known;
        std::deque<engine::SceneObject*> queue(start.begin(), start.end());
        while (!queue.empty()) {
            engine::SceneObject* o = queue.front();
            queue.pop_front();
            if (!o || !known.insert(o).second) continue;
            seen.push_back(o);
            for (std::size_t i = 0; i < o->ChildCount(); ++i)
                queue.push_back(o->Child(i));
            for (auto& c : o->components()) {
                const auto* type = registry.TypeOf(*c);
                if (!type) continue;
                std::vector<std::string> strings;
                Strings(type->dump(*c), strings);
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

    std::vector<std::string> loadProblems;
};

ContentChecker::ContentChecker(std::string assets, std::string sources)
    : _assets(std::move(assets)), _sources(std::move(sources)) {
    for (auto& [name, folder] : kVoiceFolders)
        languages.push_back(name);
}

ContentChecker::~ContentChecker() = default;

const ContentChecker::Model& ContentChecker::model() const {
    if (_model) return *_model;
    _model = std::make_unique<Model>();
    Model& m = *_model;
    RegisterAllComponents(m.registry);
    m.content = std::make_unique<engine::ContentLibrary>(_assets, m.registry);

    // What the loader says, with the folder's own paths.
    std::string report;
    m.content->CheckAll(report);
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        for (std::size_t at; (at = line.find(_assets + "/")) != std::string::npos;)
            line.erase(at, _assets.size() + 1);
        if (!line.empty()) m.loadProblems.push_back(line);
    }

    for (auto& f : FilesUnder(_assets + "/templates", ".json"))
        m.templateIds.insert(fs::relative(f, _assets + "/templates").replace_extension("").generic_string());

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
        m.scenes.push_back(std::move(s));
    }
    for (auto& s : m.scenes) {
        if (!s.loaded) continue;
        s.objects = m.Reach(s, s.probe->roots());
        for (engine::SceneObject* o : s.objects)
            for (auto& c : o->components()) {
                s.types.insert(m.TypeName(*c));
                if (auto* a = dynamic_cast<const AudioManager*>(c.get())) {
                    s.hasCatalogue = true;
                    for (auto& e : a->sounds)
                        s.catalogue.insert(e.name);
                }
                if (auto* g = dynamic_cast<const GlobalAudio*>(c.get())) {
                    s.hasGlobal = true;
                    for (auto& e : g->sounds)
                        s.globalNames.insert(e.name);
                }
                if (auto* col = dynamic_cast<const ColorAudioManager*>(c.get())) s.colors.push_back(col);
            }
    }
    // The app's global catalogue is the one of the scene that opens first; without that scene, any.
    if (Model::SceneInfo* world = m.FindScene("World"); world && world->loaded) {
        m.globalNames = world->globalNames;
    } else {
        for (auto& s : m.scenes)
            m.globalNames.insert(s.globalNames.begin(), s.globalNames.end());
    }

    // The code: class families from the headers, content names from the registrations.
    static const std::regex classDecl(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))");
    static const std::regex registration(R"(Register<\s*(?:\w+::)*(\w+)\s*>\s*\(\s*"(\w+)\")");
    // A member defined at the file's top level: "void Balloon::OnCreate() {", not a call inside a body.
    static const std::regex definition(R"(^(?:[\w:<>,*& ]+[ *&])?(\w+)::~?\w+\s*\()");
    std::vector<std::string> files = FilesUnder(_sources + "/game", ".h");
    for (auto& f : FilesUnder(_sources + "/game", ".cpp"))
        files.push_back(f);
    for (auto& f : files) {
        std::string text = ReadText(f);
        for (std::sregex_iterator it(text.begin(), text.end(), classDecl), end; it != end; ++it)
            m.baseOf[(*it)[1]] = (*it)[2];
        for (std::sregex_iterator it(text.begin(), text.end(), registration), end; it != end; ++it)
            m.registered[(*it)[1]].push_back((*it)[2]);
    }
    for (auto& f : files) {
        Model::Source src;
        src.rel = Relative(f, _sources);
        std::istringstream in(ReadText(f));
        for (std::string line; std::getline(in, line);) {
            std::size_t first = line.find_first_not_of(" \t");
            // Comments hold content examples, not calls.
            if (first != std::string::npos && line.compare(first, 2, "//") == 0) line.clear();
            src.lines.push_back(line);
        }
        std::string header = fs::path(f).replace_extension(".h").string();
        if (fs::path(f).extension() == ".cpp" && fs::exists(header)) src.header = ReadText(header);
        for (auto& line : src.lines) {
            std::smatch d;
            if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) ||
                !std::regex_search(line, d, definition))
                continue;
            std::string cls = d[1];
            if (m.baseOf.count(cls) || m.registered.count(cls)) src.classes.insert(cls);
        }
        m.sources.push_back(std::move(src));
    }
    return m;
}

// --- pictures and sounds -------------------------------------------------------------------------------

std::vector<std::string> ContentChecker::CheckSvg(const std::string& path) {
    std::vector<std::string> problems;
    std::string text = ReadText(path);
    std::size_t svg = text.find("<svg");
    if (svg == std::string::npos) return {"no <svg> element"};
    std::string tag = text.substr(svg, text.find('>', svg) - svg);
    static const std::regex w(R"(\swidth\s*=\s*["']([0-9.]+)["'])"), h(R"(\sheight\s*=\s*["']([0-9.]+)["'])"),
        vb(R"(\sviewBox\s*=\s*["']\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)\s*["'])");
    std::smatch mw, mh, mv;
    float width = 0, height = 0;
    if (!std::regex_search(tag, mw, w) || !std::regex_search(tag, mh, h)) {
        problems.push_back("the <svg> element needs width and height as plain numbers of px");
    } else {
        width = std::stof(mw[1]);
        height = std::stof(mh[1]);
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
    for (std::sregex_iterator it(text.begin(), text.end(), gradient), end; it != end; ++it) {
        const std::string g = it->str();
        if (g.find("userSpaceOnUse") == std::string::npos && std::regex_search(g, bare)) {
            problems.push_back(
                "a gradient's coordinates in the shape's box must be percentages (\"100%\", not \"1\")");
            break;
        }
    }
    if (width <= 0 || height <= 0) return problems;

    // Draw it the way the game does, small, and look for a visible pixel.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface =
        width >= height ? IMG_LoadSizedSVG_RW(rw, 128, 0) : IMG_LoadSizedSVG_RW(rw, 0, 128);
    SDL_RWclose(rw);
    if (!surface) {
        problems.push_back(std::string("does not rasterise: ") + IMG_GetError());
        return problems;
    }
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
        int channels = rel.rfind("sounds/music/", 0) == 0 ? 2 : 1;
        for (auto& p : CheckOgg(f, channels))
            out.push_back(rel + ": " + p);
    }
    return out;
}

std::vector<std::string> ContentChecker::Loading() const {
    return model().loadProblems;
}

// --- names in the code -----------------------------------------------------------------------------------

namespace {

enum class Catalogue { Scene, Global };

struct SoundCall {
    int line;
    std::string name;
    Catalogue catalogue;
};

// The type a receiver is declared with in the file or its header ("Game1Audio" for `_audioManager`).
std::string DeclaredType(const std::string& receiver, const std::vector<std::string>& lines,
                         const std::string& header) {
    std::regex decl(R"(\b(\w+)\s*\*\s*)" + receiver + R"(\b)");
    std::smatch m;
    for (auto& line : lines)
        if (std::regex_search(line, m, decl)) return m[1];
    if (std::regex_search(header, m, decl)) return m[1];
    return "";
}

} // namespace

std::vector<std::string> ContentChecker::SoundNames() const {
    Model& m = const_cast<Model&>(model());
    std::vector<std::string> out;
    static const std::regex call(
        R"(((?:\w+::)*\w+(?:\(\))?)\s*(?:->|\.)\s*(?:Play|PlayDelayed|Stop|FadeIn|FadeOut)\s*\(\s*"([^"]*)\")");
    // The music a game's ending fades: FinishGame({... .music = "NAME" ...}).
    static const std::regex ending(R"(\.music\s*=\s*"([^"]*)\")");
    static const std::regex own(
        R"((?:^|[^\w.>:])(?:Play|PlayDelayed|Stop|FadeIn|FadeOut|Find)\s*\(\s*"([^"]*)\")");
    static const std::regex nameList(R"(const\s+char\s*\*\s*(?:const\s+)?\w+\s*\[\s*\]\s*=\s*\{([^}]*)\})");
    static const std::regex literal(R"("([^"]*)\")");
    std::set<std::string> missingScenes;

    for (auto& src : m.sources) {
        bool isCatalogue = false;
        for (auto& c : src.classes)
            isCatalogue = isCatalogue || (m.IsA(c, "AudioManager") && c != "AudioManager");
        std::vector<SoundCall> calls;
        bool speaksColours = false;
        int speakLine = 0;
        for (std::size_t i = 0; i < src.lines.size(); ++i) {
            const std::string& line = src.lines[i];
            int n = static_cast<int>(i) + 1;
            for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it) {
                std::string receiver = (*it)[1];
                Catalogue cat;
                if (receiver.find("GlobalAudio::") != std::string::npos) {
                    cat = Catalogue::Global;
                } else {
                    std::string type = DeclaredType(receiver, src.lines, src.header);
                    if (type == "GlobalAudio" ||
                        (type.empty() && Lower(receiver).find("global") != std::string::npos))
                        cat = Catalogue::Global;
                    else if ((!type.empty() && m.IsA(type, "AudioManager")) ||
                             (type.empty() && Lower(receiver).find("audio") != std::string::npos))
                        cat = Catalogue::Scene;
                    else
                        continue; // something else that plays (a sequence, an animation)
                }
                calls.push_back({n, (*it)[2], cat});
            }
            for (std::sregex_iterator it(line.begin(), line.end(), ending), end; it != end; ++it)
                calls.push_back({n, (*it)[1], Catalogue::Scene});
            if (isCatalogue)
                for (std::sregex_iterator it(line.begin(), line.end(), own), end; it != end; ++it)
                    calls.push_back({n, (*it)[1], Catalogue::Scene});
            if (line.find("PlayColorByIndex(") != std::string::npos && !speaksColours) {
                speaksColours = true;
                speakLine = n;
            }
        }
        if (isCatalogue) {
            std::string text;
            for (auto& l : src.lines)
                text += l + "\n";
            for (std::sregex_iterator it(text.begin(), text.end(), nameList), end; it != end; ++it) {
                std::string list = (*it)[1];
                int n = 1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(), '\n'));
                for (std::sregex_iterator l(list.begin(), list.end(), literal), e; l != e; ++l)
                    calls.push_back({n, (*l)[1], Catalogue::Scene});
            }
        }
        if (calls.empty() && !speaksColours) continue;

        // The scenes this code runs in: its game's scene, or every scene with one of its components.
        std::vector<Model::SceneInfo*> scope;
        if (std::string name = GameSceneOf(src.rel); !name.empty()) {
            Model::SceneInfo* s = m.FindScene(name);
            if (!s) {
                std::string folder = src.rel.substr(0, src.rel.find('/', std::string("game/games/").size()));
                if (missingScenes.insert(name).second)
                    out.push_back(folder + ": scene " + name + " (scenes/" + name + ".json) is missing");
                continue;
            }
            scope.push_back(s);
        } else {
            std::set<std::string> components = m.ComponentsOf(src);
            for (auto& s : m.scenes)
                for (auto& c : components)
                    if (s.types.count(c)) {
                        scope.push_back(&s);
                        break;
                    }
        }
        for (auto& call : calls) {
            if (call.catalogue == Catalogue::Global) {
                if (!scope.empty() && !m.globalNames.count(call.name))
                    out.push_back(src.rel + ":" + std::to_string(call.line) + ": \"" + call.name +
                                  "\" is not in the global catalogue");
                continue;
            }
            for (Model::SceneInfo* s : scope) {
                if (!s->loaded || s->catalogue.count(call.name)) continue;
                bool silent = false;
                for (auto& q : kSilent)
                    silent = silent || (s->name == q.scene && call.name == q.name);
                if (silent) continue;
                out.push_back(
                    src.rel + ":" + std::to_string(call.line) + ": \"" + call.name + "\" is not in " +
                    (s->hasCatalogue ? "the catalogue of scene " : "scene (it has no AudioManager) ") +
                    s->name);
            }
        }
        if (speaksColours)
            for (Model::SceneInfo* s : scope)
                if (s->loaded && s->colors.empty())
                    out.push_back(src.rel + ":" + std::to_string(speakLine) + ": scene " + s->name +
                                  " has no ColorAudioManager to speak colours");
    }

    // The scene buttons play their authored sound on the global catalogue.
    for (auto& s : m.scenes) {
        // A game's music is the entry that loops and starts with the scene, so that it follows the music
        // volume; the games fade it out by its name.
        static const std::regex game(R"(^Game(\d+)$)");
        if (std::regex_match(s.name, game) && s.loaded) {
            std::string expected = s.name == "Game1" ? "MainTheme" : "Main";
            const Sound* music = nullptr;
            for (engine::SceneObject* o : s.objects)
                for (auto& c : o->components())
                    if (auto* a = dynamic_cast<const AudioManager*>(c.get()))
                        for (auto& e : a->sounds)
                            if (e.loop && e.playOnStart) music = &e;
            if (!music || music->name != expected)
                out.push_back(s.file + ": the music (the entry that loops and starts with the scene) is " +
                              (music ? "\"" + music->name + "\"" : std::string("missing")) + ", expected \"" +
                              expected + "\"");
        }
        if (Model::SceneInfo* world = m.FindScene("World"); world == &s && s.loaded && !s.hasGlobal)
            out.push_back(s.file + ": no GlobalAudio; the first scene must bring the frame's sounds");
        std::set<std::string> reported;
        for (engine::SceneObject* o : s.objects)
            for (auto& c : o->components()) {
                std::string type = m.TypeName(*c);
                // A pond animal makes its authored sound on the scene's catalogue.
                if (type == "PondAnimal") {
                    const std::string& sound = static_cast<const PondAnimal&>(*c).sound;
                    if (!s.catalogue.count(sound))
                        out.push_back(s.file + ": " + o->Path() + " makes the sound \"" + sound +
                                      "\", which the scene's catalogue lacks");
                    continue;
                }
                if (type != "ExitSceneButton" && type != "EnterSceneButton") continue;
                engine::Json fields = m.registry.TypeOf(*c)->dump(*c);
                if (!fields.contains("sound") || !fields["sound"].is_string()) continue;
                std::string sound = fields["sound"];
                if (sound.empty() || m.globalNames.count(sound)) continue;
                std::string line =
                    s.file + ": " + o->Path() + " plays \"" + sound + "\", which the global catalogue lacks";
                if (reported.insert(line).second) out.push_back(line);
            }
    }
    return out;
}

std::vector<std::string> ContentChecker::ColorVoices() const {
    Model& m = const_cast<Model&>(model());
    std::vector<std::string> out;
    for (auto& s : m.scenes) {
        for (const ColorAudioManager* c : s.colors) {
            const std::vector<ColorSound>* arrays[] = {&c->Red,   &c->Orange, &c->Yellow, &c->Green,
                                                       &c->Blue,  &c->Purple, &c->Pink,   &c->White,
                                                       &c->Black, &c->Brown};
            std::string where = s.file + ": " + c->gameObject().Path();
            for (int i = 0; i < ColorAudioManager::kColorCount; ++i) {
                for (auto& name : languages) {
                    Language lang = Language::None;
                    LanguageFromName(name, lang);
                    const ColorSound* found = nullptr;
                    for (auto& e : *arrays[i])
                        if (e.language == lang && !found) found = &e;
                    if (!found || !found->clip) {
                        out.push_back(where + ": " + kColorFields[i] + " has no " + name + " voice");
                        continue;
                    }
                    std::string folder;
                    for (auto& [n, f] : kVoiceFolders)
                        if (n == name) folder = f;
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

std::vector<std::string> ContentChecker::AnimationParameters() const {
    Model& m = const_cast<Model&>(model());
    std::vector<std::string> out;
    static const std::regex set(R"((?:->|\.)\s*Set(Bool|Integer)\s*\(\s*"([^"]+)\")");
    for (auto& src : m.sources) {
        struct Call {
            int line;
            bool isBool;
            std::string name;
        };
        std::vector<Call> calls;
        for (std::size_t i = 0; i < src.lines.size(); ++i)
            for (std::sregex_iterator it(src.lines[i].begin(), src.lines[i].end(), set), end; it != end; ++it)
                calls.push_back({static_cast<int>(i) + 1, (*it)[1] == "Bool", (*it)[2]});
        if (calls.empty()) continue;

        std::set<std::string> components = m.ComponentsOf(src);
        std::vector<Model::SceneInfo*> scope;
        if (std::string name = GameSceneOf(src.rel); !name.empty()) {
            if (Model::SceneInfo* s = m.FindScene(name)) scope.push_back(s);
        } else {
            for (auto& s : m.scenes)
                for (auto& c : components)
                    if (s.types.count(c)) {
                        scope.push_back(&s);
                        break;
                    }
        }
        // The controllers of the objects that carry the file's components and of what they use; where the
        // file drives no component of its own, every controller of its scenes.
        std::set<const engine::AnimationController*> controllers;
        for (Model::SceneInfo* s : scope) {
            if (!s->loaded) continue;
            std::vector<engine::SceneObject*> carriers;
            for (engine::SceneObject* o : s->objects)
                for (auto& c : o->components())
                    if (components.count(m.TypeName(*c))) {
                        carriers.push_back(o);
                        break;
                    }
            std::vector<engine::SceneObject*> used = carriers.empty() ? s->objects : m.Reach(*s, carriers);
            for (engine::SceneObject* o : used)
                if (auto* a = o->GetComponent<engine::Animator>(); a && a->controller)
                    controllers.insert(a->controller);
        }
        if (scope.empty()) continue;
        for (auto& call : calls) {
            bool found = false;
            std::set<std::string> ids, otherKind;
            for (auto* c : controllers) {
                ids.insert(c->id);
                int p = c->FindParameter(call.name);
                if (p < 0) continue;
                bool isBool = c->parameters[static_cast<std::size_t>(p)].type ==
                              engine::AnimationController::ParamType::Bool;
                if (isBool == call.isBool)
                    found = true;
                else
                    otherKind.insert(c->id);
            }
            if (found) continue;
            std::string where = src.rel + ":" + std::to_string(call.line) + ": ";
            std::string kind = call.isBool ? "bool" : "int";
            if (!otherKind.empty())
                out.push_back(where + kind + " parameter \"" + call.name + "\" has the other kind in " +
                              Join(otherKind));
            else
                out.push_back(where + kind + " parameter \"" + call.name +
                              "\" is in none of the controllers it drives (" + Join(ids) + ")");
        }
    }
    return out;
}

std::vector<std::string> ContentChecker::All() const {
    std::vector<std::string> out;
    for (auto part :
         {&ContentChecker::Pictures, &ContentChecker::Sounds, &ContentChecker::Loading,
          &ContentChecker::SoundNames, &ContentChecker::ColorVoices, &ContentChecker::AnimationParameters})
        for (auto& line : (this->*part)())
            out.push_back(line);
    return out;
}

} // namespace barnlark::test
