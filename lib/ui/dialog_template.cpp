/*
 * Keeps the registry of control tables by resource id and builds a table's Qt widgets.
 * BuildDialogWidgets walks the table in order: MakeWidget creates each widget, TagWidget stores
 * its id, and a cTableLayout places it. The controls are then wrapped in a view according to the
 * room, and the layout's button row goes below. Widget signals reach the owning dialog through
 * Notify as a command with the widget's id and a notification code, while sliders and scroll bars
 * send scroll codes through RouteScroll. One focus watcher per built area reports edits and lists
 * losing the focus.
 */
#include "lib/ui/dialog_template.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <map>

#include "lib/ui/controls_view.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/dialog_builder.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/table_layout.h"

namespace {

// A function-local static is constructed on first use, so a table registered during another file's
// static initialisation still finds the map ready.
std::map<uint16_t, cDialogTemplate>& Templates() {
    static std::map<uint16_t, cDialogTemplate> templates;
    return templates;
}

// The id is the one TagWidget stored on the widget. A widget that DialogOfWidget finds no dialog
// for notifies nothing.
void Notify(QWidget* widget, int code) {
    if (cDialog* dialog = DialogOfWidget(widget)) {
        const int id = widget->property(kCtrlIdProperty).toInt();
        dialog->SendCommand(id, code);
    }
}

// SliderMove and any other action not listed become thumb tracking. SliderNoAction never arrives
// here, because the caller returns on it first.
int ScrollCodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return win::SB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub:
            return win::SB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd:
            return win::SB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub:
            return win::SB_PAGEUP;
        case QAbstractSlider::SliderToMinimum:
            return win::SB_TOP;
        case QAbstractSlider::SliderToMaximum:
            return win::SB_BOTTOM;
        default:
            return win::SB_THUMBTRACK;
    }
}

// Edits and lists report losing the focus.
class cFocusWatcher : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the widget still handle its own focus-out. Focus lost because a popup
    // opened is not reported as a kill-focus.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            auto* focus = static_cast<QFocusEvent*>(event);
            if (focus->reason() != Qt::PopupFocusReason) Notify(static_cast<QWidget*>(watched), kNotifyKillFocus);
        }
        return false;
    }
};

// A push-like check box: a checkable button as wide as its text, whose
// click puts the mark back before it notifies.
QWidget* MakePushLikeCheck(const QString& label, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setCheckable(true);
    // Without auto-default, the button does not become the button Enter presses when it takes the
    // focus.
    button->setAutoDefault(false);
    // The text, the style's margin around it and its frame on either side,
    // as the style sizes a button (without the least width it gives a
    // button of words: rows of numbers stand close).
    const QFontMetrics metrics = button->fontMetrics();
    const QStyle* style = button->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    // For example, a label 20 px wide with a margin of 6 and a frame of 2 gives 20 + 6 + 4 = 30
    // px. The height is the font height plus 6.
    button->setFixedSize(metrics.horizontalAdvance(label) + margin + 2 * frame, metrics.height() + 6);
    // Qt has already toggled the mark when clicked arrives. The blocker silences signals while the
    // mark goes back to its state before the click, so the click only notifies and the program
    // decides the mark.
    QObject::connect(button, &QPushButton::clicked, button, [button](bool checked) {
        const QSignalBlocker quiet(button);
        button->setChecked(!checked);
        Notify(button, kNotifyClick);
    });
    return button;
}

