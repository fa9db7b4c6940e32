/*
 * Pairs component classes with the text names that scene content gives in its "type" entries, as
 * in the "HelpingHand" sample of that component's header. It keeps no state of its own: the
 * entries go into the registry passed in, so it has to run before content that uses these names is
 * loaded. GameManagerBase has no entry, because scenes carry a manager derived from it.
 */
#include "engine/Registry.h"

#include "framework/Balloon.h"
#include "framework/BalloonShow.h"
#include "framework/BalloonSpawner.h"
#include "framework/Button.h"
#include "framework/CameraManager.h"
#include "framework/DragDemo.h"
#include "framework/Droppable.h"
#include "framework/EnterSceneButton.h"
#include "framework/ExitSceneButton.h"
#include "framework/Explosion.h"
#include "framework/GameManagerTemplate.h"
#include "framework/HelpingHand.h"
#include "framework/LoadingScreen.h"
#include "framework/SceneFadeIn.h"
#include "framework/ScreenCorner.h"
#include "framework/MotionHelper.h"
#include "framework/QuitButtonGuard.h"
#include "framework/TapToMove.h"
#include "framework/WindDown.h"

namespace barnlark {

// Makes this folder's component types known to the content loader by their names.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<Button>("Button");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<ExitSceneButton>("ExitSceneButton");
    registry.Register<EnterSceneButton>("EnterSceneButton");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<SceneFadeIn>("SceneFadeIn");
    registry.Register<ScreenCorner>("ScreenCorner");
    registry.Register<GameManagerTemplate>("GameManagerTemplate");
    registry.Register<MotionHelper>("MotionHelper");
    registry.Register<Explosion>("Explosion");
    registry.Register<Balloon>("Balloon");
    registry.Register<BalloonSpawner>("BalloonSpawner");
    registry.Register<BalloonShow>("BalloonShow");
    // No include above is named after DropTarget, nor after PlayClock and TapHand below. They
    // arrive through headers with other names, so an include that seems to match no entry may
    // still be needed.
    registry.Register<DropTarget>("DropTarget");
    registry.Register<Droppable>("Droppable");
    registry.Register<HelpingHand>("HelpingHand");
    registry.Register<DragDemo>("DragDemo");
    registry.Register<QuitButtonGuard>("QuitButtonGuard");
    registry.Register<PlayClock>("PlayClock");
    registry.Register<TapHand>("TapHand");
}

} // namespace barnlark
