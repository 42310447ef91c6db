#pragma once
// Picture files other than bitmaps (PNG, JPEG, TGA), decoded through
// SDL_image into plain 32-bit rows.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::video {

enum class PictureStatus { Ok, CannotOpen, Unsupported };

struct cPicture {
    int width = 0;
    int height = 0;
    // height rows of width pixels, row 0 the top; bytes blue, green, red, alpha.
    std::vector<uint8_t> bgra;
};

// True for the extensions read here (png, jpg, jpeg, tga), any letter case.
bool IsPictureFileName(const std::string& name);
// A .tga name is read as TGA; any other picture name as the PNG, JPEG or
// bitmap its content is. Every other content is Unsupported.
PictureStatus LoadPictureFile(const std::string& nativePath, cPicture& out);

}  // namespace platform::video