// Creates one widget of the def's kind under parent and connects its user signals to Notify with
// the code that kind reports. Any kind not listed becomes static text.
QWidget* MakeWidget(const cCtrlDef& def, QWidget* parent, cFocusWatcher* watcher) {
    const QString label = ToQString(def.label);
    switch (def.kind) {
        case kCtrlButton: {
            auto* button = new QPushButton(label, parent);
            // OK is always the default button, and another button only with kStyleDefault.
            // Auto-default is set on that button alone, so other buttons do not take Enter when
            // they have the focus.
            const bool isDefault = def.id == win::IDOK || (def.style & kStyleDefault);
            button->setDefault(isDefault);
            button->setAutoDefault(isDefault);
            QObject::connect(button, &QPushButton::clicked, button, [button] { Notify(button, kNotifyClick); });
            return button;
        }
        case kCtrlEditVal:
        case kCtrlEditStr: {
            QWidget* edit;
            // A multi-line edit does not wrap its lines, and Tab moves the focus instead of typing
            // a tab.
            if (def.style & kStyleMultiline) {
                auto* multi = new QPlainTextEdit(parent);
                multi->setLineWrapMode(QPlainTextEdit::NoWrap);
                multi->setTabChangesFocus(true);
                if (def.height > 0)
                    multi->setFixedHeight(multi->fontMetrics().lineSpacing() * def.height + 2 * multi->frameWidth() + 8);
                // textChanged, unlike textEdited, also fires when the program sets the text, so
                // program-set text notifies too.
                QObject::connect(multi, &QPlainTextEdit::textChanged, multi, [multi] { Notify(multi, kNotifyChange); });
                multi->setReadOnly(def.style & kStyleReadOnly);
                edit = multi;
            } else {
                auto* line = new QLineEdit(parent);
                QObject::connect(line, &QLineEdit::textChanged, line, [line] { Notify(line, kNotifyChange); });
                line->setReadOnly(def.style & kStyleReadOnly);
                if (def.style & kStyleRight) line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (def.style & kStylePath) line->setProperty(kPathFormProperty, true);
                edit = line;
            }
            // The width counts average characters for both edit forms. For example, 10 characters
            // at 7 px give 70 + 12 = 82 px.
            if (def.width > 0) edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * def.width + 12);
            edit->installEventFilter(watcher);
            return edit;
        }
        case kCtrlPicture: {
            auto* picture = new cPictureWidget(parent);
            // A size of 0 in either direction falls back to 32 px.
            picture->setFixedSize(def.width > 0 ? def.width : 32, def.height > 0 ? def.height : 32);
            return picture;
        }
        case kCtrlCheck: {
            if (def.style & kStylePushLike) return MakePushLikeCheck(label, parent);
            auto* check = new cWrapCheckBox(label, parent);
            check->setTristate(def.style & kStyleTriState);
            QObject::connect(check, &QCheckBox::clicked, check, [check] { Notify(check, kNotifyClick); });
            return check;
        }
        case kCtrlRadio: {
            auto* radio = new QRadioButton(label, parent);
            QObject::connect(radio, &QRadioButton::clicked, radio, [radio] { Notify(radio, kNotifyClick); });
            return radio;
        }
        case kCtrlCombo: {
            // At least as wide as its longest row; a width in characters is
            // the least it keeps.
            auto* combo = new cRowsCombo(parent);
            // Without a width the combo follows its longest row. With a width it keeps at least
            // that many characters and does not stretch horizontally.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            if (def.width > 0) {
                combo->setMinimumContentsLength(def.width);
                combo->setSizePolicy(QSizePolicy::Fixed, combo->sizePolicy().verticalPolicy());
            }
            // activated fires only on the user's choice, not when the program sets the index.
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo,
                             [combo](int) { Notify(combo, kNotifySelChange); });
            return combo;
        }
        case kCtrlList: {
            auto* list = new QListWidget(parent);
            // An extended list reports every change of its selection. A single-choice list reports
            // changes of its current row, which the program's own row changes also fire.
            if (def.style & kStyleExtendedSel) {
                list->setSelectionMode(QAbstractItemView::ExtendedSelection);
                QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                                 [list] { Notify(list, kNotifySelChange); });
            } else {
                QObject::connect(list, &QListWidget::currentRowChanged, list,
                                 [list](int) { Notify(list, kNotifySelChange); });
            }
            QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                             [list](QListWidgetItem*) { Notify(list, kNotifyDblClick); });
            // For example, 5 rows at a line spacing of 16 give 80 + 8 = 88 px.
            if (def.height > 0) list->setFixedHeight(list->fontMetrics().lineSpacing() * def.height + 8);
            list->installEventFilter(watcher);
            return list;
        }
        case kCtrlSpin:
            return new cSpinWidget(parent);
        case kCtrlSlider:
        case kCtrlScroll: {
            const Qt::Orientation orientation = (def.style & kStyleVertical) ? Qt::Vertical : Qt::Horizontal;
            // Both slider kinds take their range from min and max and report through
            // ConnectScrollNotifications.
            QAbstractSlider* slider = def.kind == kCtrlSlider ? static_cast<QAbstractSlider*>(new QSlider(orientation, parent))
                                                              : new QScrollBar(orientation, parent);
            slider->setRange(def.min, def.max);
            ConnectScrollNotifications(slider);
            return slider;
        }
        case kCtrlGroupBox:
            return new QGroupBox(label, parent);
        default: {
            // A text on a row of its own is a note that wraps at its dialog's
            // width; a text beside another control stays on one line.
            QLabel* text = (def.style & kStyleSameRow) ? new QLabel(label, parent) : new cNoteLabel(label, parent);
            if (def.style & kStyleCentre)
                text->setAlignment(Qt::AlignCenter);
            else if (def.style & kStyleRight)
                text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return text;
        }
    }
}

}  // namespace

