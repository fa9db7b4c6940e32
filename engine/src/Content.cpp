/*
 * Turns the files under the content root into pictures, sounds, animation controllers, templates
 * and scenes. Each Get method looks in its map first, then checks the name, reads and validates
 * the file and stores the result; a failed load leaves no entry behind. Scenes and templates both
 * go through BuildObject, which creates the object tree and collects references as fix-ups that
 * run once the tree exists. Problems travel as ContentError, and the Check methods gather them
 * into a report instead of stopping at the first.
 */
#include "engine/Content.h"

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/NameCheck.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace engine {

// Empty parts are left out, so a failure outside any object names just the file. With all three
// set the text reads like: a.json: object "Room/Door": field "tag".
std::string LoadContext::Where() const {
    std::string msg = file;
    if (!objectPath.empty()) msg += ": object \"" + objectPath + "\"";
    if (!field.empty()) msg += ": field \"" + field + "\"";
    return msg;
}

// Throws every time, so the loaders below go straight on after a failed check without a return of
// their own.
void LoadContext::Fail(const std::string& what) const {
    throw ContentError(Where() + ": " + what);
}

// The Get methods paste the name into a file path, so these rules keep it from climbing out of the
// content folder or naming an absolute path.
bool IsContentName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing '/' is caught: for "a/" the second round starts at 2,
    // which is the size, finds an empty part and fails. For "ab" start becomes 3 and the loop
    // ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part.front() == '.') return false; // also "." and ".."
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

namespace {
void RequireContentName(const char* kind, const std::string& name) {
    if (!IsContentName(name))
        throw ContentError(
            std::string(kind) + " \"" + name +
            "\": not a content name (letters, digits, '_', '-' and '.' in parts between '/'; no "
            "part may start with '.')");
}
} // namespace

// Syntax errors leave here as ContentError with the path. A value of the wrong kind shows up only
// when it is read, so the code that reads it has to deal with that.
Json ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path + ": missing file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        throw ContentError(path + ": malformed JSON: " + e.what());
    }
}

// --- value kinds -----------------------------------------------------------------------------

