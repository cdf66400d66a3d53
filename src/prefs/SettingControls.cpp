/*
 * Builds check boxes and radio buttons bound to text settings: a user change writes the setting at
 * once, and each control adds a refresher that redraws it from settings_. refresh runs every
 * refresher with refreshing_ set, so redrawing writes nothing back; undo runs the undoers and then
 * refresh. Controls given a hint show it on the status line when the mouse enters them.
 */
#include "SettingControls.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace cl {

SettingControls::SettingControls(Settings& settings, QLabel* statusLine, QObject* parent)
    : QObject(parent), settings_(settings), statusLine_(statusLine) {
}

QCheckBox* SettingControls::check(QLayout* layout, const QString& caption, const QString& hint,
                                  TextSetting setting, std::function<void(bool)> changed) {
    auto* box = new QCheckBox(caption, layout->parentWidget());
    box->setObjectName(caption);
    this->hint(box, hint);
    layout->addWidget(box);
    remember(setting);
    connect(box, &QCheckBox::toggled, this, [this, setting, changed](bool on) {
        if (refreshing_) return;
        // The stored value is the yesNo text, and the refresher ticks only on kYes, so any other
        // stored value shows unticked.
        settings_.*setting = yesNo(on);
        if (changed) changed(on);
    });
    refreshers_.push_back([this, box, setting] { box->setChecked(settings_.*setting == kYes); });
    return box;
}

std::vector<QRadioButton*> SettingControls::radios(QLayout* layout, const std::vector<RadioChoice>& choices,
                                                   TextSetting setting, std::function<void()> changed) {
    auto* group = new QButtonGroup(layout->parentWidget());
    remember(setting);
    std::vector<QRadioButton*> buttons;
    for (const RadioChoice& choice : choices) {
        auto* button = new QRadioButton(choice.caption, layout->parentWidget());
        button->setObjectName(choice.caption);
        hint(button, choice.hint);
        group->addButton(button);
        layout->addWidget(button);
        buttons.push_back(button);
        // Copied, so each button's lambda keeps the value of its own choice.
        const std::string value = choice.value;
        connect(button, &QRadioButton::toggled, this, [this, setting, value, changed](bool on) {
            // Only the button that turns on writes, so one click in the group writes once, not
            // twice.
            if (!on || refreshing_) return;
            settings_.*setting = value;
            if (changed) changed();
        });
    }
    refreshers_.push_back([this, group, buttons, choices, setting] {
        // A value that matches none leaves every button of the group clear.
        group->setExclusive(false);
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(settings_.*setting == choices[i].value);
        group->setExclusive(true);
    });
    return buttons;
}

void SettingControls::undo() {
    for (const auto& undoer : undoers_)
        undoer();
    refresh();
}

void SettingControls::hint(QWidget* control, const QString& text) {
    control->setToolTip(text);
    // The filter lets eventFilter see the Enter event for this control.
    control->installEventFilter(this);
}

void SettingControls::refresh() {
    // While the refreshers run, the toggled handlers return early, so settings_ stays as it is.
    refreshing_ = true;
    for (const auto& refresher : refreshers_)
        refresher();
    refreshing_ = false;
}

bool SettingControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && statusLine_)
        if (auto* widget = qobject_cast<QWidget*>(watched)) statusLine_->setText(widget->toolTip());
    return QObject::eventFilter(watched, event);
}

} // namespace cl
