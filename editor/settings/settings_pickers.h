#pragma once
// What the settings dialogs share for their colour and picture fields: the
// 32 x 32 preview of an Editor palette colour and the choice of a bitmap
// that a record may name.
#include <string>

#include "lib/ui/ctrl.h"
#include "lib/win_types.h"

// Fills the preview picture with the Editor palette's colour of that index
// and shows it; nothing before the picture has its image.
void PaintColourPreview(cCtrlPicture& preview, int index);
// The bitmap chooser opened in the folder: true with the chosen file's path
// relative to the program folder. A file outside the folder cannot be named
// by a record (the Game reads no path that leaves its folder): false, as
// for a cancelled chooser.
bool ChooseRelativeBitmap(win::HWND owner, const std::string& folder, const std::string& title, std::string& path);