namespace {
// Writes as many elements as the array has and leaves the rest alone, so callers put their
// defaults into out first. It needs room for max floats, and after a false answer some of them may
// already be overwritten.
bool Floats(const Json& j, float* out, std::size_t min, std::size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace

void FieldTraits<Vec2>::Load(Vec2& v, const Json& j, LoadContext& ctx) {
    float f[2] = {0, 0};
    if (!Floats(j, f, 2, 2)) ctx.Fail("expected [x, y]");
    v = {f[0], f[1]};
}

void FieldTraits<Vec3>::Load(Vec3& v, const Json& j, LoadContext& ctx) {
    float f[3] = {0, 0, 0};
    // Two numbers leave z at 0: [1, 2] loads as (1, 2, 0). BuildObject has to correct this for
    // scales.
    if (!Floats(j, f, 2, 3)) ctx.Fail("expected [x, y] or [x, y, z]");
    v = {f[0], f[1], f[2]};
}

// Text is read as hex pairs: "#FF8000" gives 255, 128 and 0, so about (1, 0.502, 0) with alpha 1.
// Array values are taken as they are, with no clamping to 0..1.
void FieldTraits<Color>::Load(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // sscanf ignores whatever follows the last pair it reads, so the length is tested too;
        // without that a longer text would pass as a colour.
        const bool rgb = s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        const bool rgba = s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (!rgb && !rgba) ctx.Fail("expected a colour \"#RRGGBB\"");
        v = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return;
    }
    float f[4] = {1, 1, 1, 1};
    if (!Floats(j, f, 3, 4)) ctx.Fail("expected [r, g, b] or [r, g, b, a]");
    v = {f[0], f[1], f[2], f[3]};
}

// JSON null means no asset. The library's ContentError is caught and raised again through ctx, so
// the message also names the object and the field that asked for the asset. The pointer refers to
// an asset the library owns.
#define ASSET_TRAIT(Type, Getter)                                                                            \
    void FieldTraits<const Type*>::Load(const Type*& v, const Json& j, LoadContext& ctx) {                   \
        v = nullptr;                                                                                         \
        if (j.is_null()) return;                                                                             \
        if (!j.is_string()) ctx.Fail("expected a name");                                                     \
        try {                                                                                                \
            v = &ctx.content.Getter(j.get<std::string>());                                                   \
        } catch (const ContentError& e) {                                                                    \
            ctx.Fail(e.what());                                                                              \
        }                                                                                                    \
    }
ASSET_TRAIT(Picture, GetPicture)
ASSET_TRAIT(AudioClip, GetClip)
ASSET_TRAIT(AnimationController, GetController)
ASSET_TRAIT(Template, GetTemplate)
#undef ASSET_TRAIT

void FieldTraits<SceneName>::Load(SceneName& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a scene name");
    v.name = j.get<std::string>();
    if (!IsContentName(v.name) || v.name.find('/') != std::string::npos)
        ctx.Fail("\"" + v.name + "\" is not a scene name (a scene is named by a file in the scenes folder)");
    // The name is only noted here. Whether its file exists is tested by CheckLoading, after it has
    // loaded the templates and scenes.
    ctx.content.NoteSceneName(ctx.Where(), v.name);
}

namespace detail {
std::string PathOf(const SceneObject* o) {
    return o ? o->Path() : std::string();
}
void BindReference(
    const Json& j, LoadContext& ctx,
    std::function<void(SceneObject& object, const LoadContext& ctx, const std::string& id)> bind) {
    if (j.is_null()) return;
    // The rfind from position 0 tests the start of the text alone. "@door" refers to the object
    // whose id is "door".
    if (!j.is_string() || j.get<std::string>().rfind('@', 0) != 0) ctx.Fail("expected a reference \"@id\"");
    std::string id = j.get<std::string>().substr(1);
    // Resolving waits because the target may stand further down the file. ctx is copied, as its
    // path and field change while loading goes on and a late failure must still name the place of
    // the reference. The resolve function looks into the loader's local id map, so fix-ups have to
    // run while that map lives.
    ctx.fixups->push_back([at = ctx, id = std::move(id), bind = std::move(bind)] {
        SceneObject* o = at.resolve(id);
        if (!o) at.Fail("no object with id \"" + id + "\"");
        bind(*o, at, id);
    });
}
// The cast decides what matches by returning null for the wrong type; the first match in component
// order wins.
Component* FirstComponentOf(SceneObject* o, const std::function<Component*(Component*)>& cast) {
    for (auto& c : o->components())
        if (Component* x = cast(c.get())) return x;
    return nullptr;
}
} // namespace detail

// --- the library -------------------------------------------------------------------------------

ContentLibrary::ContentLibrary(std::string root, ComponentRegistry& registry)
    : _root(std::move(root)), _registry(registry) {}

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The first `name="N"` (or 'N', or Npx) after white space in a tag: N, made of digits and points.
bool SizeAttribute(std::string_view tag, std::string_view name, std::string& number) {
    // A hit is only a candidate. It must follow white space, so the "width" inside "stroke-width"
    // is passed over, and when the rest does not fit the search goes on one character further.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t first = ++i;
        while (i < tag.size() && ((tag[i] >= '0' && tag[i] <= '9') || tag[i] == '.'))
            ++i;
        if (i == first) continue;
        const std::size_t last = i;
        if (tag.substr(i, 2) == "px") i += 2;
        // The closing quote must follow the number or its px directly, so "100%" and "10em" are
        // not taken for a size.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        number.assign(tag.substr(first, last - first));
        return true;
    }
    return false;
}

// The root <svg> element's width and height in px.
bool ReadSvgSize(const std::string& path, Vec2& size) {
    std::ifstream in(path);
    if (!in) return false;
    // Only the first 4096 bytes are read, so the <svg> tag with both attributes has to stand
    // within them. A shorter file shrinks the buffer to what was read.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t svg = head.find("<svg");
    if (svg == std::string::npos) return false;
    std::size_t end = head.find('>', svg);
    std::string tag = head.substr(svg, end == std::string::npos ? std::string::npos : end - svg);
    std::string width, height;
    if (!SizeAttribute(tag, "width", width) || !SizeAttribute(tag, "height", height)) return false;
    try {
        // 100 px make one unit of size: a width of 250 gives 2.5. GetPicture multiplies by 100 to
        // get back to px for its limit.
        size = {std::stof(width) / 100.f, std::stof(height) / 100.f};
    } catch (const std::exception&) {
        return false; // "." or a number out of range
    }
    return size.x > 0 && size.y > 0;
}

// What a picture may declare at most on a side, in px: far beyond any picture the game draws, and
// small enough that rasterising it cannot stall the game or exhaust its memory.
constexpr float kMaxPictureSide = 8192;

