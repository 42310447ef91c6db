#pragma once
// The sound effect page (tab 8, wave files) and the music page (tab 9, MIDI
// or Ogg files): the file-name variant of the page pattern, and "再生",
// which plays the current entry's file. A sound effect plays through the
// Editor's preview player and is never stopped by the pages; music plays
// through the sound manager until another "再生" replaces it or the
// database window closes.
#include "editor/database/database_page.h"
#include "model/database_media.h"

class cSoundPage : public cDatabasePage<cEdSound> {
public:
    cSoundPage(cWindow* owner, cWindowManager* manager);

protected:
    // "再生": a file that does not play shows "読み込み失敗！"; the command goes on.
    bool OnPageCommand(int id, int code) override;
};

class cBgmPage : public cDatabasePage<cEdBgm> {
public:
    cBgmPage(cWindow* owner, cWindowManager* manager);

protected:
    // "再生": music that does not play shows "読み込み失敗！" and ends the
    // command (nothing stored, Apply not enabled).
    bool OnPageCommand(int id, int code) override;
};
