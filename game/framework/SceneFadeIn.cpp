/*
 * At the scene's start this takes the dark flag from SceneLoader and shows or hides the cover by
 * it. Only after a dark start does a sequence run, lowering the alpha of the cover's sprite frame
 * by frame and then switching the cover off.
 */
#include "framework/SceneFadeIn.h"

#include "framework/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace barnlark {

void SceneFadeIn::Describe(engine::FieldSet<SceneFadeIn>& f) {
    f.Field("cover", &SceneFadeIn::cover);
    f.Field("fadeTime", &SceneFadeIn::fadeTime);
}

void SceneFadeIn::OnStart() {
    if (!cover) return;
    const bool dark = SceneLoader::Of(engine()).TakeDarkStart();
    cover->SetActive(dark);
    if (dark) StartSequence(FadeIn());
}

engine::Sequence SceneFadeIn::FadeIn() {
    engine::Sprite* sprite = cover->GetComponent<engine::Sprite>();
    float elapsed = 0;
    // The first frame is drawn fully dark, as the frame before the change was.
    if (sprite) sprite->tint.a = 1;
    co_await engine::NextFrame();
    while (elapsed < fadeTime) {
        elapsed += engine().time().delta;
        // With fadeTime 0.6, an elapsed 0.15 gives alpha 0.75; past the end it is exactly 0, never
        // negative.
        if (sprite) sprite->tint.a = elapsed < fadeTime ? 1 - elapsed / fadeTime : 0;
        co_await engine::NextFrame();
    }
    cover->SetActive(false);
}

} // namespace barnlark
