#include "editor/shell/editor_objects.h"

cEditorObjects::cEditorObjects() {
    m_MapCursor.Reset();
    m_StageDoc.SetTestPlayFlag(&m_bTestPlaying);
}

// The members go in the reverse order of their construction: the sound
// manager and the preview player release their players, the window manager
// empties its lists; nothing is saved.
cEditorObjects::~cEditorObjects() = default;
