// The Editor's catalogue of dialogs: after the start-up registration every
// dialog class of the Editor's libraries finds its table under its resource
// id, and every registered table builds a window with controls. A dialog
// added without registering its table fails here (and the end-to-end sweep
// then asks for its row).
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/app/editor_catalogue.h"
#include "editor/database/anime_pages.h"
#include "editor/database/bitmap_pages.h"
#include "editor/database/block_data_sheet.h"
#include "editor/database/chara_data_sheet.h"
#include "editor/database/database_pages.h"
#include "editor/database/item_data_sheet.h"
#include "editor/database/sword_page.h"
#include "editor/flow/command_select.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/flow_page.h"
#include "editor/flow/key_condition_dlg.h"
#include "editor/settings/event_palette.h"
#include "editor/settings/map_chip_palette.h"
#include "editor/settings/prj_option_sheet.h"
#include "editor/settings/stage_adv_pages.h"
#include "editor/settings/stage_back_dlg.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/settings/stage_option_dlg.h"
#include "editor/settings/system_pages.h"
#include "editor/settings/world_event_dlg.h"
#include "editor/settings/world_map_setting_dlg.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/app/bmp_conv_dlg.h"
#include "editor/shell/common_dialogs.h"
#include "editor/app/data_move_dlg.h"
#include "editor/shell/graphic_picker.h"
#include "editor/app/group_wnd.h"
#include "editor/app/new_stage_dlg.h"
#include "editor/app/palette_wnd.h"
#include "lib/ui/dialog.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/database.h"
#include "tests/lib/ui/ui_test_support.h"

namespace {

// The ids of the dialog classes, and those the selection dialogs and the
// database window open by their own tables of kinds and tabs.
std::vector<uint16_t> EditorDialogIds() {
    // The fixed ids of the dialog classes. The loops below then append the ids that the command
    // slots, the condition kinds and the database tabs name in their tables.
    std::vector<uint16_t> ids = {
        // shell
        cValueInputDlg::kResourceId, cStringInputDlg::kResourceId, cWaitBox::kResourceId, cNewStageDlg::kResourceId,
        cDataMoveDlg::kResourceId, cGroupWnd::kResourceId, cGraphicPickDlg::kResourceId, cPaletteWnd::kResourceId,
        cBmpConvDlg::kResourceId,
        // flow
        kCharaCommandSelectId, kItemCommandSelectId, kConditionSelectId, cFlowPage::kDialogId,
        cKeyConditionDlg::kDialogId,
        // database
        cCharaDataPage1::kDialogId, cCharaDataPage2::kDialogId, cCharaDataPage3::kDialogId,
        cItemDataPage1::kDialogId, cItemDataPage2::kDialogId, cBlockDataPage::kDialogId,
        cEffectFrameDlg::kResourceId, cSwordPosDlg::kResourceId, cAnimePatternDlg::kResourceId,
        // settings
        cWorldMapWnd::kResourceId, cMapChipPaletteWnd::kResourceId, cEventPaletteWnd::kResourceId,
        cWorldEventDlg::kResourceId, cWorldMapSettingDlg::kResourceId, cStageBasicPage::kResourceId,
        cStageBackDlg::kResourceId, cStageAdvPage::kResourceId, cStageAdv2Page::kResourceId,
        cStageOptionDlg::kResourceId, cEditOptionDlg::kResourceId, cSystemPage1::kDialogId,
        cSystemPage2::kDialogId, cSystemPage3::kDialogId, cSystemPage4::kDialogId, cSystemPage5::kDialogId,
        cSystemPage6::kDialogId, cPrjGeneralPage::kDialogId, cInheritDefaultPage::kDialogId,
    };
    // Slot 0 is skipped, and a slot whose dialogId is 0 opens no dialog, so it adds nothing.
    for (int set : {kCommandSetChara, kCommandSetItem}) {
        const cCommandSlot* slots = CommandSlots(set);
        for (int slot = 1; slot < kCommandSlotCount; ++slot)
            if (slots[slot].dialogId) ids.push_back(slots[slot].dialogId);
    }
    // Kinds are taken from 1, so kind 0 adds no id.
    for (int kind = 1; kind < kConditionKindCount; ++kind) ids.push_back(ConditionKindDialog(kind));
    // Every database table from 0 contributes the dialog id of its page spec.
    for (int tab = 0; tab < kDbTableCount; ++tab) ids.push_back(DbPageSpec(static_cast<eDbTable>(tab)).dialogId);
    // An id may appear more than once. Each occurrence is checked on its own, so repeats do no
    // harm.
    return ids;
}

}  // namespace

// binary_search gives a meaningful answer only if RegisteredDialogTemplateIds returns its ids in
// ascending order.
TEST(DialogCatalogueTest, EveryEditorDialogFindsItsTableUnderItsId) {
    const std::vector<uint16_t> registered = RegisteredDialogTemplateIds();
    for (uint16_t id : EditorDialogIds()) {
        EXPECT_TRUE(std::binary_search(registered.begin(), registered.end(), id)) << id;
        const cDialogTemplate* table = FindDialogTemplate(id);
        // ASSERT ends the test at the first missing table, before table is dereferenced on the
        // next line.
        ASSERT_NE(table, nullptr) << id;
        EXPECT_FALSE(table->ctrls.empty()) << id;
    }
}

using DialogCatalogueUiTest = uitest::UiTest;

// Every registered table is built as a plain cDialog and created, and the resulting widget must
// have at least one child widget.
TEST_F(DialogCatalogueUiTest, EveryRegisteredTableBuildsAWindowWithControls) {
    for (uint16_t id : RegisteredDialogTemplateIds()) {
        cDialog dialog(id, nullptr, 0, &manager);
        dialog.Create(0, false);
        QWidget* host = ToWidget(dialog.m_hWnd);
        ASSERT_NE(host, nullptr) << id;
        EXPECT_FALSE(host->findChildren<QWidget*>().isEmpty()) << id;
        // Destroying each dialog before the next keeps windows from piling up over the loop.
        dialog.Destroy();
    }
}
