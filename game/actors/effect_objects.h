#pragma once
// Database effects and pictures shown in play. An effect object plays one
// entry of the Effect table (a strip of equal cells) at a stage position,
// for the effect command or at a hit; a picture object shows one entry of the
// Picture table. The play scene owns both lists and draws them once a frame;
// a draw that answers 1 removes the object.
#include <cstdint>

#include "game/actors/game_object.h"
#include "lib/anim_sequence.h"

class cEdEffect;
struct DDSURFACEDATA;

// The Effect entry of an effect number. A number outside the table is
// reported as a bad index (with the record size of the table's element) and
// entry 0 stands in.
const cEdEffect& EffectEntry(int effect);

class cEffectObject {
public:
    cEffectObject() = default;
    // For the effect command.
    cEffectObject(int effect, double x, double y, int w, int h, int hold);
    // At a hit: centred on the overlap of the two boxes (stage dots), drawn
    // at the attacker's size when the entry allows giant drawing, and
    // jittered by up to 4 dots per size step with two numbers of g_Random.
    cEffectObject(int effect, const sBox& victim, const sBox& attacker, int size);

    // The animation plays the effect's sequence (g_EffectSequences) alone.
    void SetAnimation(int effect);
    // Draws the current cell at the scroll positions of the play scene,
    // advancing unless the play is held (hold 1) and the object does not run
    // while held. 1 when the effect is over (its sequence ended, or the entry
    // has no frames).
    int Draw(DDSURFACEDATA* dest, int hold);

    int16_t m_sEffect = 0;  // entry of the Effect table, from 1
    double m_dX = 0;        // top-left corner in stage dots
    double m_dY = 0;
    int32_t m_nW = 0;  // drawn size
    int32_t m_nH = 0;
    int32_t m_bScaled = 0;  // each cell is stretched from the entry's cell size to w x h
    cAnimSequence m_Anime;
    int32_t m_bHold = 0;  // advances also while the play is held
};

// How long a picture stays.
constexpr int kPictureForFrames = 2;  // for m_nFramesLeft frames; other modes: until removed

class cPictureObject {
public:
    void Init(int picture, double x, double y, int w, int h, int fixedOnScreen, int inFront, int scale,
              int untilMode, int frames, int hold, int hasId, int id);
    // Draws the picture's loaded bitmap (kept by the play scene beside the
    // object). 1 when its time is over.
    int Draw(DDSURFACEDATA* dest, DDSURFACEDATA* surface, int hold);

    int16_t m_sPicture = 0;
    double m_dX = 0;
    double m_dY = 0;
    int32_t m_nW = 0;
    int32_t m_nH = 0;
    int32_t m_bScaled = 0;  // the scale is not 100 %: the whole bitmap is stretched to w x h
    int32_t m_bInFront = 0;
    int32_t m_nUntilMode = 0;
    int32_t m_nFramesLeft = 0;
    int32_t m_bHold = 0;           // frames count down also while the play is held
    int32_t m_bFixedOnScreen = 0;  // stays at its first screen position
    int32_t m_bLatched = 0;        // that position is known
    int32_t m_nLatchedX = 0;
    int32_t m_nLatchedY = 0;
    int32_t m_bHasId = 0;
    int32_t m_nId = 0;
};
