// The main window's commands: menu 128, the toolbar, and the command table
// that the menu, the toolbar and accelerator table 105 share.
#include <QWidget>
#include <algorithm>

#include "editor/app/bmp_conv_dlg.h"
#include "editor/shell/editor_context.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/app/new_stage_dlg.h"
#include "editor/shell/stage_doc.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "lib/ui/image.h"
#include "lib/ui/file_dialogs.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"
#include "model/edit_config.h"
#include "model/stage.h"

namespace {

cStageDoc& Doc() { return EditorContext().StageDoc(); }
cEdStage& Stage() { return EditorContext().Stage(); }

// A value-initialized item, placed in the lists below wherever a separator goes.
const cMenuBarItem kSeparator = {};
// The run flag of a modal tool: the other registered windows are disabled meanwhile.
constexpr int kRunDisablingOthers = 4;

// Menu 128.
std::vector<cMenuBarItem> MainMenu() {
    // Items with id 0 and children are submenus; every other id here has a row in kCommands, which
    // OnCommand searches. Text after a tab is only the shortcut label.
    return {
        {0,
         "ファイル(&F)",
         {{40079, "ステージの新規作成(&N)\tCtrl+N", {}},
          {40074, "ステージを開く(&O)\tCtrl+O", {}},
          {40130, "ステージを閉じる(&C)", {}},
          kSeparator,
          {40077, "コモンパレットの上書き保存＆ステージの上書き保存(&S)\tCtrl+S", {}},
          {40076, "コモンパレットの上書き保存＆ステージの新規保存(&A)", {}},
          {40129, "コモンパレットの上書き保存(&B)", {}},
          kSeparator,
          {40083, "ステージパレットの読み込み(&L)", {}},
          {40084, "ステージパレットの保存(&A)", {}}}},
        {0,
         "編集(&E)",
         {{40052, "元に戻す(&U)\tCtrl+Z", {}},
          {40053, "やり直し(&R)\tCtrl+Y", {}},
          kSeparator,
          {0, "パレット変更(&P)", {{40054, "ブロック(&B)", {}}, {40055, "キャラ(&C)", {}}, {40056, "アイテム(&I)", {}}}},
          {0,
           "配置データのクリア(&C)",
           {{40161, "全ての配置データをクリア(&A)", {}},
            {40057, "全てのブロックをクリア(&B)", {}},
            {40058, "全てのキャラをクリア(&C)", {}},
            {40059, "全てのアイテムをクリア(&I)", {}}}}}},
        {0,
         "表示(&V)",
         {{40148, "コモンパレット(&C)", {}}, {40149, "ステージパレット(&S)", {}}, {40150, "グループ情報(&G)", {}}}},
        {0,
         "設定(&S)",
         {{40013, "ステージの設定(&E)", {}},
          {40085, "ステージオプション(&O)", {}},
          {40086, "エディットオプション", {}},
          {40063, "データベース(&D)", {}},
          {40064, "ワールドマップ(&W)", {}},
          {40122, "システム(&S)", {}},
          {40062, "プロジェクトオプション(&O)", {}}}},
        {0,
         "テストプレイ(&T)",
         {{40060, "テストプレイ(&T)\tF5 or Ctrl+T", {}}, {40131, "ゲーム全体のテストプレイ(&G)\tF7 or Ctrl+G", {}}}},
        {0, "その他(&O)", {{40061, "ビットマップ変換ツール(&B)", {}}}},
    };
}

// The clear commands: the layers they empty and their question.
struct sClear {
    uint16_t id;
    // ClearCommand tests each kLayerMask* bit and hands the same mask to PushUndo, so one undo
    // restores exactly the emptied layers.
    int mask;
    const char* question;
};
// Its ids match the ClearCommand row of kCommands; an id missing here would make that command do
// nothing.
const sClear kClears[] = {
    {40161, kLayerMaskAll, "全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？"},
    {40057, kLayerMaskBlocks, "全てのブロックをクリアしますか？"},
    {40058, kLayerMaskCharas, "全てのキャラをクリアしますか？"},
    {40059, kLayerMaskItems, "全てのアイテムをクリアしますか？"},
};

template <class T>
void ClearLayer(cSafeVector<T>& layer) {
    std::fill(layer.begin(), layer.end(), T());
}

// The windows that other libraries build, opened through the context.
struct sOpener {
    uint16_t id;
    eEditorWindow window;
    bool hideOthers;  // the sheets hide and disable every registered window first
};
// The ids match the two OpenerCommand rows of kCommands; the four sheets hide the other windows,
// while the two option windows open beside them.
const sOpener kOpeners[] = {
    {40013, eEditorWindow::StageSettings, true}, {40063, eEditorWindow::Database, true},
    {40122, eEditorWindow::SystemSettings, true}, {40062, eEditorWindow::ProjectOptions, true},
    {40085, eEditorWindow::StageOptions, false},  {40086, eEditorWindow::EditOptions, false},
};

}  // namespace

