#pragma once
// One icon of a block, chara, item or shot, drawn the same way wherever the
// Editor shows one: the stage map, the palette windows, the data sheets and
// the database pages. The pictures come from the image sheets and the chara
// bitmap images of the installed editor context; a full icon fills a 32 x 32
// cell, a mini icon its top-right 16 x 16 quarter.
//
// Damaged data draws no icon (the mark still follows, as after an unknown
// graphic kind): a sheet or table entry that does not exist, an animation
// set outside the database's table, a large cell of an impossible scale, a
// source cell outside its picture.
#include <cstdint>

class cImage;
class cEdBlock;
class cEdChara;
class cEdItem;

// The classes of objects an icon stands for.
enum eIconObject { kIconBlock = 0, kIconChara = 1, kIconItem = 2 };

// The icon with its top-left corner at (x, y). Graphic kinds: 0 block sheet,
// 1 character sheets, 2 item sheets, 3 shot sheet, 4 chara-specific bitmap.
// Graphic number 0 draws nothing, not even the mark. The chara record (object
// class 1 only) adds its animation set's column offsets and chooses the facing.
void DrawObjectIcon(cImage& canvas, int x, int y, int objectClass, int kind, int number, int column,
                    const cEdChara* chara, int mark, int markNo, int mini);
void DrawBlockIcon(cImage& canvas, int x, int y, const cEdBlock& block, int mini);
void DrawCharaIcon(cImage& canvas, int x, int y, const cEdChara& chara, int mini);
void DrawItemIcon(cImage& canvas, int x, int y, const cEdItem& item, int mini);
void DrawMarkIcon(cImage& canvas, int x, int y, int markNo, int mini);
