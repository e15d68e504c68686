/*
 * Turns scene points into window pixels, directly or by way of a tape that replays the answers of
 * an earlier pass. A pass starts with rewind; project then compares each point with the record at
 * next_, and a mismatch or the end of the records leads to projectAndRecord.
 */
#include "engine/projector.h"

#include <cstring>

namespace plix {

namespace {

// Values compare by their bits.
template <typename T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

std::optional<ProjectedPoint> projectToWindow(const Camera& camera, Vec4 point) {
    const std::optional<Projection> projection = projectPoint(camera, point);
    if (!projection) {
        return std::nullopt;
    }
    return ProjectedPoint{toWindow(camera, *projection), projection->depth};
}

ProjectionTape::ProjectionTape() : records_(Capacity) {}

void ProjectionTape::rewind(const Camera& camera) {
    if (!cameraKnown_ || !sameBits(camera_, camera)) {
        camera_ = camera;
        cameraKnown_ = true;
        recorded_ = 0;
    }
    next_ = 0;
}

std::optional<ProjectedPoint> ProjectionTape::projectAndRecord(Vec4 point) {
    ++computed_;
    const std::optional<ProjectedPoint> projected = projectToWindow(camera_, point);
    // A full tape leaves next_ and recorded_ alone, so its records can still be replayed after the
    // next rewind.
    if (next_ >= Capacity) {
        return projected;
    }
    // The points after this one were asked for after a different one: they are recorded anew.
    Record& record = records_[next_++];
    record.point = point;
    record.visible = projected.has_value();
    record.projected = projected.value_or(ProjectedPoint{});
    // This drops the old tail: a mismatch at place 40 of 100 leaves recorded_ at 41, so place 41
    // is projected again.
    recorded_ = next_;
    return projected;
}

} // namespace plix
