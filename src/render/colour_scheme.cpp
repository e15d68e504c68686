#include "render/colour_scheme.h"

#include <cstdio>

namespace plix {

void blendScheme(ColourScheme& scheme, int from, int to, float t) {
    if (!isGame(from) || !isGame(to)) {
        std::fprintf(stderr, "plix: no colour scheme for game %d or %d; colours kept\n", from, to);
        return;
    }
    for (int record = 0; record < SchemeRecordCount; ++record) {
        const auto& row = SchemeTable[static_cast<std::size_t>(record)];
        scheme.records[static_cast<std::size_t>(record)] =
            lerp(row[static_cast<std::size_t>(from)], row[static_cast<std::size_t>(to)], t);
    }
}

} // namespace plix