// Whether the file holds something to draw: a shape after the <svg> element and the closing </svg>.
// A picture with nothing but white space inside is blank on purpose (an empty frame of an animation).
bool HasDrawing(const std::string& path) {
    // Opened at the end so that tellg gives the file's size. A file that does not open leaves the
    // text empty, and the search for <svg below then fails.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text(in ? static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)) : 0, '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    const std::size_t open = text.find("<svg");
    const std::size_t body = open == std::string::npos ? open : text.find('>', open);
    // Searched from the back. A file cut off part way lacks the closing tag and so counts as
    // having nothing to draw.
    const std::size_t close = text.rfind("</svg>");
    if (body == std::string::npos || close == std::string::npos || close < body) return false;
    const std::string inside = text.substr(body + 1, close - body - 1);
    if (inside.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    // A shape's tag: its name and then white space, '/' or '>' (searched by hand: a scene loads every
    // picture it names, and a regular expression would cost more than the rest of the load).
    static constexpr std::string_view kShapes[] = {"path",    "rect",     "circle", "ellipse",
                                                   "polygon", "polyline", "line",   "use"};
    const std::string_view all = inside;
    for (std::size_t at = all.find('<'); at != std::string_view::npos; at = all.find('<', at + 1)) {
        const std::string_view tag = all.substr(at + 1);
        for (std::string_view name : kShapes) {
            // The character after the name decides: <linearGradient starts with "line" but goes on
            // with 'a', so it is no shape. The size test keeps the read of that character inside
            // the text.
            if (!tag.starts_with(name) || tag.size() == name.size()) continue;
            const char next = tag[name.size()];
            if (next == '/' || next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r' ||
                next == '\v' || next == '\f')
                return true;
        }
    }
    return false;
}
} // namespace

// The picture lives behind a pointer in the map, so a reference given out stays valid while more
// pictures are added; loaded fields and animation keys keep such pointers.
const Picture& ContentLibrary::GetPicture(const std::string& id) {
    auto it = _pictures.find(id);
    if (it != _pictures.end()) return *it->second;
    RequireContentName("picture", id);
    auto p = std::make_unique<Picture>();
    p->id = id;
    p->path = _root + "/pictures/" + id + ".svg";
    // Tested apart because ReadSvgSize answers false both for an absent file and for a bad size,
    // and the two need different messages.
    if (!fs::exists(p->path)) throw ContentError("picture \"" + id + "\": missing file " + p->path);
    if (!ReadSvgSize(p->path, p->size))
        throw ContentError("picture \"" + id + "\": the <svg> element needs width and height in px");
    if (p->size.x * 100 > kMaxPictureSide || p->size.y * 100 > kMaxPictureSide)
        throw ContentError("picture \"" + id + "\": declares " + std::to_string(int(p->size.x * 100)) + "x" +
                           std::to_string(int(p->size.y * 100)) + " px, more than the " +
                           std::to_string(int(kMaxPictureSide)) + " px a picture may have on a side");
    if (!HasDrawing(p->path))
        throw ContentError("picture \"" + id + "\": " + p->path + " holds no shapes to draw (damaged?)");
    return *(_pictures[id] = std::move(p));
}

namespace {
// The length of an Ogg Vorbis file in seconds, or false when it cannot be read.
bool ReadClipLength(const std::string& path, float& length) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    // The -1 asks for the length of the whole file, chained streams included. ov_clear also closes
    // the file, and is called only after a successful open.
    length = static_cast<float>(ov_time_total(&vf, -1));
    ov_clear(&vf);
    return true;
}
} // namespace

bool AudioClip::OnHand() const {
    if (onHand) return true;
    // Cheap while the file is still away: no decoder is opened until it exists.
    if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        return false;
    // Fills in both fields although the method is const. GetClip hands out a late clip with onHand
    // false and length 0, and SoundSource asks here before it plays. While the file cannot be read
    // the answer stays false and the next call tries again.
    onHand = ReadClipLength(path, length);
    return onHand;
}

bool ContentLibrary::ListedLength(const std::string& id, float& length) {
    // The flag goes up before the read, so the table is opened at most once per library. Without a
    // table the map stays empty and GetClip opens each clip for its length.
    if (!_lengthsRead) {
        _lengthsRead = true;
        const std::string path = _root + "/sounds/lengths.json";
        if (fs::exists(path)) {
            const Json table = ReadJsonFile(path);
            if (!table.is_object())
                throw ContentError(path + ": must be an object of clip names and seconds");
            for (const auto& [name, seconds] : table.items()) {
                if (!seconds.is_number() || !std::isfinite(seconds.get<double>()) ||
                    seconds.get<double>() < 0)
                    throw ContentError(path + ": \"" + name + "\": the length must be a number of seconds");
                _listedLengths[name] = seconds.get<float>();
            }
        }
    }
    auto it = _listedLengths.find(id);
    if (it == _listedLengths.end()) return false;
    length = it->second;
    return true;
}

