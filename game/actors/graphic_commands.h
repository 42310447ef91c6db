#pragma once
// The shared routines of the graphic, effect, picture and sound commands: the
// flow handlers of kinds 25 to 35 and the item commands of the same names
// call them with the character and the command record. Each answers 0.
class cChara;
class cEdCommand;

int DoChangeGraphic(cChara& chara, const cEdCommand& command);
int DoChangeBaseAnimeSet(cChara& chara, const cEdCommand& command);
int DoRunAnime(cChara& chara, const cEdCommand& command);
int DoRunEffect(cChara& chara, const cEdCommand& command);
int DoRunCharaEffect(cChara& chara, const cEdCommand& command);
int DoRunScreenEffect(cChara& chara, const cEdCommand& command);
int DoShowPicture(cChara& chara, const cEdCommand& command);
int DoChangeScreenColor(cChara& chara, const cEdCommand& command);
int DoChangeBackground(cChara& chara, const cEdCommand& command);
int DoPlaySe(cChara& chara, const cEdCommand& command);
int DoPlayBgm(cChara& chara, const cEdCommand& command);