const char* const cMainWnd::kPaletteButtonFile = "e_bmp\\ToolBar_Palette.bmp";
const char* const cMainWnd::kTestPlayButtonFile = "e_bmp\\ToolBar_TestPlay.bmp";

// Buttons appear in the order given; the palette buttons 40048 to 40050 and the test-play buttons
// 40081 and 40134 reach their handlers through kCommands.
void cMainWnd::BuildMenuAndToolbar() {
    SetMenuBar(MainMenu());
    AddToolbarButtons({ToolbarButton(kStdFileNew, 40079, "新規作成"), ToolbarButton(kStdFileOpen, 40074, "開く"),
                       ToolbarButton(kStdFileSave, 40077, "上書き保存"), ToolbarSeparator(), ToolbarButton(kStdUndo, 40052, "元に戻す"),
                       ToolbarButton(kStdRedo, 40053, "やり直し"), ToolbarSeparator()});
    AddToolbarButtonsFromFile({ToolbarButton(0, 40048, "ブロックパレット", true), ToolbarButton(1, 40049, "キャラパレット", true),
                               ToolbarButton(2, 40050, "アイテムパレット", true)},
                              kPaletteButtonFile);
    AddToolbarButtonsFromFile({ToolbarSeparator(), ToolbarButton(0, 40081, "テストプレイ"), ToolbarButton(1, 40134, "ゲーム全体のテストプレイ")},
                              kTestPlayButtonFile);
}

// One entry per command: its ids, whether it needs an open stage, its handler.
struct cMainWnd::sCommand {
    // Unused slots stay zero; OnCommand drops ids below 40003 before searching, so a zero slot
    // never matches.
    uint16_t ids[4];
    // Without an open stage, a marked command is swallowed: its row is found, the handler is
    // skipped, and the window still repaints.
    bool needsStage;
    void (cMainWnd::*run)(int id);
};

// The first row holding the id wins, so each id belongs in one row; LayerCommand and OpenerCommand
// need two rows because a row holds four ids.
const cMainWnd::sCommand cMainWnd::kCommands[] = {
    {{40079, 40003}, false, &cMainWnd::NewStageCommand},
    {{40074, 40004}, false, &cMainWnd::OpenStageCommand},
    {{40130}, false, &cMainWnd::CloseStageCommand},
    {{40077, 40005}, true, &cMainWnd::SaveCommand},
    {{40076}, false, &cMainWnd::SaveAsCommand},
    {{40129}, false, &cMainWnd::SavePaletteCommand},
    {{40052, 40011}, false, &cMainWnd::UndoCommand},
    {{40053, 40010}, true, &cMainWnd::RedoCommand},
    {{40054, 40048, 40055, 40049}, true, &cMainWnd::LayerCommand},
    {{40056, 40050}, true, &cMainWnd::LayerCommand},
    {{40161, 40057, 40058, 40059}, false, &cMainWnd::ClearCommand},
    {{40148, 40149, 40150}, true, &cMainWnd::ViewCommand},
    {{40013, 40063, 40122, 40062}, false, &cMainWnd::OpenerCommand},
    {{40085, 40086}, false, &cMainWnd::OpenerCommand},
    {{40064}, false, &cMainWnd::WorldMapCommand},
    {{40083}, false, &cMainWnd::LoadStagePaletteCommand},
    {{40084}, false, &cMainWnd::SaveStagePaletteCommand},
    {{40060, 40006, 40165, 40081}, true, &cMainWnd::TestPlayCommand},
    {{40131, 40133, 40134}, false, &cMainWnd::WholeGameTestPlayCommand},
    {{40061}, false, &cMainWnd::BitmapToolCommand},
};

