#include "lib/ui/dialog_template.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <vector>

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

// A push-like check box: a checkable button as wide as its text, whose
// click puts the mark back before it notifies.
QWidget* MakePushLikeCheck(const QString& label, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setCheckable(true);
    button->setAutoDefault(false);
    const QFontMetrics metrics = button->fontMetrics();
    button->setFixedSize(metrics.horizontalAdvance(label) + 8, metrics.height() + 6);
    QObject::connect(button, &QPushButton::clicked, button, [button](bool checked) {
        const QSignalBlocker quiet(button);
        button->setChecked(!checked);
        Notify(button, kNotifyClick);
    });
    return button;
}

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
                if (def.style & kStyleRight) line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                edit = line;
            }
            if (def.width > 0) edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * def.width + 12);
            edit->installEventFilter(watcher);
            return edit;
        }
        case kCtrlPicture: {
            auto* picture = new cPictureWidget(parent);
            picture->setFixedSize(def.width > 0 ? def.width : 32, def.height > 0 ? def.height : 32);
            return picture;
        }
        case kCtrlCheck: {
            if (def.style & kStylePushLike) return MakePushLikeCheck(label, parent);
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
            if (def.width > 0) {
                combo->setMinimumContentsLength(def.width);
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setSizePolicy(QSizePolicy::Fixed, combo->sizePolicy().verticalPolicy());
            } else {
                combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            }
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
        default: {
            auto* text = new QLabel(label, parent);
            if (def.style & kStyleCentre)
                text->setAlignment(Qt::AlignCenter);
            else if (def.style & kStyleRight)
                text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return text;
        }
    }
}

bool TakesSideLabel(int kind) {
    return kind == kCtrlEditVal || kind == kCtrlEditStr || kind == kCtrlCombo || kind == kCtrlList ||
           kind == kCtrlSlider;
}

// A width given in characters holds: such a control keeps its own width at
// the left of its cell instead of taking the column's.
bool HasOwnWidth(const QWidget* widget) {
    return widget->minimumWidth() == widget->maximumWidth() ||
           widget->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
}

// Places controls in rows of one grid: a caption beside edits, combos, lists
// and sliders; further controls of a row beside the row's last one.
class cGridPlacer {
public:
    explicit cGridPlacer(QGridLayout* grid) : m_Grid(grid) {}
    void AddRow(const cCtrlDef& def, QWidget* widget) {
        const Qt::Alignment align = HasOwnWidth(widget) ? kOwnWidth : Qt::Alignment();
        if (TakesSideLabel(def.kind) && !def.label.empty()) {
            m_Grid->addWidget(new QLabel(ToQString(def.label), widget->parentWidget()), m_Row, 0);
            m_Grid->addWidget(widget, m_Row, 1, align);
        } else {
            m_Grid->addWidget(widget, m_Row, 0, 1, 2, align);
        }
        m_NextColumn = 2;
        ++m_Row;
    }
    void AddBeside(QWidget* widget) { m_Grid->addWidget(widget, m_Row - 1, m_NextColumn++, kOwnWidth); }

private:
    static constexpr Qt::Alignment kOwnWidth = Qt::AlignLeft | Qt::AlignVCenter;
    QGridLayout* m_Grid;
    int m_Row = 0;
    int m_NextColumn = 2;
};

