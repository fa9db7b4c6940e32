#pragma once
// The gentle end of screen time. A grown-up sets a play time in the corner (off, 10, 20 or 30 minutes;
// the command line may set any for a run); once that much has been played today, the farm goes to
// sleep the next time it is shown (a game in progress plays on to its end), and only the gate wakes
// it, with a new play time. The choice is kept in the settings store under "windDown" (minutes), the
// time played today under "playedToday" ("YYYY-MM-DD SECONDS", the date from the platform), so a
// restart the same day goes on from where the day stood.
//
// Play time is game time, counted by a PlayClock in the persistent scene from the frame time the
// platform gives; no clock is read. A date other than the stored one (the next day, or a clock set
// back) starts the day's count again. Anything stored that is not one of the corner's choices, or not
// a sensible day's total, reads as off or as nothing played.
//
// With the wind-down off nothing is counted, stored or traced. The run's AppWide holds it.
#include "AppWide.h"

#include "engine/Component.h"
#include "engine/Fields.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace barnlark {

class WindDown {
public:
    // The play times of the corner, in minutes; 0 is off.
    static constexpr std::array<int, 4> kChoices{0, 10, 20, 30};
    // The longest play time a run may be given, in minutes: a day.
    static constexpr double kMostMinutes = 24 * 60;
    // How often the day's total is stored while the clock runs, in seconds of play; it is stored too
    // whenever the scene changes, the farm falls asleep or wakes, and at the end of the run.
    static constexpr double kKeepEvery = 60;

    explicit WindDown(engine::Engine& engine) : _engine(engine) {}
    WindDown(const WindDown&) = delete;
    WindDown& operator=(const WindDown&) = delete;

    static WindDown& Of(const engine::Engine& engine) { return AppWide::Of(engine).windDown(); }

    // The play time in minutes, 0 when off. The store is read on first use.
    double minutes();
    bool on() { return minutes() > 0; }
    // For this run only, not stored (the command line: tests and kiosks). Anything but a number of
    // minutes from 0 to a day is off.
    void SetForRun(double minutes);
    // The corner's choice: one of kChoices (any other is off), stored, and a new play time from now.
    void Choose(int minutes);
    // A grown-up passed the gate: the farm wakes, and the play time starts again.
    void GatePassed();

    // Seconds of play, from the clock.
    void Count(double seconds);
    // What has been played today, in seconds.
    double played();
    bool timeUp();
    // The farm says when it falls asleep (the trace writes "wind-down"); it sleeps until the gate.
    void FallAsleep();
    bool asleep() const { return _asleep; }
    // Stores the day's total now, when the wind-down is on.
    void Keep();

    // The choice as stored, when it is one of kChoices; nothing for anything else.
    static std::optional<int> ParseChoice(const std::string& text);
    // The seconds of `text` ("YYYY-MM-DD SECONDS", whole seconds) when it is of `today` and a day's
    // total at most; nothing otherwise.
    static std::optional<double> ParsePlayed(const std::string& text, const std::string& today);

private:
    void Initialise();
    void StartClock();
    // A new date starts the day's count again.
    void FollowTheDate();
    std::optional<std::string> Read(const char* key) const;
    void Write(const char* key, const std::string& value);

    engine::Engine& _engine;
    bool _initialised = false;
    double _minutes = 0;
    double _played = 0;
    double _sinceKept = 0;
    std::string _day;
    std::string _kept; // the day's total as last stored
    bool _asleep = false;
};

// The wind-down's clock: a component of the persistent scene, made when the wind-down is first on,
// that counts the frame time of every scene and keeps the total now and then and at each change of
// scene.
class PlayClock : public engine::Component {
public:
    static void Describe(engine::FieldSet<PlayClock>& /*f*/) {}

protected:
    void Update() override;

private:
    // The name of the active scene at the last frame: every change of scene passes through
    // "Loading", so the name changes with each.
    std::string _scene;
};

} // namespace barnlark