// Closing is left to the frame; returning false keeps this window from closing on its own.
bool cMainWnd::OnCloseRequest() {
    m_pFrame->RequestMainClose();
    return false;
}

void cMainWnd::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // Escape arrives as IDCANCEL, an id of no command: it leaves the Editor
    // open (the close box comes through OnCloseRequest).
    if (id < 40003 || id > 40165) return;  // ids of no command
    for (const sCommand& command : kCommands) {
        if (std::find(std::begin(command.ids), std::end(command.ids), id) == std::end(command.ids)) continue;
        if (!command.needsStage || Doc().m_bOpen) (this->*command.run)(id);
        break;
    }
    // Every id in the range repaints, including those no row holds and those whose handler was
    // skipped.
    OnPaint();
}

// The undo rings are reallocated for the new stage from the free physical memory, the undo menu
// and buttons are refreshed, and the frame is asked to rebuild. The modified flag is set last: 0
// after a new, opened or closed stage, and 1 after a stage palette load.
void cMainWnd::AfterStageReplaced(int modified) {
    cStageDoc& doc = Doc();
    doc.AllocHistory(Stage(), EditorContext().FreePhysicalMemory());
    UpdateUndoMenu();
    UpdateUndoButtons();
    m_pFrame->PostRebuild(1);
    doc.m_bModified = modified;
}

// Modal, with the other registered windows disabled.
int cMainWnd::RunNewStageDialog() {
    // DoModal's 4 is the same run flag as kRunDisablingOthers; a nonzero result makes
    // NewStageCommand rebuild.
    cNewStageDlg dialog(this, &EditorContext().WindowManager());
    return dialog.DoModal(4);
}

void cMainWnd::NewStageCommand(int) {
    if (RunNewStageDialog()) AfterStageReplaced(0);
}

void cMainWnd::OpenStageCommand(int) {
    if (OpenStage()) AfterStageReplaced(0);
}

// A cancelled or failed save leaves the stage untouched. With no stage open, AskSaveStage does not
// ask and the defaults are simply set again.
void cMainWnd::CloseStageCommand(int) {
    if (!AskSaveStage()) return;
    SetWaitCursor();
    cStageDoc& doc = Doc();
    doc.m_bOpen = 0;
    doc.m_strPath.clear();
    Stage().SetDefault();
    AfterStageReplaced(0);
    SetArrowCursor();
}

// The common palette's save result is not checked, so the stage save goes ahead after a palette
// failure too.
void cMainWnd::SaveCommand(int) {
    SaveCommonPalette();
    SaveStage(1);
    UpdateTitle();
}

void cMainWnd::SaveAsCommand(int) {
    SaveCommonPalette();
    SaveStage(0);
    UpdateTitle();
}

void cMainWnd::SavePaletteCommand(int) { SaveCommonPalette(); }

// Its row needs no stage, so the open check is made here; Redo relies on its row instead.
void cMainWnd::UndoCommand(int id) {
    ErrorLogF("Undo !!! LOWORD(wParam) = %d", id);
    if (!Doc().m_bOpen) return;
    Doc().Undo(Stage());
    UpdateUndoMenu();
    UpdateUndoButtons();
    RedrawToolWindows();
    Doc().m_bModified = 1;
}

void cMainWnd::RedoCommand(int) {
    Doc().Redo(Stage());
    UpdateUndoMenu();
    UpdateUndoButtons();
    RedrawToolWindows();
    Doc().m_bModified = 1;
}

void cMainWnd::LayerCommand(int id) {
    // 40054 and 40048 pick layer 0, 40055 and 40049 pick layer 1, and the rest (40056, 40050) pick
    // layer 2.
    const int layer = id == 40054 || id == 40048 ? 0 : id == 40055 || id == 40049 ? 1 : 2;
    Doc().SelectLayer(layer);
    // The layer's tool windows have just shown: the focus stays here.
    TakeFocus();
}

