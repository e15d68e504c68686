#pragma once

#include "engine/camera.h"
#include "engine/projection.h"
#include "engine/vec4.h"
#include "platform/drawing/canvas.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plix {

// A projected scene point as the drawing routines use it: its window pixel and its distance from
// the eye (for the fog).
struct ProjectedPoint {
    Point pixel;
    float depth = 0.0f;
};

// projectPoint and toWindow in one.
std::optional<ProjectedPoint> projectToWindow(const Camera& camera, Vec4 point);

// The projections of one kind of drawing pass, kept in the order the pass asked for them. The
// cube is drawn from scratch for every frame and every hover test, yet while the camera and the
// button heights stay the same each pass asks for the same points in the same order: a pass that
// finds at every place the point recorded there gets the recorded answer back. From the first
// point that differs on (a button moved, so its points and those drawn after it change) the tape
// projects and records anew, and a turned camera forgets every record.
//
// Every record is projectPoint through the camera of the last rewind, so a replayed answer is
// always the one projecting would give: the tape changes how fast a picture is drawn, never what
// it shows. Its records are allocated once, when the tape is made.
class ProjectionTape {
public:
    // More points than a pass of the cube asks for; a longer pass projects the rest unrecorded.
    static constexpr std::size_t Capacity = 2048;

    ProjectionTape();

    // Starts a pass through camera from the first record.
    void rewind(const Camera& camera);
    // The projection of point through the camera of the last rewind; empty when it is not in front
    // of the eye. Replaying is a comparison and a copy, here where the callers can inline it.
    std::optional<ProjectedPoint> project(Vec4 point) {
        if (next_ < recorded_) {
            const Record& record = records_[next_];
            if (samePoint(record.point, point)) {
                ++next_;
                return record.visible ? std::optional(record.projected) : std::nullopt;
            }
        }
        return projectAndRecord(point);
    }

    // How many projections the passes since the tape was made computed rather than replayed.
    std::size_t projectionsComputed() const { return computed_; }

private:
    // Points compare by the bits of the coordinates projection reads: a coordinate that changed in
    // any way, even a zero's sign, counts as changed.
    static bool samePoint(Vec4 a, Vec4 b) {
        return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) &&
               bitsOf(a.z) == bitsOf(b.z);
    }
    // std::bit_cast is missing from the browser build's C++ library; the compilers' builtin that
    // it is made of is not.
    static std::uint32_t bitsOf(float value) { return __builtin_bit_cast(std::uint32_t, value); }
    std::optional<ProjectedPoint> projectAndRecord(Vec4 point);

    struct Record {
        Vec4 point;
        ProjectedPoint projected;
        bool visible = false;
    };

    Camera camera_;
    bool cameraKnown_ = false;
    std::vector<Record> records_;
    std::size_t recorded_ = 0; // records [0, recorded_) hold projections through camera_
    std::size_t next_ = 0;     // the place of the pass's next point
    std::size_t computed_ = 0;
};

// Projects scene points through a camera, replaying a tape's answers when it is given one (the
// tape must have been rewound with the same camera).
class Projector {
public:
    // Not explicit: every routine that takes a projector also takes a plain camera.
    Projector(const Camera& camera, ProjectionTape* tape = nullptr)
        : camera_(&camera), tape_(tape) {}

    std::optional<ProjectedPoint> project(Vec4 point) const {
        return tape_ != nullptr ? tape_->project(point) : projectToWindow(*camera_, point);
    }
    const Camera& camera() const { return *camera_; }

private:
    const Camera* camera_;
    ProjectionTape* tape_;
};

} // namespace plix
