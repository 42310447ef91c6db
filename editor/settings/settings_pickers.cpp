/*
 * Paints an Editor palette colour into a picture control and runs the bitmap chooser, handing back
 * a chosen file only as a path relative to the program folder.
 */
#include "editor/settings/settings_pickers.h"

#include "editor/settings/world_map_wnd.h"
#include "lib/paths.h"
#include "lib/ui/file_dialogs.h"

void PaintColourPreview(cCtrlPicture& preview, int index) {
    if (preview.m_Canvas.IsNull()) return;
    preview.m_Canvas.Fill(PaletteColour(index));
    preview.Present();
}

bool ChooseRelativeBitmap(win::HWND owner, const std::string& folder, const std::string& title, std::string& path) {
    std::string chosen;
    if (!OpenFileDialog(owner, chosen, folder, title, "BitmapFile ( *.bmp )|*.bmp|", "bmp", false, nullptr)) return false;
    if (!MakeRelativePath(chosen)) return false;
    // The caller's path changes only on success.
    path = chosen;
    return true;
}
