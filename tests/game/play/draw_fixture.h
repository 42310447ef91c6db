#pragma once
// The play scene with a started drawing library: the system bitmaps the
// stage drawing reads are painted in memory in plain colours, the three
// fonts are made, and the globals the drawing reads come back afterwards.
//
// Palette numbers (and slots): 1 red, 2 green, 3 blue, 4 white, 5 cyan,
// 6 orange, 7 yellow, 8 magenta, 16 grey (the empty screen), 0 the key.
// - character sheets (4, 5, 22, 23): cell n of graphic row n in colour
//   kRowColours[n] (row 1 green, 2 blue, 3 white);
// - block sheet (2, 3): block graphic 1 (cell at y 32) yellow;
// - marks (43, 44): mark 0 cyan;
// - status window (46) magenta; accessories (49): icons at y 32 in orange,
//   gauge frame (0, 128) white, fill cells (0, 144) green and (0, 160) red;
// - big digits (51): digit d at (32 d, 160), digit 5 blue, the others white;
// - work surfaces 67 and 68.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/loading/game_database.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/shell/scene_manager.h"
#include "game/video/dd_state.h"
#include "platform/video/presenter.h"
#include "tests/game/play/play_fixture.h"
#include "tests/support/test_support.h"

namespace t4test {

enum class DrawPath { Renderer, Surface8, Surface32 };

constexpr int kRed = 1, kGreen = 2, kBlue = 3, kWhite = 4, kCyan = 5, kOrange = 6, kYellow = 7, kMagenta = 8;
constexpr int kGrey = 16;

class DrawTest : public PlayTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the library on a path with the painted bitmaps and the fonts.
    void StartDrawing(DrawPath path);
    // A play scene set up on the stage (SetStage(0, 1)); the bitmaps that
    // the scene before it released are painted again.
    cPlayScene& StartStage(cStageBuilder& stage);
    // The colour of a palette number as 0x00RRGGBB.
    static uint32_t Colour(int pal);
    // A back-buffer pixel as 0x00RRGGBB (from the virtual back buffer
    // while the drawing goes there).
    uint32_t At(int x, int y) {
        DDSURFACEDATA* back = &BackBuffer;
        DDRedirectBackBuffer(&back);
        return RgbAt(back, x, y);
    }
    uint32_t RgbAt(DDSURFACEDATA* sd, int x, int y);
    // A blank surface in a system slot filled with a palette colour.
    void Paint(int slot, int w, int h, int pal);
    void Fill(int slot, int x, int y, int w, int h, int pal);

    DrawPath path = DrawPath::Renderer;
    TempFolder folder;
    ScriptedMessageBox boxes;
    platform::video::cMemoryPresenter presenter;

private:
    void PaintBitmaps();
};

const char* DrawPathName(DrawPath p);

}  // namespace t4test
