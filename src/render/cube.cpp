#include "render/cube.h"

#include "render/button.h"

#include <cmath>
#include <cstddef>

namespace plix {

namespace {

struct FaceGeometry {
    Vec4 normal;     // outward
    Vec4 axis;       // first face direction; the second is normal x axis
    Vec4 gridNormal; // the face grid of faces 2, 3 and 4 runs with the inward normal
};

// Faces 0 ... 5: +z, +x, +y, -z, -x, -y.
constexpr std::array<FaceGeometry, FaceCount> FaceTable{{
    {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}},
    {{1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}},
    {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}},
    {{0, 0, -1, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}},
    {{-1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}},
    {{0, -1, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}},
}};

// The neighbours of a face's four edges (items 0 ... 3) and of its four corners (items 4 ... 7).
struct FaceNeighbours {
    std::array<int, 4> edge;
    std::array<std::array<int, 2>, 4> corner;
};

constexpr std::array<FaceNeighbours, FaceCount> NeighbourTable{{
    {{1, 4, 2, 5}, {{{1, 2}, {1, 5}, {2, 4}, {4, 5}}}},
    {{2, 5, 0, 3}, {{{0, 2}, {0, 5}, {2, 3}, {3, 5}}}},
    {{1, 4, 0, 3}, {{{0, 1}, {0, 4}, {1, 3}, {3, 4}}}},
    {{1, 4, 2, 5}, {{{1, 2}, {1, 5}, {2, 4}, {4, 5}}}},
    {{2, 5, 0, 3}, {{{0, 2}, {0, 5}, {2, 3}, {3, 5}}}},
    {{1, 4, 0, 3}, {{{0, 1}, {0, 4}, {1, 3}, {3, 4}}}},
}};

// Button positions 0 ... 3 of every face.
constexpr std::array<FacePosition, ButtonsPerFace> ButtonPositions{{
    {ButtonOffset, ButtonOffset},
    {ButtonOffset, -ButtonOffset},
    {-ButtonOffset, ButtonOffset},
    {-ButtonOffset, -ButtonOffset},
}};

constexpr float HalfSide = 7.5f;   // the cube's side is 15
constexpr float FlatHalf = 6.5f;   // half the flat part of a face
constexpr float EdgeOffset = 7.0f; // an edge frame's origin lies 7 along both faces' normals
constexpr float CornerCentroid = 41.0f / 6.0f;
constexpr float HalfBevel = 0.70710677f; // half the bevel's width, sqrt(2) / 2

constexpr int EdgeItems = 4;
constexpr int CornerItems = 4;
constexpr int ItemCount = EdgeItems + CornerItems + ButtonsPerFace;

Vec4 normalOf(int face) {
    return FaceTable[static_cast<std::size_t>(face)].normal;
}

// Order of the indices 0 ... N-1, nearest first; an index goes before the first already placed one
// that is farther, so equal distances keep the lower index first.
template <std::size_t N> std::array<int, N> nearestFirst(const std::array<float, N>& distance) {
    std::array<int, N> order{};
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t place = 0;
        while (place < i && !(distance[static_cast<std::size_t>(order[place])] > distance[i])) {
            ++place;
        }
        for (std::size_t j = i; j > place; --j) {
            order[j] = order[j - 1];
        }
        order[place] = static_cast<int>(i);
    }
    return order;
}

float distanceFromEye(const Camera& camera, Vec4 point) {
    return length(point - camera.eye);
}

std::array<int, FaceCount> facesNearestFirst(const Camera& camera) {
    std::array<float, FaceCount> distance{};
    for (int face = 0; face < FaceCount; ++face) {
        distance[static_cast<std::size_t>(face)] =
            distanceFromEye(camera, HalfSide * normalOf(face));
    }
    return nearestFirst(distance);
}

// The signs (+1 or -1 per axis) of the corner shared by three faces.
Vec4 cornerOctant(int face, std::array<int, 2> neighbours) {
    return normalOf(face) + normalOf(neighbours[0]) + normalOf(neighbours[1]);
}

Vec4 edgeAxis(int face, int neighbour) {
    const Vec4 along = cross(normalOf(face), normalOf(neighbour));
    return {std::fabs(along.x), std::fabs(along.y), std::fabs(along.z), 0.0f};
}

void drawEdge(SurfaceContext& surface, const ColourScheme& scheme, int face, int neighbour) {
    const Vec4 normal = normalOf(face) + normalOf(neighbour);
    surface.frame = {normal, EdgeOffset * normal, edgeAxis(face, neighbour)};
    drawStrip(surface, scheme.bevelColour(), {-FlatHalf, -HalfBevel, 0, 0},
              {FlatHalf, -HalfBevel, 0, 0}, {-FlatHalf, HalfBevel, 0, 0});
}

void drawCorner(SurfaceContext& surface, const ColourScheme& scheme, Vec4 octant) {
    const float x = octant.x;
    const float y = octant.y;
    const float z = octant.z;
    drawCornerTriangle(surface, scheme.bevelColour(), {FlatHalf * x, FlatHalf * y, HalfSide * z, 0},
                       {FlatHalf * x, HalfSide * y, FlatHalf * z, 0},
                       {HalfSide * x, FlatHalf * y, FlatHalf * z, 0});
}

