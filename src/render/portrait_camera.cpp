#include "render/portrait_camera.h"

#include "engine/projection.h"
#include "platform/drawing/window_size.h"

#include <algorithm>
#include <cmath>

namespace plix {

Camera portraitCamera(int margin) {
    Camera camera;
    camera.centre = {ClientWidth / 2, ClientHeight / 2}; // drawn at window size, then reduced
    resetCamera(camera);
    orbitCamera(camera, 1.0f, 0.0f);
    orbitCamera(camera, 0.0f, -0.45f);
    camera.scale = 1.0f;
    float reach = 0.0f; // the farthest a cube corner lands from the window's centre at scale 1
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 point{corner & 1 ? 7.5f : -7.5f, corner & 2 ? 7.5f : -7.5f,
                         corner & 4 ? 7.5f : -7.5f, 0.0f};
        if (const auto projection = projectPoint(camera, point)) {
            reach = std::max({reach, std::fabs(projection->x), std::fabs(projection->y)});
        }
    }
    camera.scale = static_cast<float>(ClientWidth / 2 - margin) / reach;
    return camera;
}

} // namespace plix
