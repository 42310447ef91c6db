#pragma once
// The project folder "data\" beside the programs and its factory copy
// "default\". Both programs start by making sure "data\" exists.

// 1 when "data\" exists, or when it was missing, the user agreed to rebuild
// it and "default\" was copied to it whole. 0 when "default\" is missing too,
// when the user answered No, or when the copy failed (the partial "data\" is
// then removed, so the next start asks again). A plain file named "data" is
// not a project folder: 0, and the file is left alone. `refused`, when
// given, tells the user's No apart from a failure.
int CreateDefaultData(bool* refused = nullptr);

// Creates the player's and the project's folders that both programs expect
// (user_data\ with its four folders, data\ with its five, bmp\ with its
// eight, wave\, bgm\), in that order; existing ones are no error.
void CreateProjectFolders();

// Removes what saves killed midway left in the folders the programs save to
// (the program folder, e_data\ and the folders above): temporary files of
// the user's own saves that no running save holds. A save elsewhere (a stage
// saved outside the project) has its leftovers removed by its next save.
void RemoveKilledSaveLeftovers();