// Every length the table gives must be the one the file has, to the bit: a sound's length decides
// when the game goes on, so a stale table would change the play.
int ContentLibrary::CheckListedLengths(std::string& report) {
    int errors = 0;
    float ignored = 0;
    try {
        // Called to have the table read if that has not happened yet; the answer and the length
        // are dropped.
        ListedLength("", ignored);
    } catch (const ContentError& e) {
        report += std::string(e.what()) + "\n";
        // A table that cannot be read counts as one error, and no entry is compared.
        return 1;
    }
    for (const auto& [id, listed] : _listedLengths) {
        const std::string path = _root + "/sounds/" + id + ".ogg";
        float length = 0;
        // A late clip that is not there yet has nothing to compare with. Once its file exists it
        // is checked like the others.
        if (!fs::exists(path) && MayComeLate(id)) continue;
        if (!ReadClipLength(path, length)) {
            ++errors;
            report +=
                _root + "/sounds/lengths.json: \"" + id + "\" lists " + path + ", which cannot be read\n";
        } else if (length != listed) {
            // The two floats are compared without tolerance: an entry rounded to 1.23 is reported
            // for a file that lasts 1.2345 seconds.
            ++errors;
            report += _root + "/sounds/lengths.json: \"" + id + "\" says " + std::to_string(listed) + " s, " +
                      path + " lasts " + std::to_string(length) +
                      " s (write the table again: tools/sound_lengths.py)\n";
        }
    }
    return errors;
}

// Matches the start of the id: a prefix "words/" covers "words/cat" but not "old/words/cat". With
// no prefixes set, no clip may be late.
bool ContentLibrary::MayComeLate(const std::string& id) const {
    for (const std::string& prefix : _lateClips)
        if (id.rfind(prefix, 0) == 0) return true;
    return false;
}

// A listed clip whose file exists is taken without opening it. Otherwise the decoder gives the
// length. An absent clip that may come late is returned with onHand false, and what remains
// throws.
const AudioClip& ContentLibrary::GetClip(const std::string& id) {
    auto it = _clips.find(id);
    if (it != _clips.end()) return *it->second;
    RequireContentName("sound", id);
    auto c = std::make_unique<AudioClip>();
    c->id = id;
    c->path = _root + "/sounds/" + id + ".ogg";
    // The table saves opening every clip as a scene loads; a clip it lists must still be there.
    if (ListedLength(id, c->length) && fs::exists(c->path)) return *(_clips[id] = std::move(c));
    // A listed length may already stand here although the file is absent. It is cleared, so that a
    // late clip has length 0 until OnHand reads its file.
    c->length = 0;
    if (!ReadClipLength(c->path, c->length)) {
        // A file that is there but broken is an error wherever it is.
        const bool late = MayComeLate(id) && !fs::exists(c->path);
        if (!late) throw ContentError("sound \"" + id + "\": missing or unreadable " + c->path);
        c->onHand = false;
    }
    return *(_clips[id] = std::move(c));
}

// For callers that can do without the sound. A failure is not remembered, so asking again for an
// absent clip goes to the disk again.
const AudioClip* ContentLibrary::FindClip(const std::string& id) {
    try {
        return &GetClip(id);
    } catch (const ContentError&) {
        return nullptr;
    }
}

// Like FindClip: a bad name, a missing file and a damaged picture all give null, and the reason is
// dropped.
const Picture* ContentLibrary::FindPicture(const std::string& id) {
    try {
        return &GetPicture(id);
    } catch (const ContentError&) {
        return nullptr;
    }
}

const AnimationController& ContentLibrary::GetController(const std::string& id) {
    auto it = _controllers.find(id);
    if (it != _controllers.end()) return *it->second;
    RequireContentName("animation", id);
    std::string path = _root + "/animations/" + id + ".json";
    Json j = ReadJsonFile(path);
    // Reading a value of the wrong kind throws a Json exception. It becomes a ContentError here,
    // because that is the type FindClip-style callers and CheckLoading catch.
    try {
        return ParseController(id, path, j);
    } catch (const Json::exception& e) {
        throw ContentError(path + ": a value of the wrong kind: " + e.what());
    }
}

