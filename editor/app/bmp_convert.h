#pragma once
// The conversion of one 256-colour bitmap file onto the Editor's colour
// layout: each pixel goes to the nearest of colours 16 to 207 of the
// conversion palette (Palette2.bmp), the transparent colour to 0, a chosen
// line colour to another, and the file gets the Editor's colour table.
#include <cstdint>
#include <string>

class cEditConfig;

// The colour number of every pixel whose colour is `colour` (0x00RRGGBB)
// when no rule of the settings takes it: the nearest entry of the palette
// (least squared distance over red, green and blue, the lowest number on
// ties), moved into 16..207 (0 becomes 52, 255 becomes 31, the line
// colours 1..15 and the colours 208..254 become 16).
uint8_t NearestConvertedColour(uint32_t colour, const uint8_t* palette2);

// Converts the input file into the output file (both Windows-form paths;
// they may be the same). The settings are the tool's fields of the editor
// settings; both palettes are 256 entries of blue, green, red, reserved.
// 1 when the output was written; 0 after a failure, whose box was shown
// ("%s のロードに失敗！", "%s は256色ではありません！", "%s のオープンに失敗！").
int ConvertBitmap(const std::string& outputPath, const std::string& inputPath, const cEditConfig& settings,
                  const uint8_t* palette2, const uint8_t* editorPalette);
