#pragma once
// Building a dialog's widgets from its control table. Private to the window layer.
#include <map>

#include "lib/ui/dialog_template.h"

class QAbstractSlider;
class QWidget;

// Where a table's controls lie: in a view that grows with them up to the
// room of a window, in a view of the fixed size of a property sheet's page,
// or in the fixed view rectangle of a window with a layout of its own.
enum class eControlsRoom { Window, Page, FixedView };

// Lays out the table's controls in the area, tags each widget with its id
// and records the first widget of every id.
void BuildDialogWidgets(QWidget* area, const cDialogTemplate& table, std::map<int, win::HWND>& items,
                        eControlsRoom room);
void TagWidget(QWidget* widget, int id, std::map<int, win::HWND>& items);
// Scroll bars and sliders report their scroll codes to their dialog.
void ConnectScrollNotifications(QAbstractSlider* slider);
