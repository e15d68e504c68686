#include "engine/projector.h"

#include <cstring>

namespace plix {

namespace {

// Values compare by their bits: a value that changed in any way, even a zero's sign, counts as
// changed.
template <typename T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Projection reads the x, y and z of a point only.
bool samePoint(Vec4 a, Vec4 b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

std::optional<ProjectedPoint> projectThrough(const TKamera& camera, Vec4 point) {
    const std::optional<Projection> projection = projectPoint(camera, point);
    if (!projection) {
        return std::nullopt;
    }
    return ProjectedPoint{toWindow(*projection), projection->depth};
}

} // namespace

ProjectionTape::ProjectionTape() : records_(Capacity) {}

void ProjectionTape::rewind(const TKamera& camera) {
    if (!cameraKnown_ || !sameBits(camera_, camera)) {
        camera_ = camera;
        cameraKnown_ = true;
        recorded_ = 0;
    }
    next_ = 0;
}

std::optional<ProjectedPoint> ProjectionTape::project(Vec4 point) {
    if (next_ >= Capacity) {
        ++computed_;
        return projectThrough(camera_, point);
    }
    Record& record = records_[next_++];
    if (next_ <= recorded_ && samePoint(record.point, point)) {
        return record.visible ? std::optional(record.projected) : std::nullopt;
    }
    // The points after this one were asked for after a different one: they are recorded anew.
    const std::optional<ProjectedPoint> projected = projectThrough(camera_, point);
    ++computed_;
    record.point = point;
    record.visible = projected.has_value();
    record.projected = projected.value_or(ProjectedPoint{});
    recorded_ = next_;
    return projected;
}

std::optional<ProjectedPoint> Projector::project(Vec4 point) const {
    return tape_ != nullptr ? tape_->project(point) : projectThrough(*camera_, point);
}

} // namespace plix
