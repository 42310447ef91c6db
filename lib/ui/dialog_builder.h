#pragma once
// Building a dialog's widgets from its control table. Private to the window layer.
#include <map>

#include "lib/ui/dialog_template.h"

class QAbstractSlider;
class QWidget;

// Lays out the table's controls in the area, tags each widget with its id
// and records the first widget of every id.
void BuildDialogWidgets(QWidget* area, const cDialogTemplate& table, std::map<int, win::HWND>& items);
void TagWidget(QWidget* widget, int id, std::map<int, win::HWND>& items);
// Scroll bars and sliders report their scroll codes to their dialog.
void ConnectScrollNotifications(QAbstractSlider* slider);