void drawButtonInHole(const SceneContext& ctx, SurfaceContext& surface, int face, int position) {
    const int button = face * ButtonsPerFace + position;
    const FacePosition at = buttonPosition(position);
    surface.frame = faceFrame(face);
    if (ctx.heights[static_cast<std::size_t>(button)] != 0.0f) {
        drawHoleWalls(surface, ctx.scheme.holeColour(), at.s1, at.s2);
    }
    drawButton(ctx, surface.projector, surface.frame, at.s1, at.s2, button);
}

std::array<float, ItemCount> itemDistances(const Camera& camera, int face) {
    const FaceNeighbours& neighbours = NeighbourTable[static_cast<std::size_t>(face)];
    const FrameBasis frame(faceFrame(face));
    std::array<float, ItemCount> distance{};
    for (std::size_t i = 0; i < EdgeItems; ++i) {
        const Vec4 edge = EdgeOffset * (normalOf(face) + normalOf(neighbours.edge[i]));
        distance[i] = distanceFromEye(camera, edge);
    }
    for (std::size_t i = 0; i < CornerItems; ++i) {
        const Vec4 centroid = CornerCentroid * cornerOctant(face, neighbours.corner[i]);
        distance[EdgeItems + i] = distanceFromEye(camera, centroid);
    }
    for (int position = 0; position < ButtonsPerFace; ++position) {
        const FacePosition at = buttonPosition(position);
        distance[static_cast<std::size_t>(EdgeItems + CornerItems + position)] =
            distanceFromEye(camera, frame.point(at.s1, at.s2));
    }
    return distance;
}

// One face: its edges, corners and buttons far to near, then the flat face around its holes. An
// edge or corner is drawn only once every face it borders is drawn or hidden, so the face drawn
// last paints it over both.
void drawFace(const SceneContext& ctx, SurfaceContext& surface, int face,
              std::array<bool, FaceCount>& done) {
    done[static_cast<std::size_t>(face)] = true;
    const FaceNeighbours& neighbours = NeighbourTable[static_cast<std::size_t>(face)];
    const auto isDone = [&done](int f) { return done[static_cast<std::size_t>(f)]; };

    const std::array<int, ItemCount> order = nearestFirst(itemDistances(ctx.camera, face));
    for (auto item = order.rbegin(); item != order.rend(); ++item) {
        const int i = *item;
        if (i < EdgeItems) {
            const int neighbour = neighbours.edge[static_cast<std::size_t>(i)];
            if (isDone(neighbour)) {
                drawEdge(surface, ctx.scheme, face, neighbour);
            }
        } else if (i < EdgeItems + CornerItems) {
            const auto pair = neighbours.corner[static_cast<std::size_t>(i - EdgeItems)];
            if (isDone(pair[0]) && isDone(pair[1])) {
                drawCorner(surface, ctx.scheme, cornerOctant(face, pair));
            }
        } else {
            drawButtonInHole(ctx, surface, face, i - EdgeItems - CornerItems);
        }
    }

    surface.frame = faceFrame(face);
    surface.frame.normal = FaceTable[static_cast<std::size_t>(face)].gridNormal;
    drawFaceGrid(surface, ctx.scheme.faceColour(), {-FlatHalf, -FlatHalf, 0, 0},
                 {-FlatHalf, FlatHalf, 0, 0}, {FlatHalf, -FlatHalf, 0, 0});
}

// A face turned toward the eye hides nothing of itself, the cube being convex: a mark drawn on it
// after the whole cube is where it would be had it been drawn with its face.
void drawMark(const SceneContext& ctx, const Projector& projector, int button) {
    if (button < 0 || button >= ButtonCount) {
        return;
    }
    const FaceFrame frame = faceFrame(button / ButtonsPerFace);
    if (dot(frame.normal, ctx.camera.eye - frame.origin) <= 0.0f) {
        return;
    }
    const FacePosition at = buttonPosition(button % ButtonsPerFace);
    drawButtonMark(ctx, projector, frame, at.s1, at.s2);
}

} // namespace

FaceFrame faceFrame(int face) {
    const FaceGeometry& geometry = FaceTable[static_cast<std::size_t>(face)];
    return {geometry.normal, HalfSide * geometry.normal, geometry.axis};
}

FacePosition buttonPosition(int position) {
    return ButtonPositions[static_cast<std::size_t>(position)];
}

std::array<int, 3> faceDrawOrder(const Camera& camera) {
    const std::array<int, FaceCount> order = facesNearestFirst(camera);
    return {order[2], order[1], order[0]};
}

void drawCube(const SceneContext& ctx) {
    const std::array<int, FaceCount> order = facesNearestFirst(ctx.camera);
    // The three farthest faces are hidden: their edges and corners count as drawn.
    std::array<bool, FaceCount> done{};
    for (std::size_t place = 3; place < FaceCount; ++place) {
        done[static_cast<std::size_t>(order[place])] = true;
    }
    if (ctx.tape != nullptr) {
        ctx.tape->rewind(ctx.camera);
    }
    SurfaceContext surface{ctx.canvas,      Projector{ctx.camera, ctx.tape},
                           FaceFrame{},     ctx.scheme.background(),
                           ctx.ui.pickMode, ctx.cellMask};
    for (int place = 2; place >= 0; --place) {
        drawFace(ctx, surface, order[static_cast<std::size_t>(place)], done);
    }
    if (!ctx.ui.pickMode) {
        drawMark(ctx, surface.projector, ctx.ui.highlightButton);
        if (ctx.ui.hintButton != ctx.ui.highlightButton) {
            drawMark(ctx, surface.projector, ctx.ui.hintButton);
        }
    }
}

} // namespace plix
