#pragma once
// Where the programs keep their single-instance locks and their sockets.
#include <string>

namespace platform {

// A folder of the user's own: the runtime folder when there is one of the
// user's (closed to the writes of others first, as the system makes it);
// else "<TMPDIR or /tmp>/torvex4-<uid>", made 0700
// and taken only while it is a folder, no link, owned by this user and closed
// to everyone else. Another user may have made that name first in the shared
// temporary folder: then "torvex4" in the user's cache folder (XDG_CACHE_HOME
// or ~/.cache) under the same checks. Empty when none can be had.
std::string PrivateRuntimeFolder(const std::string& runtimeFolder);

// True when the folder may hold the user's locks and sockets: a folder (not
// a link) of this user that nobody else may enter; a folder of this user
// open to others is closed first.
bool IsPrivateFolder(const std::string& nativePath);
// True for a folder (not a link) of this user that nobody else may write
// into: whatever appears in it from now on is the user's own.
bool IsClosedFolder(const std::string& nativePath);

}  // namespace platform
