/*
 * Builds a dialog template holding one picture control for a view's canvas. Once the dialog
 * attaches it, the picture is moved into the dialog's direct child widget named "view", placed at
 * its origin, sized to the dialog's view size and, on request, given mouse tracking.
 */
#include "editor/shell/view_canvas.h"

#include <QWidget>

cDialogTemplate CanvasTemplate(const std::string& title, uint16_t canvasId, int width, int height) {
    cDialogTemplate table;
    table.title = title;
    cCtrlDef canvas;
    canvas.kind = kCtrlPicture;
    canvas.id = canvasId;
    canvas.width = width;
    canvas.height = height;
    table.ctrls.push_back(canvas);
    return table;
}

void AttachViewCanvas(cDialog& dialog, cCtrlEntry<cCtrlPicture>& canvas, bool followPointer) {
    dialog.AttachCtrls(canvas);
    QWidget* host = ToWidget(dialog.m_hWnd);
    QWidget* picture = ToWidget(canvas.m_Ctrl.m_hWnd);
    // Returns without laying anything out when either control has no widget.
    if (!host || !picture) return;
    // Without a direct child named "view", the picture stays under the host but is still placed
    // and sized.
    QWidget* view = host->findChild<QWidget*>(QStringLiteral("view"), Qt::FindDirectChildrenOnly);
    if (view) picture->setParent(view);
    picture->move(0, 0);
    picture->setFixedSize(dialog.m_nViewWidth, dialog.m_nViewHeight);
    picture->show();
    picture->raise();
    if (!followPointer) return;
    // Tracking is set on the view, the host and the picture so that move events reach them with no
    // button held.
    if (view) view->setMouseTracking(true);
    host->setMouseTracking(true);
    picture->setMouseTracking(true);
}

void FitViewCanvas(cDialog& dialog, cCtrlEntry<cCtrlPicture>& canvas) {
    if (QWidget* picture = ToWidget(canvas.m_Ctrl.m_hWnd)) picture->setFixedSize(dialog.m_nViewWidth, dialog.m_nViewHeight);
}
