#pragma once
// An item view whose items' rectangles are the part of them its viewport
// shows, none while the view is hidden. The toolkit's accessibility reports
// these rectangles as the items' extents, and tools click at their centre: an
// item laid out wider than the view (a long node of a tree, a cell scrolled
// partly out) must not report what lies outside it. Drawing does not use
// them; the views lay their items out by their own measures.
#include <QAbstractItemView>

namespace qtaccess {

template <class View>
class ShownItemRects : public View {
public:
    using View::View;
    QRect visualRect(const QModelIndex& index) const override {
        if (!this->isVisible()) return {};
        return View::visualRect(index) & this->viewport()->rect();
    }
};

}  // namespace qtaccess
