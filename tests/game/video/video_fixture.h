#pragma once
// A started drawing library in a temporary program folder, with frames kept
// in memory, message boxes answered by script, and bitmap files made in code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "platform/video/presenter.h"
#include "tests/support/test_support.h"

namespace t4test {

// An 8-bit bitmap: colour table of 256 entries (0x00RRGGBB), indexes top-down.
std::vector<uint8_t> Bmp8(int w, int h, const std::vector<uint32_t>& table, const std::vector<uint8_t>& indexes);
// A 24-bit bitmap from 0x00RRGGBB pixels, top-down.
std::vector<uint8_t> Bmp24(int w, int h, const std::vector<uint32_t>& rgb);

enum class Path { D3D32, D3D16, DD8, DD16, DD32 };
const char* PathName(Path p);

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the library on a path (windowed unless fullScreen).
    bool Start(Path path, bool fullScreen = false);
    // A pixel of a surface as stored (locked read).
    uint32_t PixelAt(DDSURFACEDATA* sd, int x, int y);
    // The surface's pixel as 0x00RRGGBB whatever its format.
    uint32_t RgbAt(DDSURFACEDATA* sd, int x, int y);

    TempFolder folder;
    ScriptedMessageBox boxes;
    platform::video::cMemoryPresenter presenter;
};

}  // namespace t4test
