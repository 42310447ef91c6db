#include "lib/ui/dialog_template.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <map>

#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/dialog_builder.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/qt_text.h"

namespace {

std::map<uint16_t, cDialogTemplate>& Templates() {
    static std::map<uint16_t, cDialogTemplate> templates;
    return templates;
}

void Notify(QWidget* widget, int code) {
    if (cDialog* dialog = DialogOfWidget(widget)) {
        const int id = widget->property(kCtrlIdProperty).toInt();
        dialog->SendCommand(id, code);
    }
}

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
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            auto* focus = static_cast<QFocusEvent*>(event);
            if (focus->reason() != Qt::PopupFocusReason) Notify(static_cast<QWidget*>(watched), kNotifyKillFocus);
        }
        return false;
    }
};

QWidget* MakeWidget(const cCtrlDef& def, QWidget* parent, cFocusWatcher* watcher) {
    const QString label = ToQString(def.label);
    switch (def.kind) {
        case kCtrlButton: {
            auto* button = new QPushButton(label, parent);
            const bool isDefault = def.id == win::IDOK || (def.style & kStyleDefault);
            button->setDefault(isDefault);
            button->setAutoDefault(isDefault);
            QObject::connect(button, &QPushButton::clicked, button, [button] { Notify(button, kNotifyClick); });
            return button;
        }
        case kCtrlEditVal:
        case kCtrlEditStr: {
            QWidget* edit;
            if (def.style & kStyleMultiline) {
                auto* multi = new QPlainTextEdit(parent);
                multi->setLineWrapMode(QPlainTextEdit::NoWrap);
                multi->setTabChangesFocus(true);
                if (def.height > 0)
                    multi->setFixedHeight(multi->fontMetrics().lineSpacing() * def.height + 2 * multi->frameWidth() + 8);
                QObject::connect(multi, &QPlainTextEdit::textChanged, multi, [multi] { Notify(multi, kNotifyChange); });
                multi->setReadOnly(def.style & kStyleReadOnly);
                edit = multi;
            } else {
                auto* line = new QLineEdit(parent);
                QObject::connect(line, &QLineEdit::textChanged, line, [line] { Notify(line, kNotifyChange); });
                line->setReadOnly(def.style & kStyleReadOnly);
                edit = line;
            }
            if (def.width > 0) edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * def.width + 12);
            edit->installEventFilter(watcher);
            return edit;
        }
        case kCtrlPicture: {
            auto* picture = new cPictureWidget(parent);
            picture->setFixedSize(def.width > 0 ? def.width : 32, def.height > 0 ? def.height : 32);
            return picture;
        }
        case kCtrlCheck: {
            auto* check = new QCheckBox(label, parent);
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
            auto* combo = new QComboBox(parent);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo,
                             [combo](int) { Notify(combo, kNotifySelChange); });
            return combo;
        }
        case kCtrlList: {
            auto* list = new QListWidget(parent);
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
            if (def.height > 0) list->setFixedHeight(list->fontMetrics().lineSpacing() * def.height + 8);
            list->installEventFilter(watcher);
            return list;
        }
        case kCtrlSpin:
            return new cSpinWidget(parent);
        case kCtrlSlider:
        case kCtrlScroll: {
            const Qt::Orientation orientation = (def.style & kStyleVertical) ? Qt::Vertical : Qt::Horizontal;
            QAbstractSlider* slider = def.kind == kCtrlSlider ? static_cast<QAbstractSlider*>(new QSlider(orientation, parent))
                                                              : new QScrollBar(orientation, parent);
            slider->setRange(def.min, def.max);
            ConnectScrollNotifications(slider);
            return slider;
        }
        case kCtrlGroupBox:
            return new QGroupBox(label, parent);
        default:
            return new QLabel(label, parent);
    }
}

bool TakesSideLabel(int kind) {
    return kind == kCtrlEditVal || kind == kCtrlEditStr || kind == kCtrlCombo || kind == kCtrlList ||
           kind == kCtrlSlider;
}