// Parameters and states are read before transitions, which store indexes into both lists and look
// them up by name. The controller enters the map on the last line, so a throw on the way drops the
// half-built one.
const AnimationController& ContentLibrary::ParseController(const std::string& id, const std::string& path,
                                                           const Json& j) {
    auto a = std::make_unique<AnimationController>();
    a->id = id;
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw ContentError(path + ": " + where + ": " + what);
    };
    if (j.contains("parameters")) {
        for (auto& [name, p] : j["parameters"].items()) {
            AnimationController::Parameter par;
            par.name = name;
            std::string type = p.value("type", "bool");
            if (type == "bool") {
                par.type = AnimationController::ParamType::Bool;
                // A bool is kept as 1 or 0, so that bool and int parameters share one numeric
                // form.
                par.defaultValue = p.value("default", false) ? 1 : 0;
            } else if (type == "int") {
                par.type = AnimationController::ParamType::Int;
                par.defaultValue = p.value("default", 0);
            } else {
                fail("parameter \"" + name + "\"", "type must be bool or int");
            }
            a->parameters.push_back(par);
        }
    }
    // At least one state is required, since the default below falls back on the front of the list.
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty()) fail("states", "no states");
    for (auto& [name, s] : j["states"].items()) {
        AnimationController::State st;
        st.name = name;
        st.length = s.value("length", 0.f);
        st.loop = s.value("loop", false);
        for (auto& t : s.value("tracks", Json::array())) {
            AnimationController::Track tr;
            tr.path = t.value("path", "");
            std::string prop = t.value("property", "");
            using P = AnimationController::Property;
            if (prop == "picture")
                tr.property = P::Picture;
            else if (prop == "position")
                tr.property = P::Position;
            else if (prop == "scale")
                tr.property = P::Scale;
            else if (prop == "rotation")
                tr.property = P::Rotation;
            else if (prop == "tint")
                tr.property = P::Tint;
            else if (prop == "active")
                tr.property = P::Active;
            else if (prop == "event")
                tr.property = P::Event;
            else
                fail("state \"" + name + "\"", "unknown track property \"" + prop + "\"");
            for (auto& k : t.value("keys", Json::array())) {
                // A key is a pair such as [0.5, 90]: the time first, then a value whose reading
                // depends on the track's property.
                if (!k.is_array() || k.size() != 2 || !k[0].is_number())
                    fail("state \"" + name + "\"", "a key is [time, value]");
                AnimationController::Key key;
                key.time = k[0].get<float>();
                const Json& v = k[1];
                if (tr.property == P::Picture) {
                    if (!v.is_string()) fail("state \"" + name + "\"", "a picture key names a picture");
                    try {
                        // The picture is loaded now, so a controller that names a missing one
                        // fails here, with its state in the message, and not during play.
                        key.picture = &GetPicture(v.get<std::string>());
                    } catch (const ContentError& e) {
                        fail("state \"" + name + "\"", e.what());
                    }
                } else if (tr.property == P::Event) {
                    if (!v.is_string() || v.get<std::string>().empty())
                        fail("state \"" + name + "\"", "an event key names the event");
                    key.event = v.get<std::string>();
                } else if (tr.property == P::Active) {
                    key.v[0] = v.is_boolean() ? (v.get<bool>() ? 1.f : 0.f) : 0.f;
                } else if (v.is_number()) {
                    key.v[0] = v.get<float>();
                } else if (v.is_array()) {
                    // Takes at most four numbers; slots that get none keep what a fresh Key holds.
                    // A tint of three numbers is then given alpha 1.
                    for (std::size_t i = 0; i < v.size() && i < 4; ++i)
                        key.v[i] = v[i].get<float>();
                    if (tr.property == P::Tint && v.size() == 3) key.v[3] = 1;
                } else {
                    fail("state \"" + name + "\"", "bad key value");
                }
                tr.keys.push_back(key);
            }
            st.tracks.push_back(std::move(tr));
        }
        a->states.push_back(std::move(st));
    }
    // Without a "defaultState" the first state read is used. A name that matches no state gives a
    // negative index and fails.
    std::string def = j.value("defaultState", a->states.front().name);
    a->defaultState = a->FindState(def);
    if (a->defaultState < 0) fail("defaultState", "no state \"" + def + "\"");
    for (auto& t : j.value("transitions", Json::array())) {
        AnimationController::Transition tr;
        std::string from = t.value("from", "*"), to = t.value("to", "");
        // "*" is stored as -1, and FindState also gives a negative number for an unknown name, so
        // the check below has to look at the text of from as well.
        tr.from = from == "*" ? -1 : a->FindState(from);
        tr.to = a->FindState(to);
        std::string where = "transition " + from;
        where.append("→").append(to);
        if ((from != "*" && tr.from < 0) || tr.to < 0) fail(where, "unknown state");
        tr.atEnd = t.value("atEnd", false);
        for (auto& c : t.value("conditions", Json::array())) {
            if (!c.is_array() || c.size() != 3) fail(where, "a condition is [param, op, value]");
            AnimationController::Condition cond;
            cond.parameter = a->FindParameter(c[0].get<std::string>());
            if (cond.parameter < 0) fail(where, "unknown parameter " + c[0].dump());
            std::string op = c[1].get<std::string>();
            using O = AnimationController::Op;
            // An unknown operator becomes Eq for a moment; the test that follows rejects it before
            // the condition is stored.
            cond.op = op == "==" ? O::Eq : op == "!=" ? O::Ne : op == "<" ? O::Lt : op == ">" ? O::Gt : O::Eq;
            if (op != "==" && op != "!=" && op != "<" && op != ">")
                fail("transition", "unknown operator " + op);
            // true and false become 1 and 0, the form in which bool defaults are stored above.
            cond.value = c[2].is_boolean() ? (c[2].get<bool>() ? 1 : 0) : c[2].get<int>();
            tr.conditions.push_back(cond);
        }
        a->transitions.push_back(std::move(tr));
    }
    return *(_controllers[id] = std::move(a));
}

