/*
 * Turns the toy's drag and drop events into sounds and hints. A hit runs a sequence that resets
 * the toy and starts the hint again; a miss restarts the hint at once.
 */
#include "framework/DragDemo.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "framework/Droppable.h"
#include "framework/HelpingHand.h"

#include "engine/SceneObject.h"

namespace barnlark {

void DragDemo::Describe(engine::FieldSet<DragDemo>& f) {
    f.Field("toy", &DragDemo::toy);
    f.Field("helpingHand", &DragDemo::helpingHand);
    f.Field("resetDelay", &DragDemo::resetDelay);
    f.Uses(kGlobalSounds, kGlobal);
}

void DragDemo::OnCreate() {
    if (!toy) return;
    toy->OnDrag.Subscribe([this](Droppable&) { Toy_OnDrag(); });
    toy->OnDrop.Subscribe([this](Droppable&, int status) { Toy_OnDrop(status); });
}

void DragDemo::OnStart() {
    StartHint();
}

void DragDemo::StartHint() {
    if (!toy || !helpingHand || !toy->dropTarget) return;
    helpingHand->StartTimeOut(toy->gameObject().WorldPosition(), toy->dropTarget->GetDropTargetPosition());
}

// OnDrag comes in every frame with a finger down, held toy or not: any touch stops the hint.
void DragDemo::Toy_OnDrag() {
    if (helpingHand) helpingHand->Abort();
}

void DragDemo::Toy_OnDrop(int status) {
    GlobalAudio* audio = GlobalAudio::Running(engine());
    if (status == 1) {
        if (audio) audio->Play(kGlobal("plop"));
        StartSequence(PutToyBack());
        return;
    }
    // A drop away from every basket (-1) stays silent, yet still resets the hint below.
    if (status == 0 && audio) audio->Play(kGlobal("uhah"));
    if (helpingHand) helpingHand->Reset();
}

engine::Sequence DragDemo::PutToyBack() {
    co_await engine::WaitSeconds(resetDelay);
    // The hit left the toy inactive, so moving it back is not enough: it must be activated too.
    // The hint comes last because it starts from the toy's current position.
    toy->ReturnToInitialPosition();
    toy->Activate(true);
    StartHint();
}

} // namespace barnlark
