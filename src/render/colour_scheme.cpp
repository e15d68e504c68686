/*
 * Mixes two columns of the constant scheme table, one per game, into the live scheme, record by
 * record.
 */
#include "render/colour_scheme.h"

namespace plix {

void blendScheme(ColourScheme& scheme, Game from, Game to, float t) {
    for (int record = 0; record < SchemeRecordCount; ++record) {
        const auto& row = SchemeTable[static_cast<std::size_t>(record)];
        scheme.records[static_cast<std::size_t>(record)] =
            lerp(row[index(from)], row[index(to)], t);
    }
}

} // namespace plix
