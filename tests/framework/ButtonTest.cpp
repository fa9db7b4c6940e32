// The touch button: one press per tap whichever way it arrives, the pressed picture and its return.
#include "TestApp.h"

#include "framework/Button.h"

#include "engine/Physics.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace barnlark::test {
namespace {

// Opens the protected parts that a derived button (the keypad, the language entries) would use.
class TestButton : public Button {
public:
    void SetInteractible(bool value) { _interactible = value; }
    // Has to be called before the button is activated, because the rest picture is put on the
    // background at that moment.
    void SetImages(const engine::Picture* rest, const engine::Picture* pressed) {
        _defaultImage = rest;
        _activeImage = pressed;
    }
};

struct ButtonFixture : ::testing::Test {
    TestApp app;
    TestButton* button = nullptr;
    engine::Sprite* background = nullptr;
    const engine::Picture* rest = nullptr;
    const engine::Picture* pressed = nullptr;
    // Counts since the fixture was made; a test that builds more than one button resets it itself.
    int presses = 0;
    Button* lastPressed = nullptr;

    // A 2 x 2 button at (3, 1); with a background child unless told otherwise.
    void Build(bool withBackground = true, bool withImages = true) {
        engine::Scene& scene = app.EmptyScene();
        rest = &app.content->GetPicture("shared/music_button");
        pressed = &app.content->GetPicture("shared/quit_button");
        engine::SceneObject* o = scene.CreateObject("Button");
        // Held inactive while the collider, the background and the pictures are added, so that the
        // button finds them when it wakes. The rest picture is then in place when Build returns,
        // without a frame in between.
        o->SetActive(false);
        o->localPosition = {3, 1, 0};
        o->AddComponent<engine::Sprite>();
        o->AddComponent<engine::BoxCollider>()->size = {2, 2};
        if (withBackground) {
            // The background member is set just in this branch. After a Build without a background
            // it still holds whatever was there before.
            engine::SceneObject* bg = scene.CreateObject("Background", o);
            background = bg->AddComponent<engine::Sprite>();
        }
        button = o->AddComponent<TestButton>();
        if (withImages) button->SetImages(rest, pressed);
        o->SetActive(true);
        button->OnPressed.Subscribe([this](Button& b) {
            ++presses;
            lastPressed = &b;
        });
    }
};

TEST_F(ButtonFixture, RestPictureIsShownWhenCreated) {
    Build();
    EXPECT_EQ(background->picture, rest);
}

TEST_F(ButtonFixture, TapSeenAsTouchAndAsPressRaisesOnceOneFrameLater) {
    Build();
    // Touch and press go into the same frame, as a phone reports one tap. The first Step sees them
    // and the second delivers a single press; the two lifts add none.
    app.TouchBegan(3, 1);
    app.Press(3, 1);
    app.Step();
    EXPECT_EQ(presses, 0) << "the press is delivered after one frame";
    app.Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(lastPressed, button);
    app.TouchEnded(3, 1);
    app.Release(3, 1);
    app.Step(5);
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonFixture, TouchOrPressAloneEachRaiseOnce) {
    Build();
    app.TouchBegan(3.5f, 1.5f);
    app.Step(2);
    // The finger is lifted and two frames pass before the pointer presses, so these are two taps
    // and must count as two.
    app.TouchEnded(3.5f, 1.5f);
    app.Step(2);
    EXPECT_EQ(presses, 1);
    app.Press(2.5f, 0.5f);
    app.Step(2);
    app.Release(2.5f, 0.5f);
    app.Step(2);
    EXPECT_EQ(presses, 2);
}

TEST_F(ButtonFixture, TouchOutsideOrNotInteractibleRaisesNothing) {
    Build();
    // The button covers x from 2 to 4, so 5.5 is clearly beside it.
    app.TouchBegan(5.5f, 1);
    app.Step(3);
    app.TouchEnded(5.5f, 1);
    app.Step();
    EXPECT_EQ(presses, 0);
    // With the flag off, both ways in are closed and the pressed picture is not shown either.
    button->SetInteractible(false);
    app.TouchBegan(3, 1);
    app.Press(3, 1);
    app.Step(3);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(background->picture, rest);
}

TEST_F(ButtonFixture, HeldFingerShowsPressedPictureForOneFrameOnly) {
    Build();
    app.TouchBegan(3, 1);
    app.Step();
    EXPECT_EQ(background->picture, rest);
    // The picture changes together with the delivery, one frame after the touch was seen, and goes
    // back in the next frame although the finger has not moved.
    app.Step();
    EXPECT_EQ(background->picture, pressed) << "shown when the press is delivered";
    app.Step();
    EXPECT_EQ(background->picture, rest) << "the finger is still down but no longer beginning";
}

TEST_F(ButtonFixture, PointerPressKeepsPressedPictureUntilRelease) {
    Build();
    app.Press(3, 1);
    app.Step(5);
    EXPECT_EQ(background->picture, pressed);
    // The release counts even outside the button. If it had to be over the collider, the pressed
    // picture would stay after the pointer slid away.
    app.Release(9, 4); // wherever the pointer is let go
    app.Step();
    EXPECT_EQ(background->picture, rest);
}

TEST_F(ButtonFixture, DeactivateRestoresRestPicture) {
    Build();
    app.Press(3, 1);
    app.Step(2);
    ASSERT_EQ(background->picture, pressed);
    // Called while the pointer is still down; the picture must be back at once, with no frame and
    // no release.
    button->Deactivate();
    EXPECT_EQ(background->picture, rest);
}

TEST_F(ButtonFixture, WithoutBackgroundOrBothPicturesPressesStillArrive) {
    struct Case {
        bool background, images;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        presses = 0;
        // Cleared because Build leaves the pointer alone when there is no background, and the
        // checks below use it to tell the two cases apart.
        background = nullptr;
        Build(c.background, c.images);
        const engine::Picture* before = background ? background->picture : nullptr;
        app.Press(3, 1);
        app.Step(2);
        EXPECT_EQ(presses, 1);
        if (background) {
            EXPECT_EQ(background->picture, before) << "the picture never changes";
        }
        app.Release(3, 1);
        app.Step();
    }
}

TEST_F(ButtonFixture, ButtonHiddenWhileDeliveringCanBePressedAgainLater) {
    Build();
    app.Press(3, 1);
    app.Step();
    // Hiding drops the press that was due in the next frame. The second half of the test makes
    // sure that no half-delivered press is left over to block a later one.
    button->gameObject().SetActive(false); // the owner hides it before the press is delivered
    app.Release(3, 1);
    app.Step(2);
    EXPECT_EQ(presses, 0);
    button->gameObject().SetActive(true);
    app.Press(3, 1);
    app.Step(2);
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace barnlark::test