// No leaves the stage and the history untouched. On Yes the undo step comes first, with the same
// mask: for 40057 only the block layer is saved and then emptied.
void cMainWnd::ClearCommand(int id) {
    for (const sClear& clear : kClears) {
        if (clear.id != id) continue;
        if (ShowMessageBox(m_hWnd, clear.question, "データクリアの確認", win::MB_YESNO) != win::IDYES) return;
        PushUndo(clear.mask);
        cEdStage& stage = Stage();
        if (clear.mask & kLayerMaskBlocks) ClearLayer(stage.m_BlockLayer);
        if (clear.mask & kLayerMaskCharas) ClearLayer(stage.m_CharaLayer);
        if (clear.mask & kLayerMaskItems) ClearLayer(stage.m_ItemLayer);
        Doc().m_bModified = 1;
        return;
    }
}

// flip toggles a placement's show flag and returns its new state. Example: 40149 with layer 2
// current flips 1 + PaletteSlot(kind, 1) for kinds 0 to 2, then shows or hides only PaletteSlot(2,
// 1), by the flag of kind 2.
void cMainWnd::ViewCommand(int id) {
    cEditConfig& config = EditorContext().EditConfig();
    auto flip = [&config](int placement) {
        int32_t& shown = config.m_Placements[static_cast<std::size_t>(placement)].m_bShow;
        shown = shown ? 0 : 1;
        return shown != 0;
    };
    const int layer = Doc().m_nLayer;
    if (id == 40148 || id == 40149) {
        // The flags of one palette of each kind; of them only the current layer's window shows or hides.
        const int stage = id == 40149 ? 1 : 0;
        bool current = false;
        for (int kind = 0; kind < 3; ++kind) {
            const bool shown = flip(1 + PaletteSlot(kind, stage));
            if (kind == layer) current = shown;
        }
        SaveEditConfig();
        CheckMenuItem(static_cast<uint16_t>(id), config.m_Placements[static_cast<std::size_t>(1 + stage)].m_bShow != 0);
        ShowToolWindow(PaletteSlot(layer, stage), current);
        return;
    }
    // The flag and the check always toggle; the group window itself follows them only while layer
    // 1 is current.
    const bool shown = flip(kPlaceCharaGroups);
    SaveEditConfig();
    CheckMenuItem(40150, shown);
    if (layer == 1) ShowToolWindow(kGroupWindowSlot, shown);
}

void cMainWnd::OpenerCommand(int id) {
    cEditorContext& editor = EditorContext();
    for (const sOpener& opener : kOpeners) {
        if (opener.id != id) continue;
        // A window that does not exist yet is not opened, and nothing is hidden for it.
        if (!editor.HasOpener(opener.window)) return;
        if (opener.hideOthers) {
            editor.WindowManager().ShowAll(false);
            editor.WindowManager().EnableAll(false);
        }
        editor.Open(opener.window);
        return;
    }
}

// The frame's flag is set only when Open reports success.
void cMainWnd::WorldMapCommand(int) {
    // The world map window resets its state, replaces an earlier window and
    // opens with the others hidden and disabled; it is then the one in front.
    if (EditorContext().Open(eEditorWindow::WorldMap)) m_pFrame->m_bWorldMapOpen = 1;
}

// The history is rebuilt as for a new stage, but AfterStageReplaced(1) leaves the stage marked
// modified.
void cMainWnd::LoadStagePaletteCommand(int) {
    if (LoadStagePalette()) AfterStageReplaced(1);
}

void cMainWnd::SaveStagePaletteCommand(int) { SaveStagePalette(); }

// This row needs an open stage; the whole-game row below does not.
void cMainWnd::TestPlayCommand(int) { TestPlay(0); }

void cMainWnd::WholeGameTestPlayCommand(int) { TestPlay(1); }

// The tool gets the window manager and both palettes, runs modally with the others disabled, and
// its result is unused.
void cMainWnd::BitmapToolCommand(int) {
    cEditorContext& editor = EditorContext();
    cBmpConvDlg tool(this, &editor.WindowManager(), editor.EditorPalette2(), g_ProgramPalette.entries);
    tool.DoModal(kRunDisablingOthers);
}
