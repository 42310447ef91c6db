#include "game/actors/graphic_commands.h"

// Stand-ins until the graphic, effect, picture and sound commands are built:
// each answers 0 and does nothing else.
int DoChangeGraphic(cChara&, const cEdCommand&) { return 0; }
int DoChangeBaseAnimeSet(cChara&, const cEdCommand&) { return 0; }
int DoRunAnime(cChara&, const cEdCommand&) { return 0; }
int DoRunEffect(cChara&, const cEdCommand&) { return 0; }
int DoRunCharaEffect(cChara&, const cEdCommand&) { return 0; }
int DoRunScreenEffect(cChara&, const cEdCommand&) { return 0; }
int DoShowPicture(cChara&, const cEdCommand&) { return 0; }
int DoChangeScreenColor(cChara&, const cEdCommand&) { return 0; }
int DoChangeBackground(cChara&, const cEdCommand&) { return 0; }
int DoPlaySe(cChara&, const cEdCommand&) { return 0; }
int DoPlayBgm(cChara&, const cEdCommand&) { return 0; }