const Template& ContentLibrary::GetTemplate(const std::string& id) {
    auto it = _templates.find(id);
    if (it != _templates.end()) return *it->second;
    RequireContentName("template", id);
    auto t = std::make_unique<Template>();
    t->id = id;
    t->path = _root + "/templates/" + id + ".json";
    Json j = ReadJsonFile(t->path);
    if (!j.contains("object") || !j["object"].is_object())
        throw ContentError(t->path + ": a template holds one \"object\"");
    // BuildTemplate and BuildObject cast this pointer back to Json, so nothing else may be stored
    // in it. Each copy is built from it anew.
    t->json = std::make_shared<Json>(j["object"]);
    Template* raw = t.get();
    // Listed before the check, so that a template that names itself in a field finds itself.
    _templates[id] = std::move(t);
    // Check it now by building one copy that never runs, so that a broken template fails at load and
    // not when the game copies it.
    try {
        // A scene without an engine. The trial objects go with it at the end of the block, and the
        // entry in the map keeps just the JSON.
        Scene probe("");
        BuildTemplate(*raw, probe, nullptr);
    } catch (...) {
        // Takes the entry out again, so a later request reads and checks the file anew instead of
        // finding a template that failed.
        _templates.erase(id);
        throw;
    }
    return *raw;
}

bool ContentLibrary::HasScene(const std::string& name) const {
    // A bad name answers false here, where LoadScene throws. The '/' is refused because a scene
    // file lies directly in the scenes folder.
    if (!IsContentName(name) || name.find('/') != std::string::npos) return false;
    return fs::is_regular_file(ScenePath(name));
}

void ContentLibrary::NoteSceneName(std::string where, std::string name) {
    _sceneNames.emplace(std::move(where), std::move(name));
}

std::string ContentLibrary::ScenePath(const std::string& name) const {
    return _root + "/scenes/" + name + ".json";
}

std::string ContentLibrary::TextFontPath() const {
    return _root + "/fonts/text.ttf";
}

