/*
 * Draws the icon of a block, chara, item, shot or mark by working out a source cell in the
 * context's image sheets or chara bitmaps and copying it transparently. The three record helpers
 * unpack a record's graphic fields into DrawObjectIcon. That function picks the source by graphic
 * kind, then draws the mark over the result. Every copy goes through CopyCell, which draws nothing
 * when the rectangle leaves its picture.
 */
#include "editor/shell/object_icons.h"

#include "editor/shell/editor_context.h"
#include "editor/shell/image_sheets.h"
#include "lib/ui/image.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/database.h"
#include "model/item.h"

namespace {

constexpr int kCell = 32;
constexpr int kMini = 16;
// Number n sits at column n / 15 and row n % 15. For example, 47 gives column 3, row 2, so the
// source is (96, 64).
constexpr int kRowsPerSheetColumn = 15;   // graphic numbers run down the columns of a sheet
// Shot cells are 16 dots tall, so 30 of them fit in a 480-dot column.
constexpr int kShotRowsPerColumn = 30;
constexpr int kCharaSheetColumns = 20;    // 640 dots: columns from 20 on name the mirrored sheet
constexpr int kCharaBitmapColumns = 16;   // cells in a row of a chara-specific bitmap
constexpr int kMaxLargeCellScale = 16;

// A transparent copy of a source rectangle, shrunk when the sizes differ.
// Nothing is drawn from a picture that is missing or from a rectangle that
// leaves it: such a cell exists only in damaged data.
bool CopyCell(cImage& canvas, int x, int y, int width, int height, const cImage& source, int sx, int sy,
              int sourceWidth, int sourceHeight) {
    // A negative origin or a far edge past the width or height rejects the copy.
    if (source.IsNull() || sx < 0 || sy < 0 || sx + sourceWidth > source.Width() || sy + sourceHeight > source.Height())
        return false;
    // Equal sizes copy 1:1; otherwise the cell is stretched, for example 32 to 16 for a mini icon.
    if (width == sourceWidth && height == sourceHeight)
        canvas.Blt(x, y, width, height, source, sx, sy, 0);
    else
        canvas.StretchBlt(x, y, width, height, source, sx, sy, sourceWidth, sourceHeight, 0);
    return true;
}

// A cell of 32 dots a side (size dots for large cells) as a full icon at
// (x, y) or a mini icon in the top-right quarter.
void CopyIconCell(cImage& canvas, int x, int y, const cImage& source, int sx, int sy, int size, int mini) {
    // A mini icon moves 16 dots right into the top-right quarter and shrinks the whole source cell
    // to 16 x 16.
    if (mini)
        CopyCell(canvas, x + kMini, y, kMini, kMini, source, sx, sy, size, size);
    else
        CopyCell(canvas, x, y, kCell, kCell, source, sx, sy, size, size);
}

// The columns a chara's animation set adds for its flying, invincible and
// blocking states; false when the set is outside the database's table.
bool AnimationOffset(const cEdChara& chara, int& column) {
    // The set index is checked before it is used.
    const cSafeVector<cEdAnimeSet>& sets = EditorContext().Database().m_vAnimeSet;
    if (!sets.InRange(chara.m_AnimeSet)) return false;
    const cEdAnimeSet& set = sets[static_cast<std::size_t>(chara.m_AnimeSet)];
    // The shifts add up. Column 2 of a flying, blocking chara with shifts 4 and 1 becomes 7.
    if (chara.m_Flight) column += set.m_nFlyShift;
    if (chara.m_Invincible) column += set.m_nInvincibleShift;
    if (chara.m_BlockFlag) column += set.m_nBlockShift;
    return true;
}

void DrawCharaSheetIcon(cImage& canvas, int x, int y, int number, int column, const cEdChara* chara, int mini) {
    if (number < 0) return;
    // Number 37 gives sheet index 2 (Character3) and row 7.
    const int sheet = number / kRowsPerSheetColumn;  // sheet 1..8 of the graphic number, from 0 here
    // Numbers from 120 upward name no sheet.
    if (sheet >= kCharaSheetFiles) return;
    bool mirrored = false;
    // With a record, its facing picks the mirrored slot and the column is used as is. Without one,
    // column 23 means the mirrored sheet at column 3.
    if (chara) {
        if (!AnimationOffset(*chara, column)) return;
        mirrored = chara->m_FacesRight != 0;
    } else if (column >= kCharaSheetColumns) {
        mirrored = true;
        column -= kCharaSheetColumns;
    }
    const cImage& source = EditorContext().Sheets().images[CharaSheet(sheet, mirrored)];
    CopyIconCell(canvas, x, y, source, kCell * column, kCell * (number % kRowsPerSheetColumn), kCell, mini);
}

void DrawCharaBitmapIcon(cImage& canvas, int x, int y, int number, int column, const cEdChara* chara, int mini) {
    cEditorContext& editor = EditorContext();
    const cSafeVector<cEdBmpCharaExc>& table = editor.Database().m_vBmpCharaExc;
    if (!table.InRange(number)) return;
    // Bitmaps are stored in pairs: 2n as drawn, 2n + 1 mirrored.
    int image = 2 * number;
    if (chara) {
        if (!AnimationOffset(*chara, column)) return;
        image += chara->m_FacesRight != 0 ? 1 : 0;
    }
    const cSafeVector<cImage>& images = editor.CharaBitmaps();
    // A negative column is rejected here. The sheet path leaves that case to CopyCell.
    if (!images.InRange(image) || column < 0) return;
    const cEdBmpCharaExc& entry = table[static_cast<std::size_t>(number)];
    int scale = 1;
    if (entry.m_bGiant) {
        scale = entry.m_nGiantScale;
        if (scale < 1 || scale > kMaxLargeCellScale) return;
    }
    // Scale 2 gives 8 cells per row of 64 dots, so column 10 reads from (128, 64). The cap of 16
    // keeps perRow at 1 or more.
    const int perRow = kCharaBitmapColumns / scale;
    const int size = kCell * scale;
    CopyIconCell(canvas, x, y, images[static_cast<std::size_t>(image)], (column % perRow) * size,
                 (column / perRow) * size, size, mini);
}

}  // namespace

