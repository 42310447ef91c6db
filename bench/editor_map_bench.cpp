// The Editor's stage map: one full redraw after a one-cell scroll, as a
// share of the 16.7 ms frame. The widest view is the main window's largest,
// 640 x 480 dots (21 x 16 cells visited). Every cell of the three layers is
// filled (charas of kind 1 facing right with animation-set offsets and
// marks, items with marks), the sheets are 8-bit with masks at their real
// sizes, the four scroll limits are on, and a Shift rectangle preview of a
// 4 x 4 brush covers the view. The redraw is the composition into the canvas
// and its hand-over to the widget (offscreen). A 512 x 512 stage and a
// 20 x 15 one should cost the same: only the cells in the view are visited.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bench/frame_clock.h"
#include "bench/full_stage.h"
#include "editor/app/editor_catalogue.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/editor_objects.h"
#include "editor/shell/editor_templates.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "lib/menu_cursor.h"
#include "lib/ui/ui_codes.h"
#include "tests/editor/shell/map_sheets.h"

namespace {

constexpr int kBrushSide = 4;

void SetUpBrush(cStageDoc& doc, const cEdStage& stage) {
    doc.m_nBrushW = doc.m_nBrushH = kBrushSide;
    doc.m_Brush.blocks.assign(kBrushSide * kBrushSide, stage.m_BlockLayer[0]);
    doc.m_Brush.charas.assign(kBrushSide * kBrushSide, stage.m_CharaLayer[0]);
    doc.m_Brush.items.assign(kBrushSide * kBrushSide, stage.m_ItemLayer[0]);
}

void BM_MapRedraw(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    state.SetLabel(size == 512 ? "512 x 512 stage" : "20 x 15 stage");
    RegisterShellDialogTemplates();
    RegisterProgramDialogTemplates();  // the main window's table
    cEditorContext editor;
    cEditorContext* previous = InstallEditorContext(&editor);
    {
        cFrameWnd frame;
        t4test::MakeMapSheets(editor.Sheets(), 8);
        cEdAnimeSet set;
        set.m_nFlyShift = 1;
        set.m_nInvincibleShift = 2;
        set.m_nBlockShift = 3;
        editor.Database().m_vAnimeSet.assign(2, set);
        cEdStage& stage = editor.Stage();
        if (size == 512)
            t4bench::FillStage(stage, 512, 512);
        else
            t4bench::FillStage(stage, 20, 15);
        cStageDoc& doc = editor.StageDoc();
        doc.m_bOpen = 1;
        SetUpBrush(doc, stage);

        cMainWnd::SetShiftSource([] { return true; });
        frame.Init();
        frame.OpenMainWnd();
        cMainWnd& main = *EditorMainWnd();
        QWidget* canvas = ToWidget(main.m_Canvas.m_Ctrl.m_hWnd);

        // A rectangle being dragged over the whole view.
        doc.SetTool(kToolRect);
        doc.m_bDragging = 1;
        main.m_Cursor.buttons.left = 1;
        doc.m_RectSize = {20, 15};

        t4bench::cFrameClock clock;
        int step = 1;
        for (auto _ : state) {
            const int maxScroll = std::max(0, stage.m_Width - 20);
            if (main.m_nScrollX + step > maxScroll || main.m_nScrollX + step < 0) step = -step;
            main.m_nScrollX = std::clamp(main.m_nScrollX + step, 0, maxScroll);
            doc.m_RectAnchor = {main.m_nScrollX, main.m_nScrollY};
            *editor.MapCursor().Current() = {main.m_nScrollX + 19, main.m_nScrollY + 14, 19 * 32, 14 * 32};
            clock.Start();
            main.OnPaint();
            if (canvas) canvas->repaint();
            clock.Stop();
        }
        clock.Report(state);
        cMainWnd::SetShiftSource(nullptr);
        frame.Destroy();
    }
    InstallEditorContext(previous);
}
BENCHMARK(BM_MapRedraw)->Arg(512)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