// Builds one object and then its subtree, depth first: the object exists before its components
// load, and those load before its children are built. An object with a "template" key is merged
// with that template and goes through this method again. On a throw the objects built so far stay
// in the scene.
SceneObject* ContentLibrary::BuildObject(const Json& j, Scene& scene, SceneObject* parent, LoadContext& ctx,
                                         std::map<std::string, SceneObject*>& ids) {
    if (!j.is_object()) ctx.Fail("an object must be a JSON object");
    if (_objectDepth >= kMaxObjectDepth)
        ctx.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // The count belongs to the library, so template copies and trial builds inside a build add to
    // it. The guard lowers it on a throw too; otherwise a failed load would leave less depth for
    // the next one.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } depthGuard(_objectDepth);
    // An absent key passes. For a wrong kind the key becomes ctx.field first, so that the message
    // names it.
    auto expect = [&](const char* key, bool (Json::*is)() const noexcept, const char* what) {
        if (j.contains(key) && !(j[key].*is)()) {
            ctx.field = key;
            ctx.Fail(what);
        }
    };
    expect("id", &Json::is_string, "expected a text");
    expect("name", &Json::is_string, "expected a text");
    auto registerId = [&](SceneObject* o) {
        if (!j.contains("id")) return;
        std::string id = j["id"].get<std::string>();
        // Ids are unique within one map, which covers one scene or one template copy. The same id
        // in two copies does not clash.
        if (ids.count(id)) {
            ctx.field = "id";
            ctx.Fail("id \"" + id + "\" is used twice");
        }
        ids[id] = o;
    };
    if (j.contains("template")) {
        // An object built from a template in place; the scene may rename, move or hide it.
        std::string id = j["template"].is_string() ? j["template"].get<std::string>() : "";
        ctx.field = "template";
        // GetTemplate finds a template that is still being checked already listed, so templates
        // that contain each other would recurse on. A nesting of 0 to 16 passes and 17 fails.
        if (_templateNesting > 16) ctx.Fail("templates that contain each other");
        const Template* t = nullptr;
        try {
            t = &GetTemplate(id);
        } catch (const ContentError& e) {
            ctx.Fail(e.what());
        }
        // Only the keys handled below have an effect, so any other is refused rather than silently
        // ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k != "template" && k != "name" && k != "position" && k != "active" && k != "id" &&
                k != "scale") {
                ctx.field = k;
                ctx.Fail("an object made from a template takes only name, id, position, scale and active");
            }
        }
        ctx.field.clear();
        // A copy, so the overrides do not reach the template itself. If the template is named
        // "Door" and the scene says "Exit", this object is "Exit" while its components still come
        // from the template.
        Json merged = *static_cast<const Json*>(t->json.get());
        for (const char* k : {"name", "position", "active", "scale"})
            if (j.contains(k)) merged[k] = j[k];
        // The copy's own ids and references stay inside it, so a scene may hold many copies; the id
        // given in the scene names the copy's root there.
        std::map<std::string, SceneObject*> innerIds;
        std::vector<std::function<void()>> innerFixups;
        // Carries the template's path, so an error inside the copy names the template's file and
        // not the scene's.
        LoadContext inner{*this,
                          t->path,
                          "",
                          "",
                          [&innerIds](const std::string& ref) -> SceneObject* {
                              auto found = innerIds.find(ref);
                              return found == innerIds.end() ? nullptr : found->second;
                          },
                          &innerFixups};
        ++_templateNesting;
        SceneObject* o = nullptr;
        try {
            o = BuildObject(merged, scene, parent, inner, innerIds);
            // The inner fix-ups run here because the id map they look into ends with this block.
            for (auto& f : innerFixups)
                f();
        } catch (...) {
            --_templateNesting;
            throw;
        }
        --_templateNesting;
        registerId(o);
        return o;
    }
    std::string name = j.value("name", "");
    SceneObject* o = scene.CreateObject(name, parent);
    // Put back on success only. After a throw the path still names the object being built, which
    // LoadScene and BuildTemplate use when they report a Json exception.
    std::string savedPath = ctx.objectPath;
    ctx.objectPath = o->Path();
    ctx.field.clear();
    static const char* known[] = {"id",    "name",     "tag",        "active",  "position",
                                  "scale", "rotation", "components", "children"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) {
            // A misspelt key such as "postion" is reported instead of leaving the default in place
            // unnoticed.
            ctx.field = it.key();
            ctx.Fail("unknown object field");
        }
    }
    // Kinds are checked before the values are read, so a wrong one is reported with its key
    // instead of as a bare JSON error.
    expect("tag", &Json::is_string, "expected a text");
    expect("active", &Json::is_boolean, "expected true or false");
    expect("rotation", &Json::is_number, "expected a number in degrees");
    expect("components", &Json::is_array, "expected an array of components");
    expect("children", &Json::is_array, "expected an array of objects");
    registerId(o);
    o->tag = j.value("tag", "");
    bool active = j.value("active", true);
    if (j.contains("position")) {
        ctx.field = "position";
        FieldTraits<Vec3>::Load(o->localPosition, j["position"], ctx);
    }
    if (j.contains("scale")) {
        ctx.field = "scale";
        Vec3 s{1, 1, 1};
        FieldTraits<Vec3>::Load(s, j["scale"], ctx);
        // The Vec3 loader gives z 0 for two numbers, which would flatten the object; [2, 2]
        // therefore becomes (2, 2, 1).
        if (j["scale"].size() == 2) s.z = 1;
        o->localScale = s;
    }
    if (j.contains("rotation")) o->localRotation = j["rotation"].get<float>();
    ctx.field.clear();
    if (j.contains("components")) {
        const Json& list = j["components"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            // Until the type is known, an error names the position, such as components[2]; from
            // then on the type stands in its place.
            ctx.field = "components[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx.Fail("a component is an object with a \"type\"");
            std::string type = c["type"].get<std::string>();
            const ComponentRegistry::Type* t = _registry.Find(type);
            if (!t) ctx.Fail("unknown component \"" + type + "\"");
            // AttachLoaded does not run the creation step, which has to wait until the fields are
            // loaded and the references are bound.
            Component* comp = o->AttachLoaded(t->make());
            ctx.field = type;
            t->load(*comp, c, ctx);
            ctx.field.clear();
        }
    }
    if (j.contains("children"))
        for (auto& ch : j["children"])
            BuildObject(ch, scene, o, ctx, ids);
    ctx.objectPath = savedPath;
    // The flag is set last so that building never runs creation steps.
    o->_activeSelf = active;
    // The flag was written directly, without SetActive, so the answers that objects keep for
    // ActiveInHierarchy have to be dropped by hand.
    SceneObject::NoteHierarchyChanged();
    return o;
}

