/*
 * Looks pictures up by name in a map that is filled on first request. Failed reads are stored as
 * well, as empty entries, so a later find returns null without going to the loader or the report
 * again.
 */
#include "platform/image_files/picture.h"

#include <ostream>

namespace plix {

PictureFiles::PictureFiles(PictureLoader* loader, std::ostream& report)
    : loader_(loader), report_(report) {}

const Picture* PictureFiles::find(std::string_view name) {
    auto entry = read_.find(name);
    if (entry == read_.end()) {
        std::string error;
        entry = read_.emplace(std::string(name), read(name, error)).first;
        if (!entry->second) {
            report_ << "plix: no picture " << name << ": " << error << '\n';
        }
    }
    return entry->second ? &*entry->second : nullptr;
}

std::optional<Picture> PictureFiles::read(std::string_view name, std::string& error) {
    if (loader_ == nullptr) {
        error = "no picture reader";
        return std::nullopt;
    }
    auto picture = loader_->load(name, error);
    // Picture::at does no bounds check, so the pixel count must match the sides: 2 x 2 with 3
    // pixels is refused.
    if (picture && (picture->width < 1 || picture->height < 1 ||
                    picture->pixels.size() != static_cast<std::size_t>(picture->width) *
                                                  static_cast<std::size_t>(picture->height))) {
        error = "the file holds no pixels";
        return std::nullopt;
    }
    if (!picture && error.empty()) {
        error = "cannot read it";
    }
    return picture;
}

} // namespace plix
