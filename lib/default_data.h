#pragma once
// The project folder "data\" beside the programs and its factory copy
// "default\". Both programs start by making sure "data\" exists.

// 1 when "data\" exists, or when it was missing, the user agreed to rebuild
// it and "default\" was copied to it whole. 0 when "default\" is missing too,
// when the user answered No, or when the copy failed (the partial "data\" is
// then removed, so the next start asks again). A plain file named "data" is
// not a project folder: 0, and the file is left alone.
int CreateDefaultData();