// Lays a table out in its own order, top to bottom: each run of ungrouped
// controls between groups gets a grid of its own at its place, a group's
// frame stands where its first control (or its title) comes, and OK and
// Cancel (by their ids, or buttons marked for the row) go to the button row
// at the bottom. A "same row" control, and an
// up-down control, joins the row of the control before it when both are in
// the same group (or both outside any).
class cTableLayout {
public:
    explicit cTableLayout(QWidget* content) : m_Content(content), m_Top(new QVBoxLayout(content)) {
        m_Buttons = new QHBoxLayout;
        m_Buttons->addStretch(1);
    }
    QGroupBox* Group(int group, const std::string& title) {
        auto it = m_Groups.find(group);
        if (it != m_Groups.end()) {
            if (!title.empty()) it->second.box->setTitle(ToQString(title));
            return it->second.box;
        }
        auto* box = new QGroupBox(ToQString(title), m_Content);
        m_Top->addWidget(box);
        m_Loose = nullptr;  // ungrouped controls after the group start a grid below it
        cGroup& added = m_Groups[group];
        added.box = box;
        added.placer = std::make_unique<cGridPlacer>(new QGridLayout(box));
        return box;
    }
    // A control whose widget was made in its group's frame (Group) or in the content.
    void Add(const cCtrlDef& def, QWidget* widget) {
        const bool beside = (def.style & kStyleSameRow) || def.kind == kCtrlSpin;
        if (beside && m_HasLast && m_LastGroup == def.group) {
            if (m_LastInButtons)
                m_Buttons->addWidget(widget);
            else
                m_LastPlacer->AddBeside(widget);
            return;
        }
        m_HasLast = true;
        m_LastGroup = def.group;
        m_LastInButtons = def.group == 0 && def.kind == kCtrlButton &&
                          (def.id == win::IDOK || def.id == win::IDCANCEL || (def.style & kStyleButtonRow));
        if (m_LastInButtons) {
            m_Buttons->addWidget(widget);
            return;
        }
        m_LastPlacer = def.group ? m_Groups[def.group].placer.get() : LooseGrid();
        m_LastPlacer->AddRow(def, widget);
    }
    void Finish() {
        m_Top->addStretch(1);
        m_Top->addLayout(m_Buttons);
    }

private:
    struct cGroup {
        QGroupBox* box = nullptr;
        std::unique_ptr<cGridPlacer> placer;
    };
    cGridPlacer* LooseGrid() {
        if (!m_Loose) {
            auto* grid = new QGridLayout;
            m_Top->addLayout(grid);
            m_LoosePlacers.push_back(std::make_unique<cGridPlacer>(grid));
            m_Loose = m_LoosePlacers.back().get();
        }
        return m_Loose;
    }

    QWidget* m_Content;
    QVBoxLayout* m_Top;
    QHBoxLayout* m_Buttons;
    std::map<int, cGroup> m_Groups;
    std::vector<std::unique_ptr<cGridPlacer>> m_LoosePlacers;
    cGridPlacer* m_Loose = nullptr;  // the grid of the current run of ungrouped controls
    bool m_HasLast = false;
    int m_LastGroup = 0;
    bool m_LastInButtons = false;
    cGridPlacer* m_LastPlacer = nullptr;
};

// A dialog taller than the work area of its screen scrolls.
void PlaceContent(QWidget* area, QWidget* content) {
    auto* outer = new QVBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);
    const QScreen* screen = area->screen();
    const int available = screen ? screen->availableGeometry().height() : 0;
    if (available <= 0 || content->sizeHint().height() <= available) {
        outer->addWidget(content);
        return;
    }
    auto* scroll = new QScrollArea(area);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // As wide as the content, as tall as the work area allows.
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    scroll->setMinimumWidth(content->sizeHint().width() + bar);
    scroll->setMaximumHeight(available * 9 / 10);
    outer->addWidget(scroll);
}

}  // namespace

void RegisterDialogTemplate(uint16_t resourceId, const cDialogTemplate& table) { Templates()[resourceId] = table; }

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
    auto* content = new QWidget(area);
    content->setObjectName(QStringLiteral("controls"));
    auto* watcher = new cFocusWatcher(area);
    cTableLayout layout(content);
    for (const cCtrlDef& def : table.ctrls) {
        if (def.kind == kCtrlGroupBox) {
            QGroupBox* box = layout.Group(def.group, def.label);
            if (def.id) TagWidget(box, def.id, items);
            continue;
        }
        QWidget* parent = def.group ? static_cast<QWidget*>(layout.Group(def.group, std::string())) : content;
        QWidget* widget = MakeWidget(def, parent, watcher);
        TagWidget(widget, def.id, items);
        layout.Add(def, widget);
    }
    layout.Finish();
    PlaceContent(area, content);
}
