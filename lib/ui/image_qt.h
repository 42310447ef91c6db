#pragma once
// The Qt side of cImage, for the window layer's own drawing.
#include <QImage>
#include <string>

#include "lib/ui/image.h"

const QImage& QtImageOf(const cImage& image);
// Reads a bitmap file (a Windows-form path the program built) into a QImage;
// 8-bit files keep their own colours unless programPalette is set.
bool LoadQImageFromBmp(const std::string& file, QImage& out, bool programPalette);