// Fills a scene the caller has made and runs no creation steps. If it throws, the objects built so
// far stay in that scene.
void ContentLibrary::LoadScene(const std::string& name, Scene& scene) {
    if (!IsContentName(name) || name.find('/') != std::string::npos)
        throw ContentError("scene \"" + name + "\": not a scene name");
    std::string path = ScenePath(name);
    Json j = ReadJsonFile(path);
    std::map<std::string, SceneObject*> ids;
    std::vector<std::function<void()>> fixups;
    LoadContext ctx{*this,
                    path,
                    "",
                    "",
                    [&ids](const std::string& id) -> SceneObject* {
                        auto it = ids.find(id);
                        return it == ids.end() ? nullptr : it->second;
                    },
                    &fixups};
    // The camera is optional, but the array of objects is not; it may be empty.
    if (!j.contains("objects") || !j["objects"].is_array())
        throw ContentError(path + ": no \"objects\" array");
    try {
        if (j.contains("camera")) {
            const Json& c = j["camera"];
            ctx.field = "camera";
            // A key the file leaves out keeps the value the scene's camera already has.
            if (c.contains("position")) FieldTraits<Vec3>::Load(scene.camera.position, c["position"], ctx);
            if (c.contains("orthographicSize")) {
                ctx.field = "camera.orthographicSize";
                FieldTraits<float>::Load(scene.camera.orthographicSize, c["orthographicSize"], ctx);
            }
            ctx.field = "camera";
            if (c.contains("background"))
                FieldTraits<Color>::Load(scene.camera.background, c["background"], ctx);
            ctx.field.clear();
        }
        for (auto& o : j["objects"])
            BuildObject(o, scene, nullptr, ctx, ids);
        // The id map is complete only now, so a reference to an object further down the file
        // resolves.
        for (auto& f : fixups)
            f();
    } catch (const Json::exception& e) {
        ctx.Fail(std::string("a value of the wrong kind: ") + e.what());
    }
}

// Builds one copy with an id map of its own, so references inside it cannot reach the objects
// around it. Creation steps are left to the caller, and a failure is thrown, not returned as null.
SceneObject* ContentLibrary::BuildTemplate(const Template& t, Scene& scene, SceneObject* parent) {
    const Json& j = *static_cast<const Json*>(t.json.get());
    std::map<std::string, SceneObject*> ids;
    std::vector<std::function<void()>> fixups;
    LoadContext ctx{*this,
                    t.path,
                    "",
                    "",
                    [&ids](const std::string& id) -> SceneObject* {
                        auto it = ids.find(id);
                        return it == ids.end() ? nullptr : it->second;
                    },
                    &fixups};
    try {
        SceneObject* o = BuildObject(j, scene, parent, ctx, ids);
        for (auto& f : fixups)
            f();
        return o;
    } catch (const Json::exception& e) {
        ctx.Fail(std::string("a value of the wrong kind: ") + e.what());
    }
}

// Returns the number of problems found and adds their text to the report.
int ContentLibrary::CheckAll(std::string& report, const std::string& appStartScene) {
    int errors = CheckLoading(report);
    for (const NameProblem& p : CheckSharedNames(*this, appStartScene)) {
        ++errors;
        report += p.text + "\n";
    }
    return errors;
}

// Loads through the same methods as the game, so the same rules apply. Pictures have no pass of
// their own: they are checked when an animation, template or scene names them.
int ContentLibrary::CheckLoading(std::string& report) {
    int errors = 0;
    auto check = [&](const std::string& dir, const std::function<void(const std::string&)>& load) {
        std::string base = _root + "/" + dir;
        if (!fs::exists(base)) return;
        for (auto& e : fs::recursive_directory_iterator(base)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            // The id is the path below the folder without its extension, with '/' on every
            // platform: animations/cat/walk.json gives "cat/walk".
            std::string id = fs::relative(e.path(), base).replace_extension("").generic_string();
            try {
                load(id);
            } catch (const ContentError& err) {
                // A ContentError is counted and the walk goes on, so one run can report problems
                // in many files.
                ++errors;
                report += std::string(err.what()) + "\n";
            }
        }
    };
    check("animations", [&](const std::string& id) { GetController(id); });
    check("templates", [&](const std::string& id) { GetTemplate(id); });
    check("scenes", [&](const std::string& id) {
        // A fresh scene without an engine for each file, dropped after the load, so objects of one
        // scene never mix with the next.
        Scene probe(id);
        LoadScene(id, probe);
    });
    errors += CheckListedLengths(report);
    // Has to follow the passes above, because loading is what fills this list through
    // NoteSceneName.
    for (const auto& [where, name] : _sceneNames)
        if (!HasScene(name)) {
            ++errors;
            report += where + ": scene \"" + name + "\" names no scene (no scenes/" + name + ".json)\n";
        }
    return errors;
}

} // namespace engine
