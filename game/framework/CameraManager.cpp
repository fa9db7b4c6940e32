#include "framework/CameraManager.h"

#include "engine/Engine.h"

namespace barnlark {

void CameraManager::Describe(engine::FieldSet<CameraManager>& f) {
    f.Field("size", &CameraManager::size);
}

void CameraManager::OnStart() {
    UpdateView();
}

float CameraManager::SizeToHeight() const {
    return size.y * 0.5f;
}

float CameraManager::SizeToWidth() const {
    engine::Vec2 screen = engine().mainCamera().screenSize;
    return screen.x > 0 ? size.x * screen.y / screen.x * 0.5f : SizeToHeight();
}

void CameraManager::UpdateView() {
    engine::Camera& camera = engine().mainCamera();
    if (size.y <= 0 || camera.screenSize.y <= 0) return; // nothing sensible to fit
    float content = size.x / size.y;
    float screen = camera.screenSize.x / camera.screenSize.y;
    // A content area relatively wider than the screen is fitted across, otherwise top to bottom.
    camera.orthographicSize = content > screen ? SizeToWidth() : SizeToHeight();
}

} // namespace barnlark
