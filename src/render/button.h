#pragma once

#include "engine/projection.h"
#include "render/scene_context.h"

namespace plix {

// Half the side of a button top, and of its hole.
constexpr float ButtonHalfSide = 13.0f / 7.0f;

// The mark of a hinted or highlighted button: two square rings round its hole, in face units from
// the hole's edge. The inner ring laps a little over the top's edge, so nothing of the face shows
// between them; the outer ring lies round it.
constexpr float ButtonMarkOverlap = 0.1f;
constexpr float ButtonMarkInnerWidth = 0.4f;
constexpr float ButtonMarkOuterWidth = 0.3f;

// The identification colour of a cube button.
constexpr Colour buttonIdentificationColour(int button) {
    return static_cast<Colour>(IdentificationBase + button);
}

// The colour of a button top or sign ink: record c mixed toward the background by the fog t of the
// button's place on the face, then by a further fifth of the way per unit it is pushed in.
Vec4 buttonShade(Vec4 record, Vec4 background, float fog, float height);

// Draws button `index` centred at face coordinates (s1, s2) of frame (the face's outward normal,
// its centre as origin and its axis): the top sunk by the button's height, its sign from the
// second game on, or, in pick mode, the top alone in its identification colour. Points are
// projected by projector, which projects through ctx's camera.
void drawButton(const SceneContext& ctx, const Projector& projector, const FaceFrame& frame,
                float s1, float s2, int index);

// Draws the mark of the button centred at face coordinates (s1, s2) of frame. The inner ring is
// in the background colour, the darkest of the scene, against the lit top inside it; the outer
// ring is white where the face round the button is dark (far off, deep in the fog) and dark where
// it is bright, whichever stands out more. Nothing in pick mode: the mark is never pickable.
void drawButtonMark(const SceneContext& ctx, const Projector& projector, const FaceFrame& frame,
                    float s1, float s2);

} // namespace plix
