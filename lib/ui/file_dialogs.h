#pragma once
// The file choosers, the exit question and the wait cursor. Paths come back
// in the system's form: CP932 with backslashes ("\\home\\...\\x.bmp"), ready
// for MakeRelativePath; the choosers go through the seam of lib/ui/ui_seam.h.
#include <string>
#include <vector>

#include "lib/win_types.h"

// filter: pairs of description and pattern separated by NULs, ending with
// two NULs ("Bitmap (*.bmp)\0*.bmp\0\0"), or the same with '|'. With a result
// list: one entry per chosen file, "folder\\name"; file then holds the folder
// of a multiple choice or the path of a single one.
bool OpenFileDialog(win::HWND owner, std::string& file, const std::string& initialFolder, const std::string& title,
                    const std::string& filter, const std::string& defaultExtension, bool multiSelect,
                    std::vector<std::string>* list);
// keepName: file holds the proposed name. A new name is accepted.
bool SaveFileDialog(win::HWND owner, std::string& file, const std::string& initialFolder, const std::string& title,
                    const std::string& filter, const std::string& defaultExtension, bool keepName);
bool ChooseFolder(win::HWND owner, std::string& result, const std::string& startFolder, const std::string& title);
// "終了しますか？\n" with Yes and No; true on Yes.
bool ConfirmExit(win::HWND owner);
void SetWaitCursor();
void SetArrowCursor();

// The chooser filter in Qt's form ("Bitmap (*.bmp);;Text (*.txt)", UTF-8).
std::string QtFilterOf(const std::string& filter);
