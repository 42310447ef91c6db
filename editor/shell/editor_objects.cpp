#include "editor/shell/editor_objects.h"

cEditorObjects::cEditorObjects() { m_MapCursor.Reset(); }

// The members go in the reverse order of their construction: the sound
// manager and the preview player release their players, the window manager
// empties its lists; nothing is saved.
cEditorObjects::~cEditorObjects() = default;