// Places the controls of one group in rows: a caption beside edits, combos,
// lists and sliders; "same row" controls and up-down controls beside the previous one.
class cGridPlacer {
public:
    explicit cGridPlacer(QGridLayout* grid) : m_Grid(grid) {}
    void Add(const cCtrlDef& def, QWidget* widget, QWidget* parent) {
        const bool sameRow = (def.style & kStyleSameRow) || def.kind == kCtrlSpin;
        if (sameRow && m_Row > 0) {
            m_Grid->addWidget(widget, m_Row - 1, m_NextColumn++);
            return;
        }
        if (TakesSideLabel(def.kind) && !def.label.empty()) {
            m_Grid->addWidget(new QLabel(ToQString(def.label), parent), m_Row, 0);
            m_Grid->addWidget(widget, m_Row, 1);
        } else {
            m_Grid->addWidget(widget, m_Row, 0, 1, 2);
        }
        m_NextColumn = 2;
        ++m_Row;
    }

private:
    QGridLayout* m_Grid;
    int m_Row = 0;
    int m_NextColumn = 2;
};

}  // namespace

void RegisterDialogTemplate(uint16_t resourceId, const cDialogTemplate& table) { Templates()[resourceId] = table; }

const cDialogTemplate* FindDialogTemplate(uint16_t resourceId) {
    auto it = Templates().find(resourceId);
    return it == Templates().end() ? nullptr : &it->second;
}

void ConnectScrollNotifications(QAbstractSlider* slider) {
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider](int action) {
        if (action == QAbstractSlider::SliderNoAction) return;
        if (cDialog* dialog = DialogOfWidget(slider))
            dialog->RouteScroll(ToHwnd(slider), ScrollCodeOf(action), slider->sliderPosition());
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider] {
        if (cDialog* dialog = DialogOfWidget(slider))
            dialog->RouteScroll(ToHwnd(slider), win::SB_THUMBPOSITION, slider->sliderPosition());
    });
}

void TagWidget(QWidget* widget, int id, std::map<int, win::HWND>& items) {
    widget->setObjectName(QString::number(id));
    widget->setProperty(kCtrlIdProperty, id);
    items.emplace(id, ToHwnd(widget));  // the first widget of an id wins
}

void BuildDialogWidgets(QWidget* area, const cDialogTemplate& table, std::map<int, win::HWND>& items) {
    auto* top = new QVBoxLayout(area);
    auto* watcher = new cFocusWatcher(area);
    auto* mainGrid = new QGridLayout;
    top->addLayout(mainGrid);
    std::map<int, std::pair<QGroupBox*, cGridPlacer>> groups;
    cGridPlacer mainPlacer(mainGrid);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);

    auto groupOf = [&](int group, const std::string& title) -> std::pair<QGroupBox*, cGridPlacer>& {
        auto it = groups.find(group);
        if (it != groups.end()) {
            if (!title.empty()) it->second.first->setTitle(ToQString(title));
            return it->second;
        }
        auto* box = new QGroupBox(ToQString(title), area);
        auto* grid = new QGridLayout(box);
        top->addWidget(box);
        return groups.emplace(group, std::make_pair(box, cGridPlacer(grid))).first->second;
    };

    for (const cCtrlDef& def : table.ctrls) {
        if (def.kind == kCtrlGroupBox) {
            auto& group = groupOf(def.group, def.label);
            if (def.id) TagWidget(group.first, def.id, items);
            continue;
        }
        QWidget* parent = def.group ? static_cast<QWidget*>(groupOf(def.group, std::string()).first) : area;
        QWidget* widget = MakeWidget(def, parent, watcher);
        TagWidget(widget, def.id, items);
        if (def.kind == kCtrlButton && (def.id == win::IDOK || def.id == win::IDCANCEL) && def.group == 0) {
            buttonRow->addWidget(widget);
            continue;
        }
        if (def.group)
            groupOf(def.group, std::string()).second.Add(def, widget, parent);
        else
            mainPlacer.Add(def, widget, area);
    }
    top->addStretch(1);
    top->addLayout(buttonRow);
}
