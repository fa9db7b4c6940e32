#pragma once
#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture: an SVG file drawn for the game. Its world size comes from the file's width and height
// (100 px = 1 world unit). The backend rasterises it at the display's resolution when it is drawn.
struct Picture {
    std::string id;   // path under assets/pictures without extension
    std::string path; // file
    Vec2 size;        // world units
    mutable void* backendData = nullptr;
};

// A recording with its length; decoded by the backend when it is first played.
struct AudioClip {
    std::string id;
    std::string path;
    mutable float length = 0; // seconds; 0 while the file has not come
    // False for a clip made before its file came (in a browser, a language's voices arrive when that
    // language is chosen). Such a clip does not sound; OnHand() looks for the file again and reads
    // the length once it is there.
    mutable bool onHand = true;
    mutable bool missingSaid = false; // the one log line of a clip played before its file came
    mutable void* backendData = nullptr;

    bool OnHand() const;
};

// A data-driven animation controller (see docs/content-format.md).
struct AnimationController {
    enum class ParamType : std::uint8_t { Bool, Int };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        int defaultValue = 0;
    };
    // Event keys name a call made to the components of the track's object when the state passes them.
    enum class Property : std::uint8_t { Picture, Position, Scale, Rotation, Tint, Active, Event };
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
        const Picture* picture = nullptr;
        std::string event;
    };
    struct Track {
        std::string path;
        Property property = Property::Picture;
        std::vector<Key> keys;
    };
    struct State {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<Track> tracks;
    };
    enum class Op : std::uint8_t { Eq, Ne, Lt, Gt };
    struct Condition {
        int parameter = 0;
        Op op = Op::Eq;
        int value = 0;
    };
    struct Transition {
        int from = -1; // -1: any state other than the target
        int to = 0;
        bool atEnd = false;
        std::vector<Condition> conditions;
    };

    std::string id;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;
};

// An object that the game copies: a parsed template file.
struct Template {
    std::string id;
    std::string path;
    std::shared_ptr<const void> json; // nlohmann::json, kept opaque here
};

} // namespace engine
