#pragma once
// The engine: one app-wide runtime that owns the scene, the time, the input, the physics queries, the
// sound sources, the settings and the trace.
//
// The frame, in this order (Step):
//   1. platform events → touch phases, pointer, keys, the window's own events
//   2. time: frame number and frame time advance; sound sources advance on their clock; the app looks
//      at the events (onInput) for what concerns it in any scene (the window's close, F11); pointer
//      presses are routed to the collider under the pointer (OnPressBegan), a release to the object
//      that was pressed (OnPressEnded)
//   3. a pending scene switch is carried out (the old scene ends, the new one is created)
//   4. start steps of components that are active and not started yet
//   5. per-frame updates
//   6. sequences
//   7. animation
//   8. triggers
//   9. drawing
// Objects made during a frame start in the next one; a scene switch requested during a frame (press
// callbacks of step 2 included) is carried out at step 3 of the next frame; one requested between
// frames at step 3 of the coming frame.
//
// Nobody watches a window that has lost the focus or is minimised: the game pauses. A paused frame
// takes the platform's events (step 1) and shows the last picture again, and nothing else: game time,
// frame numbers, sound clocks and sequences stand still and the backend holds its voices, until the
// window has the focus and is shown again. A focus regained is told to the components
// (OnFocusRegained) in the first frame that runs again.
#include "engine/Backend.h"
#include "engine/Content.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Trace.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animator;
class Collider;
class Scene;
class SoundSource;
class Sprite;

// A scene switch that was asked for; done once the new scene has replaced the old one.
struct PendingScene {
    std::string name;
    bool isDone = false;
};

