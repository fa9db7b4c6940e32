// The chicken and the chick that several games share, loaded through the game's own loader and
// driven the way the games drive them: each row sets parameters and names the state and the picture
// the character must show.
#include "TestApp.h"

#include "engine/Animator.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace barnlark::test {
namespace {

// The game colours in colour-index order, as the pictures name them.
const char* const kColours[] = {"red",    "orange", "yellow", "green", "blue",
                                "purple", "pink",   "white",  "black", "brown"};

// A parameter set on the controller: a bool when `isBool`, else an integer.
struct Set {
    const char* name;
    int value;
    bool isBool = true;
};
Set Int(const char* name, int value) {
    return {name, value, false};
}
Set On(const char* name) {
    return {name, 1};
}
Set Off(const char* name) {
    return {name, 0};
}

// One character on a scene of its own app, or a further one on the scene of another's app (loading
// the chick's pictures again for every row would make the tests slow).
struct Character {
    std::unique_ptr<TestApp> ownApp;
    TestApp& app;
    engine::SceneObject* object = nullptr;
    engine::Animator* animator = nullptr;
    engine::Sprite* sprite = nullptr;

    explicit Character(const std::string& controller) : ownApp(std::make_unique<TestApp>()), app(*ownApp) {
        app.EmptyScene();
        Make(controller);
    }
    Character(TestApp& on, const std::string& controller) : app(on) { Make(controller); }
    void Make(const std::string& controller) {
        object = app.scene().CreateObject("Character");
        sprite = object->AddComponent<engine::Sprite>();
        animator = object->AddComponent<engine::Animator>();
        animator->controller = &app.content->GetController(controller);
    }
    void Apply(const std::vector<Set>& sets) {
        for (const Set& s : sets) {
            ASSERT_TRUE(animator->HasParameter(s.name)) << s.name;
            if (s.isBool)
                animator->SetBool(s.name, s.value != 0);
            else
                animator->SetInteger(s.name, s.value);
        }
    }
    std::string state() const { return animator->CurrentStateName(); }
    std::string picture() const { return sprite->picture ? sprite->picture->id : "(none)"; }
    const engine::AnimationController::State& StateNamed(const std::string& name) const {
        const auto* c = animator->controller;
        int i = c->FindState(name);
        EXPECT_GE(i, 0) << name;
        return c->states[static_cast<std::size_t>(i < 0 ? 0 : i)];
    }
};

struct Row {
    const char* what;
    std::vector<Set> sets;
    const char* state;
    const char* picture; // the first picture of the state
};

std::string Describe(const std::vector<Set>& sets) {
    std::string s;
    for (auto& x : sets)
        s += std::string(x.name) + "=" + std::to_string(x.value) + " ";
    return s;
}

// Each row is one end state; the parameters are set in the row's order and, on a fresh character, in
// the reverse order: the character must end in the same state either way.
void ExpectRows(const char* controller, const std::vector<Row>& rows) {
    Character first(controller);
    for (const Row& row : rows) {
        for (bool reversed : {false, true}) {
            Character c(first.app, controller);
            std::vector<Set> sets = row.sets;
            if (reversed) std::reverse(sets.begin(), sets.end());
            c.Apply(sets);
            EXPECT_EQ(c.state(), row.state) << row.what << ": " << Describe(sets);
            c.app.Step();
            EXPECT_EQ(c.picture(), row.picture) << row.what << ": " << Describe(sets);
        }
    }
}

TEST(SharedChick, ParametersSelectColourAndPose) {
    ExpectRows(
        "shared/chick",
        {
            {"nothing set", {}, "sit_neutral", "chars/chick_neutral_idle_0"},
            {"memory chick in its place", {Int("colorIndex", 3)}, "sit_green", "chars/chick_green_idle_0"},
            {"memory chick out of play",
             {Int("colorIndex", -1)},
             "sit_neutral",
             "chars/chick_neutral_idle_0"},
            {"colour past the last", {Int("colorIndex", 10)}, "sit_neutral", "chars/chick_neutral_idle_0"},
            {"colour far below", {Int("colorIndex", -7)}, "sit_neutral", "chars/chick_neutral_idle_0"},
            {"falling", {Int("colorIndex", 4), On("falling")}, "fall_blue", "chars/chick_blue_jump"},
            {"wings open", {Int("colorIndex", 3), On("wingsopen")}, "open_green", "chars/chick_green_wings"},
            {"flying away", {Int("colorIndex", 5), On("flying")}, "fly_purple", "chars/chick_purple_fly_0"},
            {"flying out of play",
             {Int("colorIndex", -1), On("flying")},
             "fly_neutral",
             "chars/chick_neutral_fly_0"},
            {"size chick landed",
             {Int("colorIndex", 3), On("idle")},
             "idle_green",
             "chars/chick_green_idle_0"},
            {"white chick by the pond", {Int("chickIdle", 7)}, "idle_white", "chars/chick_white_idle_0"},
            {"hatched chick flies", {Int("chickIdle", 4), On("fly")}, "fly_blue", "chars/chick_blue_fly_0"},
            {"hatched chick jumps", {Int("chickIdle", 0), On("jump")}, "jump_red", "chars/chick_red_jump"},
            {"chickIdle out of range leaves colorIndex",
             {Int("chickIdle", 10), Int("colorIndex", 2)},
             "sit_yellow",
             "chars/chick_yellow_idle_0"},
            {"chickIdle wins over colorIndex",
             {Int("chickIdle", 1), Int("colorIndex", 5)},
             "idle_orange",
             "chars/chick_orange_idle_0"},
            {"flying wins over open wings",
             {Int("colorIndex", 9), On("wingsopen"), On("flying")},
             "fly_brown",
             "chars/chick_brown_fly_0"},
            {"open wings win over idle",
             {Int("colorIndex", 8), On("idle"), On("wingsopen")},
             "open_black",
             "chars/chick_black_wings"},
            {"jump wins over falling",
             {Int("chickIdle", 6), On("falling"), On("jump")},
             "jump_pink",
             "chars/chick_pink_jump"},
        });
}

TEST(SharedChick, EveryColourIndexShowsItsColourThroughEitherParameter) {
    Character first("shared/chick");
    for (int i = 0; i < 10; ++i) {
        const std::string name = kColours[i];
        for (const char* param : {"colorIndex", "chickIdle"}) {
            Character c(first.app, "shared/chick");
            c.Apply({Int(param, i)});
            const bool lively = std::string(param) == "chickIdle";
            EXPECT_EQ(c.state(), (lively ? "idle_" : "sit_") + name) << param << " " << i;
            c.Apply({On("wingsopen")});
            c.app.Step();
            EXPECT_EQ(c.picture(), "chars/chick_" + name + "_wings") << param << " " << i;
        }
    }
}

// The memory game sets the colour, then "falling", "wingsopen" and "flying" in that order, and for a
// chick out of play the colour -1 last.
TEST(SharedChick, FollowsTheMemoryGameFromFallToRest) {
    Character c("shared/chick");
    auto setState = [&](bool falling, bool open, bool flying, int colour) {
        c.Apply({Int("colorIndex", 6), {"falling", falling}, {"wingsopen", open}, {"flying", flying}});
        if (colour < 0) c.Apply({Int("colorIndex", -1)});
        c.app.Step();
    };
    const struct {
        bool falling, open, flying;
        int colour;
        const char* state;
    } steps[] = {
        {false, false, false, -1, "sit_neutral"}, {true, false, false, 6, "fall_pink"},
        {false, false, false, 6, "sit_pink"},     {false, true, false, 6, "open_pink"},
        {false, false, false, 6, "sit_pink"},     {false, true, false, 6, "open_pink"},
        {false, false, true, 6, "fly_pink"},      {false, false, false, -1, "sit_neutral"},
        {true, false, false, 6, "fall_pink"},
    };
    for (auto& s : steps) {
        setState(s.falling, s.open, s.flying, s.colour);
        EXPECT_EQ(c.state(), s.state);
    }
}

// A chick with closed wings keeps them closed for its whole loop; open wings stay open.
TEST(SharedChick, WingsStayClosedUntilOpenedAndOpenWhileOpen) {
    Character c("shared/chick");
    c.Apply({Int("colorIndex", 2)});
    const float loop = c.animator->GetCurrentStateLength();
    for (float t = 0; t < loop * 2; t += c.app.dt()) {
        c.app.Step();
        ASSERT_NE(c.picture(), "chars/chick_yellow_wings") << "at " << t << " s";
        ASSERT_EQ(c.state(), "sit_yellow");
    }
    c.Apply({On("wingsopen")});
    for (int i = 0; i < 120; ++i) {
        c.app.Step();
        ASSERT_EQ(c.picture(), "chars/chick_yellow_wings") << "frame " << i;
    }
}

// The Game 1 hatching: the chick waits in its colour, jumps, and sits and peeps after the jump.
TEST(SharedChick, SitsAndPeepsAfterItsJump) {
    Character c("shared/chick");
    c.Apply({Int("chickIdle", 9), On("jump")});
    EXPECT_EQ(c.state(), "jump_brown");
    c.app.StepSeconds(1.5f);
    EXPECT_EQ(c.state(), "jump_brown") << "the leap lasts as long as \"jump\" is held";
    c.Apply({Off("jump")});
    EXPECT_EQ(c.state(), "idle_brown");
    c.Apply({On("fly")});
    EXPECT_EQ(c.state(), "fly_brown");
}

TEST(SharedChicken, ParametersSelectTheState) {
    ExpectRows("shared/chicken",
               {
                   {"nothing set: laying", {}, "lay", "eggs/hen_lay_0"},
                   {"walking", {On("isWalking")}, "walk", "eggs/hen_walk_0"},
                   {"eating while walking", {On("isWalking"), On("eating")}, "eat", "eggs/hen_eat_0"},
                   {"eating while standing", {On("eating")}, "eat", "eggs/hen_eat_0"},
                   {"drinking on a walk", {On("isWalking"), On("idle")}, "idle", "eggs/hen_idle_0"},
                   {"eating wins over idle", {On("idle"), On("eating")}, "eat", "eggs/hen_eat_0"},
               });
}

// Walk, peck, walk, lay, walk; and the drinking pause within a walk, as the games drive her.
TEST(SharedChicken, GoesBackToWhatSheWasDoing) {
    Character c("shared/chicken");
    const std::vector<std::pair<Set, const char*>> steps = {
        {On("isWalking"), "walk"}, {On("eating"), "eat"},  {Off("eating"), "walk"}, {Off("isWalking"), "lay"},
        {On("isWalking"), "walk"}, {On("idle"), "idle"},   {Off("idle"), "walk"},   {On("eating"), "eat"},
        {Off("isWalking"), "eat"}, {Off("eating"), "lay"},
    };
    for (auto& [set, state] : steps) {
        c.Apply({set});
        EXPECT_EQ(c.state(), state) << set.name << "=" << set.value;
        c.app.Step(3);
        EXPECT_EQ(c.state(), state) << "3 frames after " << set.name << "=" << set.value;
    }
}

// The games wait for the length of the eating and the laying state, read right after setting.
TEST(SharedChicken, EatingAndLayingAreCalmOneShotsWithTheirHeadDownInTheMiddle) {
    Character c("shared/chicken");
    c.Apply({On("isWalking"), On("eating")});
    const float eat = c.animator->GetCurrentStateLength();
    EXPECT_FALSE(c.StateNamed("eat").loop);
    EXPECT_GE(eat, 0.5f);
    EXPECT_LE(eat, 2.0f);
    bool beakOnGround = false;
    for (float t = 0; t < eat; t += c.app.dt()) {
        c.app.Step();
        beakOnGround |= c.picture() == "eggs/hen_eat_1";
    }
    EXPECT_TRUE(beakOnGround) << "the peck reaches the ground within the eating time";

    // Laying played at half speed, as a game does that shows the egg after half the length in
    // seconds: by then she has risen with her proud look.
    c.Apply({Off("eating"), Off("isWalking")});
    const float lay = c.animator->GetCurrentStateLength();
    EXPECT_FALSE(c.StateNamed("lay").loop);
    EXPECT_GE(lay, 1.5f);
    EXPECT_LE(lay, 4.0f);
    c.animator->speed = 0.5f;
    bool squatted = false;
    for (float t = 0; t + c.app.dt() / 2 < lay * 0.5f; t += c.app.dt()) {
        c.app.Step();
        squatted |= c.picture() == "eggs/hen_lay_1";
    }
    EXPECT_TRUE(squatted);
    EXPECT_EQ(c.picture(), "eggs/hen_lay_2") << "when the egg appears";
    c.app.StepSeconds(lay * 0.5f - 0.05f);
    EXPECT_EQ(c.picture(), "eggs/hen_lay_2") << "until she walks on";
}

// The games mirror the walking chicken and give the chicks their sizes by the object's scale, and
// move both themselves: no state may touch the scale or the position.
TEST(SharedCharacters, NoStateMovesOrScalesTheObject) {
    for (const char* controller : {"shared/chicken", "shared/chick"}) {
        Character c(controller);
        c.object->localScale = {-0.4f, 0.4f, 1};
        c.object->localPosition = {2, -3, 0};
        for (auto& st : c.animator->controller->states)
            for (auto& track : st.tracks)
                EXPECT_EQ(track.property, engine::AnimationController::Property::Picture)
                    << controller << " " << st.name << " " << track.path;
        c.Apply({On(c.animator->HasParameter("eating") ? "eating" : "flying")});
        c.app.Step(30);
        EXPECT_FLOAT_EQ(c.object->localScale.x, -0.4f) << controller;
        EXPECT_FLOAT_EQ(c.object->localScale.y, 0.4f) << controller;
        EXPECT_FLOAT_EQ(c.object->localPosition.x, 2) << controller;
        EXPECT_FLOAT_EQ(c.object->localPosition.y, -3) << controller;
    }
}

} // namespace
} // namespace barnlark::test
