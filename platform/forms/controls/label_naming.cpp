#include "label_naming.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QLabel>

#include "check_box.h"
#include "checkable_control.h"
#include "command_button.h"
#include "label.h"
#include "option_button.h"

namespace forms::detail {

namespace {

// The label whose caption a view took as its name.
constexpr char kNamingLabel[] = "formsNamingLabel";

// Qt's item views (list boxes, trees) read no name from a label's buddy: a
// view the label names takes the label's caption as its own name.
void NameView(QWidget* named, QLabel* label, const QString& caption) {
    if (!qobject_cast<QAbstractItemView*>(named)) return;
    named->setAccessibleName(caption);
    named->setProperty(kNamingLabel, QVariant::fromValue<QObject*>(label));
}

void ForgetViewName(QWidget* named, QLabel* label) {
    if (named->property(kNamingLabel).value<QObject*>() != label) return;
    named->setAccessibleName(QString());
    named->setProperty(kNamingLabel, QVariant());
}

// Buttons, check boxes and option buttons show their own captions.
bool HasOwnCaption(const Control& c) {
    return dynamic_cast<const CommandButton*>(&c) || dynamic_cast<const CheckBox*>(&c) ||
           dynamic_cast<const OptionButton*>(&c) || dynamic_cast<const CheckableControl*>(&c);
}

}  // namespace

std::vector<Control*> TabOrder(ControlHost& host) {
    std::vector<Control*> order;
    for (Control* c : host.ControlsList()) {
        if (c->HasTabIndex()) order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->RawTabIndex() < b->RawTabIndex(); });
    return order;
}

Control* NamedControl(const Label& label) {
    const std::vector<Control*> order = TabOrder(label.Host());
    auto next = std::find(order.begin(), order.end(), &label);
    if (next == order.end()) return nullptr;
    for (++next; next != order.end(); ++next) {
        Control* c = *next;
        if (dynamic_cast<Label*>(c)) return nullptr;
        if (!c->CanFocus()) continue;
        if (c->Container() != label.Container() || HasOwnCaption(*c)) return nullptr;
        return c;
    }
    return nullptr;
}

void LinkNamedControl(Label& label) {
    auto* w = qobject_cast<QLabel*>(label.Widget());
    if (!w) return;
    const Control* named = NamedControl(label);
    QWidget* buddy = named && named->Widget() ? named->Widget() : w;
    QWidget* previous = w->buddy();
    if (previous && previous != w && previous != buddy) ForgetViewName(previous, w);
    if (buddy != w) NameView(buddy, w, ShownCaption(w->text().toStdString()));
    if (previous == buddy) return;
    // Qt's accessibility reads the buddy of a label beside a widget as the
    // widget's label, and makes the label the label for its buddy.
    w->setBuddy(buddy);
    if (buddy == w) return;
    // QLabel lets go of a deleted buddy: the label becomes its own again.
    QObject::connect(buddy, &QObject::destroyed, w, [w] {
        if (!w->buddy()) w->setBuddy(w);
    });
}

}  // namespace forms::detail
