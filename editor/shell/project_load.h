#pragma once
// The Editor's load of the project at start-up, into the objects of the
// installed editor context: the project files with their fall-back to
// "default\" and to built-in contents, the new-stage template, the palettes,
// the 32 image sheets, the chara-specific bitmaps, and the stage that was
// open when the Editor last ended.
#include <string>

template <class T>
class cSafeVector;
class cEdBmpCharaExc;
class cImage;

extern const char* const kEditorPaletteFile;   // "bmp\plt\Palette.bmp"
extern const char* const kEditorPalette2File;  // "bmp\plt\Palette2.bmp"

// True when the project files, the palettes and the sheets are loaded. False
// after a failure, whose message it has shown: a palette bitmap missing, a
// sheet other than the two backgrounds unreadable, a chara-specific bitmap
// unreadable. Leaves no stage open.
bool LoadProject();

// Copies the newest "default\stg4\Default.stg4_NNN" to "data\stg4\" under
// the same version digits when "data\stg4\" has no Default stage of any
// version; an existing file is never overwritten. Nothing is reported.
void CopyDefaultStageTemplate();

// Two images per entry of the chara-specific bitmap table: image 2i as drawn,
// image 2i + 1 with every cell mirrored (cells of 32 dots, or the giant size
// times 32). Entry 0 and entries without a file name stay empty. On the
// first entry that cannot be read: its message, "%s の読み込みに失敗！", false
// (later entries are not loaded).
bool LoadCharaBitmaps(cSafeVector<cImage>& images, const cSafeVector<cEdBmpCharaExc>& table);

// Reads the remembered stage file into the current stage (on the calling
// thread: no window exists yet) after the trailer check; true and the stage
// open under that path when it was read. A missing file leaves the default
// stage resized to 32 x 32 in silence, a damaged one after its message; with
// an empty path the stage stays as it is. No stage is open then, and the path
// is empty. A remembered path outside the program folder counts as empty
// (one report-log line); one inside is opened in its relative form. The undo
// rings are sized for the stage either way.
bool OpenLastStage(const std::string& remembered);