class Engine {
public:
    Engine(Backend& backend, Platform& platform, ContentLibrary& content, Settings& settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Backend& backend() { return _backend; }
    Platform& platform() { return _platform; }
    ContentLibrary& content() { return _content; }
    Settings& settings() { return _settings; }
    const Time& time() const { return _time; }
    Input& input() { return _input; }
    Random& random() { return _random; }
    Trace& trace() { return _trace; }
    Scheduler& scheduler() { return _scheduler; }
    // The app's own object for the run, where the game keeps what outlives a scene; components reach
    // it through their engine. The engine never looks inside: it hands the object back only as the
    // type it was given, and nullptr as any other (or when none was given).
    template <class T> void SetAppObject(T* object) {
        _appObject = object;
        _appObjectType = object ? &kAppObjectTag<T> : nullptr;
    }
    template <class T> T* appObject() const {
        return _appObjectType == &kAppObjectTag<T> ? static_cast<T*>(_appObject) : nullptr;
    }

    // The active scene (never null after the first Step) and the one that holds surviving objects.
    Scene* activeScene() const { return _scene.get(); }
    Scene& persistentScene() { return *_persistent; }
    Camera& mainCamera();

    // Replaces the active scene at the next frame's switch step (step 3), where the new scene is read
    // and built all at once: nothing loads in the background.
    void LoadScene(const std::string& name);
    // The same, with a handle to watch: `isDone` turns true in that switch step.
    std::shared_ptr<PendingScene> LoadSceneAndWatch(const std::string& name);
    // Loads a scene now (used for the first scene and by tests). Returns false on a content error.
    bool LoadSceneNow(const std::string& name);
    // Replaces the active scene by an empty one (tests that build their objects in code).
    void LoadEmptyScene(const std::string& name);
    // Keeps an object (and its subtree) alive across scene changes.
    void KeepAcrossScenes(SceneObject& root);

    // Observers, called with the new scene's name once it is active (tools, the autoplayer, tests).
    std::function<void(const std::string&)> onSceneActivated;
    // Called in every frame, paused ones too, once the platform's events are in `input()`.
    std::function<void()> onInput;

    // Whether the game is paused because nobody watches (see the frame above).
    bool paused() const { return _paused; }

    // Runs one frame. `dt` < 0 takes the backend's frame time.
    void Step(float dt = -1);

    // Physics: the topmost enabled collider at a world point (highest sprite layer and order, then the
    // one made last), or nullptr.
    Collider* OverlapPoint(Vec2 worldPoint) const;

    // The sorting layers, back to front, as the app names them; a name not among them sorts with
    // `unnamed`. Until the app gives them, every name sorts as one layer.
    void SetSortingLayers(std::vector<std::string> backToFront, const std::string& unnamed);
    int LayerIndex(const std::string& layer) const;

    // The scene a switch loads instead when the scene asked for cannot be loaded (a content error);
    // none until the app names one, and then the active scene stays.
    void SetFallbackScene(std::string name) { _fallbackScene = std::move(name); }

    // Voices over the music: while a sound source of the role Voice sounds, every Music source plays
    // at `factor` of its volume, lowered in the very call that starts the voice; once the last voice
    // has ended, the music comes back up over `riseSeconds`, evenly in decibels. The trace writes
    // "music-duck V" each time the factor is set: `factor` when a voice begins the ducking, 1 when the
    // last one has ended. Off (factor 1) until the app asks for it.
    void SetVoiceDucking(float factor, float riseSeconds);
    // The gain of the music now: 1, or less under a voice and while it comes back up.
    float musicGain() const { return _musicGain; }
    // Called by a voice as it begins to sound.
    void VoiceStarting();

    // Registration of components that the frame drives directly.
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(SoundSource* s);
    void Unregister(SoundSource* s);

    std::size_t drawItemCount() const { return _sortedItems.size(); }

    // Where a drawn thing stands in the drawing order (see Draw).
    struct DrawKey {
        int layer, order;
        float z;
        std::uint32_t seq;
    };

    // Creation order of scene objects across every scene of this engine ("the one made last").
    std::uint32_t NextObjectSerial() { return ++_objectSerial; }

    // Called by scenes and objects whenever an object is made, removed, shown, hidden or moved in the
    // hierarchy, or gets a component: the frame's lists of active components are then collected anew.
    void NoteStructureChanged() { ++_structureVersion; }

private:
    // One address per type, the same in every file: the type of the app's object without RTTI.
    template <class T> static constexpr char kAppObjectTag = 0;

    void SwitchScene(const std::string& name);
    void UpdateDucking(float dt);
    void SetMusicGain(float gain);
    void RoutePresses();
    void RunStarts();
    void RunUpdates();
    void RunAnimation();
    void RunTriggers();
    void Draw();
    template <class F> void ForEachActiveComponent(F&& f);
    void CollectActive();

    Backend& _backend;
    Platform& _platform;
    ContentLibrary& _content;
    Settings& _settings;
    Time _time;
    Input _input;
    Random _random;
    Trace _trace;
    Scheduler _scheduler;
    void* _appObject = nullptr;
    const void* _appObjectType = nullptr;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _scene;
    std::string _pendingScene;
    std::uint64_t _pendingFrame = 0; // the frame in which the switch was asked for
    std::shared_ptr<PendingScene> _pendingLoad;
    SceneObject* _pressed = nullptr;
    std::uint32_t _pressedSerial = 0;
    std::uint32_t _objectSerial = 0;
    std::vector<Collider*> _colliders;
    std::vector<SoundSource*> _sources;
    float _duckFactor = 1;
    float _duckRise = 0;
    float _musicGain = 1;
    bool _ducked = false; // a voice sounds, or did at the last look
    // The active components in hierarchy order (the persistent scene first), and the animators and
    // the sprites and labels among them; collected when the structure changed since the last time.
    std::vector<Component*> _frameComponents;
    std::vector<Animator*> _frameAnimators;
    std::vector<Component*> _frameDrawn;
    std::uint64_t _structureVersion = 1;
    std::uint64_t _collectedVersion = 0;
    // This frame's drawn things in the order met and their keys, the order they are drawn in (kept
    // for the next frame, with the components it was made for), and the items in that order.
    std::vector<DrawItem> _drawItems;
    std::vector<DrawKey> _drawKeys;
    std::vector<std::uint32_t> _drawOrder;
    std::vector<Component*> _drawnNow, _drawnBefore;
    std::vector<DrawItem> _sortedItems;
    struct TakingCollider {
        Collider* collider;
        std::uint32_t index; // in _colliders
        Vec2 min, max;       // its box in the world
    };
    std::vector<TakingCollider> _taking; // this frame's triggers and what they may meet
    std::vector<std::pair<Collider*, Collider*>> _contacts;
    std::vector<std::pair<Collider*, Collider*>> _newContacts;
    std::vector<std::string> _layers;
    int _unnamedLayer = 0;
    std::string _fallbackScene;
    bool _paused = false;
    bool _focusRegainedPending = false;
};

} // namespace engine
