// Labels and frames as accessibility tools see them. A label is static text
// named by its caption, and the label for the control it names
// (label_naming.h), never for itself; that control is labelled by it. A frame
// is a group named by its caption: it groups its controls but labels none.
#include <QAccessibleWidget>
#include <QLabel>

#include "accessibility.h"
#include "frame.h"
#include "label.h"
#include "label_naming.h"
#include "widget_hooks.h"

namespace forms::detail {

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

class AccessibleLabel : public QAccessibleWidget, public OwnAccessible {
public:
    explicit AccessibleLabel(QLabel* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return ShownCaption(static_cast<QLabel*>(widget())->text().toStdString());
        return QAccessibleWidget::text(t);
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations out;
        QWidget* named = static_cast<QLabel*>(widget())->buddy();
        if ((match & QAccessible::Labelled) && named && named != widget()) {
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(named))
                out.append({iface, QAccessible::Labelled});
        }
        return out;
    }
};

class AccessibleFrame : public QAccessibleWidget, public OwnAccessible {
public:
    explicit AccessibleFrame(QWidget* w) : QAccessibleWidget(w, QAccessible::Grouping) {}

    // The caption the frame shows: none without a border.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return ShownCaption(widget()->property("frameCaption").toString().toStdString());
        return QAccessibleWidget::text(t);
    }

    // Nothing labels a frame either.
    Relations relations(QAccessible::Relation match) const override {
        return QAccessibleWidget::relations(QAccessible::Relation(match & ~QAccessible::Label));
    }
};

}  // namespace

bool IsLabelWidget(const QWidget* w) {
    const Control* c = ControlOfWidget(w);
    return c && c->Widget() == w && dynamic_cast<const Label*>(c) && qobject_cast<const QLabel*>(w);
}

bool IsFrameWidget(const QWidget* w) {
    const Control* c = ControlOfWidget(w);
    return c && c->Widget() == w && dynamic_cast<const Frame*>(c);
}

QAccessibleInterface* NewAccessibleLabel(QObject* w) { return new AccessibleLabel(static_cast<QLabel*>(w)); }

QAccessibleInterface* NewAccessibleFrame(QObject* w) { return new AccessibleFrame(static_cast<QWidget*>(w)); }

}  // namespace forms::detail