// The map stores its own copy of the table, so the caller's table need not outlive this call.
void RegisterDialogTemplate(uint16_t resourceId, const cDialogTemplate& table) { Templates()[resourceId] = table; }

// The pointer points into the registry. Registering the same id again replaces the table it points
// at.
const cDialogTemplate* FindDialogTemplate(uint16_t resourceId) {
    auto it = Templates().find(resourceId);
    return it == Templates().end() ? nullptr : &it->second;
}

std::vector<uint16_t> RegisteredDialogTemplateIds() {
    std::vector<uint16_t> ids;
    ids.reserve(Templates().size());
    for (const auto& entry : Templates()) ids.push_back(entry.first);  // the map keeps them in order
    return ids;
}

void ConnectScrollNotifications(QAbstractSlider* slider) {
    // When actionTriggered fires, the slider position already reflects the action but the value
    // does not yet, so sliderPosition is what is sent.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider](int action) {
        if (action == QAbstractSlider::SliderNoAction) return;
        if (cDialog* dialog = DialogOfWidget(slider))
            dialog->RouteScroll(ToHwnd(slider), ScrollCodeOf(action), slider->sliderPosition());
    });
    // Releasing a dragged thumb ends the drag with SB_THUMBPOSITION at the final position.
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider] {
        if (cDialog* dialog = DialogOfWidget(slider))
            dialog->RouteScroll(ToHwnd(slider), win::SB_THUMBPOSITION, slider->sliderPosition());
    });
}

void TagWidget(QWidget* widget, int id, std::map<int, win::HWND>& items) {
    // The object name is the id in decimal, and the property is what Notify reads back.
    widget->setObjectName(QString::number(id));
    widget->setProperty(kCtrlIdProperty, id);
    items.emplace(id, ToHwnd(widget));  // the first widget of an id wins
}

// Controls with a group go into that group's box, which layout.Group returns. A group-box def only
// sets the box's title and tags it when its id is non-zero. Every other control is tagged, even
// with id 0.
void BuildDialogWidgets(QWidget* area, const cDialogTemplate& table, std::map<int, win::HWND>& items,
                        eControlsRoom room) {
    auto* controls = new QWidget(area);
    controls->setObjectName(QStringLiteral("controls"));
    auto* watcher = new cFocusWatcher(area);
    cTableLayout layout(controls);
    for (const cCtrlDef& def : table.ctrls) {
        if (def.kind == kCtrlGroupBox) {
            QGroupBox* box = layout.Group(def.group, def.label);
            if (def.id) TagWidget(box, def.id, items);
            continue;
        }
        QWidget* parent = def.group ? static_cast<QWidget*>(layout.Group(def.group, std::string())) : controls;
        QWidget* widget = MakeWidget(def, parent, watcher);
        TagWidget(widget, def.id, items);
        layout.Add(def, widget);
    }
    // Finish hands back the bottom button row, which goes below the controls' view rather than
    // inside it.
    QHBoxLayout* buttons = layout.Finish();
    auto* outer = new QVBoxLayout(area);
    // FixedView puts the controls straight into the area. A window's view grows with its controls,
    // and a page's view keeps a fixed size.
    if (room == eControlsRoom::FixedView) {
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(controls);
    } else {
        // The controls' own margins stand inside the view, so a view that
        // scrolls reaches the window's edges.
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(new cControlsView(controls, area,
                                           room == eControlsRoom::Window ? cControlsView::eGrowth::WithControls
                                                                         : cControlsView::eGrowth::Fixed));
    }
    // The button row keeps the controls' margins at its sides and below, and
    // their spacing between its buttons.
    const QMargins margins = controls->layout()->contentsMargins();
    // For example, control margins of 11, 11, 11 and 11 give the row 11 at its left, right and
    // bottom and 0 above.
    buttons->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    buttons->setSpacing(controls->layout()->spacing());
    outer->addLayout(buttons);
}