void DrawObjectIcon(cImage& canvas, int x, int y, int objectClass, int kind, int number, int column,
                    const cEdChara* chara, int mark, int markNo, int mini) {
    // Returns before the mark as well.
    if (number == 0) return;
    const cImage* sheets = EditorContext().Sheets().images;
    // Only charas get animation offsets and facing.
    if (objectClass != kIconChara) chara = nullptr;
    switch (kind) {
        case 0:
            // A negative block number skips the cell but still reaches the mark.
            if (number > 0)
                CopyIconCell(canvas, x, y, sheets[kSheetBlocks], kCell * (number / kRowsPerSheetColumn),
                             kCell * (number % kRowsPerSheetColumn), kCell, mini);
            break;
        case 1:
            DrawCharaSheetIcon(canvas, x, y, number, column, chara, mini);
            break;
        case 2:
            if (number < 0) break;
            // The mini sheet has 16-dot rows. The full item sheet uses every second 32-dot column,
            // so number 16 reads full (64, 32) and mini (32, 16).
            if (mini)
                CopyCell(canvas, x + kMini, y, kMini, kMini, sheets[kSheetItemsMini],
                         kCell * (number / kRowsPerSheetColumn), kMini * (number % kRowsPerSheetColumn), kMini, kMini);
            else
                CopyCell(canvas, x, y, kCell, kCell, sheets[kSheetItems], 2 * kCell * (number / kRowsPerSheetColumn),
                         kCell * (number % kRowsPerSheetColumn), kCell, kCell);
            break;
        case 3: {
            if (number < 0) break;
            // Number 31 reads (32, 16). The full icon centres 16 dots at (8, 8); the mini shrinks
            // it to 8 dots inside the top-right quarter.
            const int sx = kCell * (number / kShotRowsPerColumn), sy = kMini * (number % kShotRowsPerColumn);
            if (mini)
                CopyCell(canvas, x + 20, y + 4, 8, 8, sheets[kSheetShots], sx, sy, kMini, kMini);
            else
                CopyCell(canvas, x + 8, y + 8, kMini, kMini, sheets[kSheetShots], sx, sy, kMini, kMini);
            break;
        }
        case 4:
            DrawCharaBitmapIcon(canvas, x, y, number, column, chara, mini);
            break;
        default:
            break;
    }
    // The mark follows every kind, including unknown kinds and skipped cells.
    if (mark) DrawMarkIcon(canvas, x, y, markNo, mini);
}

void DrawBlockIcon(cImage& canvas, int x, int y, const cEdBlock& block, int mini) {
    // A block's frame count serves as the column.
    DrawObjectIcon(canvas, x, y, kIconBlock, block.m_GraphicSource, block.m_GraphicNo, block.m_Frames, nullptr,
                   block.m_MarkDisplay, block.m_MarkNo, mini);
}

void DrawCharaIcon(cImage& canvas, int x, int y, const cEdChara& chara, int mini) {
    // A chara passes its graphic shift as the column and itself as the record.
    DrawObjectIcon(canvas, x, y, kIconChara, chara.m_GraphicSource, chara.m_GraphicNo, chara.m_GraphicShift, &chara,
                   chara.m_MarkDisplay, chara.m_MarkNo, mini);
}

void DrawItemIcon(cImage& canvas, int x, int y, const cEdItem& item, int mini) {
    DrawObjectIcon(canvas, x, y, kIconItem, item.m_GraphicSource, item.m_GraphicNo, item.m_Frames, nullptr,
                   item.m_MarkDisplay, item.m_MarkNo, mini);
}

void DrawMarkIcon(cImage& canvas, int x, int y, int markNo, int mini) {
    // Marks use the block sheet's layout of 15 rows per column.
    if (markNo < 0) return;
    const cImage& marks = EditorContext().Sheets().images[kSheetMarks];
    CopyIconCell(canvas, x, y, marks, kCell * (markNo / kRowsPerSheetColumn), kCell * (markNo % kRowsPerSheetColumn),
                 kCell, mini);
}
