#pragma once

#include "engine/projection.h"
#include "render/scene_context.h"

#include <array>

namespace plix {

// Distance of every button centre from its face's centre along both face directions.
constexpr float ButtonOffset = 39.0f / 14.0f;

// The face frame of face 0 ... 5 (+z, +x, +y, -z, -x, -y): outward normal, centre, axis.
FaceFrame faceFrame(int face);

// Face coordinates of the centre of the button at position 0 ... 3 of its face.
struct FacePosition {
    float s1 = 0.0f;
    float s2 = 0.0f;
};
FacePosition buttonPosition(int position);

// The three faces nearest the eye, in drawing order: farthest of the three first.
std::array<int, 3> faceDrawOrder(const Camera& camera);

// Paints the cube, far to near, over whatever the canvas holds: the three nearest faces with their
// edges, corners and buttons, then the marks of the highlighted and the hinted button where their
// faces turn toward the eye. In pick mode every surface is painted in the background colour and
// each visible button top in its identification colour.
void drawCube(const SceneContext& ctx);

} // namespace plix
