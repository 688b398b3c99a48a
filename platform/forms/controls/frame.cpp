#include "frame.h"

#include <QAccessible>
#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStyleOptionGroupBox>

#include "err.h"
#include "member_names.h"

namespace forms {

namespace {

// A frame's widget. It draws its caption where a group box draws its title
// but leaves the title empty: Qt's accessibility makes a group box's title
// the label of every control in it, and a frame only groups its controls.
// The caption's access key sends the focus into the frame, to a checked
// option button or else the first control that takes the focus.
class FrameWidget : public QGroupBox {
public:
    explicit FrameWidget(QWidget* parent) : QGroupBox(parent) {}

    void SetCaption(const QString& caption) {
        if (caption == caption_) return;
        caption_ = caption;
        // For accessibility tools (label_accessible.cpp).
        setProperty("frameCaption", caption);
        if (shortcut_) releaseShortcut(shortcut_);
        shortcut_ = caption.contains(u'&') ? grabShortcut(QKeySequence::mnemonic(caption)) : 0;
        // The space the caption takes at the top follows the caption.
        QEvent change(QEvent::StyleChange);
        QGroupBox::changeEvent(&change);
        update();
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }

protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override {
        QGroupBox::initStyleOption(option);
        option->text = caption_;
        if (!caption_.isEmpty()) option->subControls |= QStyle::SC_GroupBoxLabel;
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->shortcutId() == shortcut_) {
            FocusInside();
            return true;
        }
        return QGroupBox::event(e);
    }

private:
    void FocusInside() {
        QWidget* first = nullptr;
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (!isAncestorOf(w) || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(this))
                continue;
            auto* option = qobject_cast<QRadioButton*>(w);
            if (option && option->isChecked()) {
                first = w;
                break;
            }
            if (!first) first = w;
        }
        if (first) first->setFocus(Qt::ShortcutFocusReason);
    }

    QString caption_;
    int shortcut_ = 0;
};

}  // namespace

Frame::Frame(ControlParent parent, std::string name, std::string caption, Twips left, Twips top, Twips width,
             Twips height)
    : Control(parent, std::move(name)) {
    state_.caption = std::move(caption);
    common_.left = left;
    common_.top = top;
    common_.width = width;
    common_.height = height;
    mouseClicks_ = true;
}

std::string Frame::Caption() const {
    Touch();
    return state_.caption;
}

void Frame::Caption(const std::string& caption) {
    Touch();
    state_.caption = caption;
    if (widget_) ApplyState();
}

std::int16_t Frame::BorderStyle() const {
    Touch();
    return state_.borderStyle;
}

void Frame::BorderStyle(std::int16_t v) {
    Touch();
    if (v < 0 || v > 1) vb::RaiseError(380);
    state_.borderStyle = v;
    if (widget_) ApplyState();
}

QWidget* Frame::CreateWidget(QWidget* parent) { return new FrameWidget(parent); }

void Frame::ApplyState() {
    auto* g = static_cast<FrameWidget*>(widget_);
    // A frame without a border shows neither its box nor its caption; the
    // caption is still kept and read back.
    const bool bordered = state_.borderStyle != 0;
    g->SetCaption(bordered ? QString::fromStdString(state_.caption) : QString());
    g->setFlat(!bordered);
    g->setStyleSheet(bordered ? QString() : QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
}

vb::Variant Frame::GetMember(const std::string& name) {
    const std::string n = detail::Lower(name);
    if (n == "caption") return vb::Variant(Caption());
    if (n == "borderstyle") return vb::Variant(BorderStyle());
    return Control::GetMember(name);
}

void Frame::SetMember(const std::string& name, const vb::Variant& value) {
    const std::string n = detail::Lower(name);
    if (n == "caption") return Caption(value.ToString());
    if (n == "borderstyle") return BorderStyle(value.ToInteger());
    Control::SetMember(name, value);
}

void Frame::SaveDesign() {
    Control::SaveDesign();
    design_ = state_;
}

void Frame::RestoreDesign() {
    Control::RestoreDesign();
    state_ = design_;
}

void Frame::CopyStateFrom(const Control& other) {
    Control::CopyStateFrom(other);
    if (auto* o = dynamic_cast<const Frame*>(&other)) state_ = o->state_;
}

}  // namespace forms
