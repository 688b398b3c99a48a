// What an outside testing tool reads of pbhanzel through the accessibility
// interfaces: menu items by their names, the DataWindow graph's data and its
// whole category labels, message boxes by their titles and texts, the tab
// control's named pages, the tree without a header to read, and the items of
// the tree, the tabs, the DataWindow's rows and its drop-down inside their
// views, where a click at their centre chooses them.
#include <QAccessible>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QComboBox>
#include <QHeaderView>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTimer>

#include "chart_category_labels.h"
#include "hanzel_runtime.h"
#include "item_choice.h"
#include "vm_state.h"

namespace {

using namespace hanzel;

pbvm::Runtime& runtime() { return pbvm::Runtime::Get(); }

std::string Name(QAccessibleInterface* i) { return i ? i->text(QAccessible::Name).toStdString() : "<none>"; }
std::string Description(QAccessibleInterface* i) {
    return i ? i->text(QAccessible::Description).toStdString() : "<none>";
}

// The interface with this description below `root` having `role`, as a tool
// walks the tree from a window.
QAccessibleInterface* Find(QAccessibleInterface* root, const std::string& description, QAccessible::Role role,
                           int depth = 0) {
    if (!root || depth > 12) return nullptr;
    if (Description(root) == description && root->role() == role) return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = Find(root->child(i), description, role, depth + 1)) return found;
    }
    return nullptr;
}

class Accessibility : public test::HanzelTest {
protected:
    void SetUp() override {
        QAccessible::setActive(true);
        HanzelTest::SetUp();
    }
    void TearDown() override {
        HanzelTest::TearDown();
        QAccessible::setActive(false);
    }
    QMainWindow* window(const std::string& name) { return qobject_cast<QMainWindow*>(runtime().Window(name)); }
    // The samples window, as the main window's Next button opens it.
    QMainWindow* openSamples() {
        runtime().StartApplication("");
        QMainWindow* main = window("w_main1");
        if (!main) return nullptr;
        main->findChild<QPushButton*>("cb_main_next")->click();
        return window("w_samples");
    }
    // The samples window showing its DataWindows page.
    QMainWindow* samplesOnDataWindows() {
        QMainWindow* samples = openSamples();
        if (!samples) return nullptr;
        auto* tabs = samples->findChild<QTabWidget*>("tab_control1");
        if (!tabs) return nullptr;
        tabs->setCurrentIndex(1);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        return samples;
    }
};

TEST_F(Accessibility, MenuItemsCarryTheirNamesAndCanBeChosen) {
    runtime().StartApplication("");
    QMainWindow* main = window("w_main1");
    ASSERT_TRUE(main);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(main);
    ASSERT_TRUE(frame);
    const std::pair<const char*, const char*> items[] = {
        {"m_file", "File"}, {"m_exit", "Exit"}, {"m_about", "About"},
        {"m_samples", "Samples"}, {"m_samplecomponents", "Sample Components"}};
    for (const auto& [name, caption] : items) {
        QAccessibleInterface* item = Find(frame, name, QAccessible::MenuItem);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(Name(item), caption);
    }
    QAccessibleInterface* about = Find(frame, "m_about", QAccessible::MenuItem);
    ASSERT_TRUE(about->actionInterface());
    EXPECT_EQ(about->text(QAccessible::Accelerator).toStdString(), "Alt+A");
    about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_TRUE(window("w_about"));
}

// The texts the scene shows, their lines joined by blanks (after a hyphen,
// directly).
QStringList ShownTexts(QGraphicsScene* scene) {
    QStringList out;
    for (QGraphicsItem* item : scene->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            out << text->toPlainText().replace(QChar::LineSeparator, u'\n').replace("-\n", "-").replace(u'\n', u' ');
    }
    return out;
}

TEST_F(Accessibility, TheGraphShowsWholeLabelsAndToolsReadItsData) {
    QMainWindow* samples = samplesOnDataWindows();
    ASSERT_TRUE(samples);
    auto* view = samples->findChild<QWidget*>("dw_graph_2")->findChild<QChartView*>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->isVisible());
    auto* axis = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(axis);
    const QStringList products = charts::CategoryLabels(axis);
    ASSERT_EQ(products.size(), 5);
    const QStringList shown = ShownTexts(view->scene());
    for (const QString& product : products) EXPECT_TRUE(shown.contains(product)) << product.toStdString();
    for (const QString& text : shown) EXPECT_FALSE(text.contains(QStringLiteral("..."))) << text.toStdString();

    // A chart under the control's name, a point per product and series.
    QAccessibleInterface* chart =
        Find(QAccessible::queryAccessibleInterface(samples), "dw_graph_2", QAccessible::Chart);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->childCount(), 10);
    QAccessibleTableInterface* table = chart->tableInterface();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columnDescription(0).toStdString(), "Cost Per Unit");
    EXPECT_EQ(table->columnDescription(1).toStdString(), "Price Per Unit");
    QStringList categories;
    for (int r = 0; r < table->rowCount(); ++r) categories << table->rowDescription(r);
    EXPECT_EQ(categories, products);
    const int widget = static_cast<int>(products.indexOf("Widget"));
    ASSERT_GE(widget, 0);
    QAccessibleInterface* price = table->cellAt(widget, 1);
    ASSERT_TRUE(price);
    const std::string name = Name(price);
    EXPECT_EQ(name, "Price Per Unit, Widget: " + price->text(QAccessible::Value).toStdString());
    EXPECT_GT(price->text(QAccessible::Value).toDouble(), 0);
    EXPECT_EQ(chart->child(widget * 2 + 1), price);
}

// As the forms runtime shows its tab controls: a panel holding the row of
// tabs and a page per tab, each a panel named by its tab holding the
// controls on it.
TEST_F(Accessibility, TheTabControlIsAPanelOfItsTabsAndNamedPages) {
    QMainWindow* samples = samplesOnDataWindows();
    ASSERT_TRUE(samples);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(samples);
    QAccessibleInterface* tabs = Find(window, "tab_control1", QAccessible::Grouping);
    ASSERT_TRUE(tabs);
    int tabLists = 0;
    for (int i = 0; i < tabs->childCount(); ++i) tabLists += tabs->child(i)->role() == QAccessible::PageTabList;
    EXPECT_EQ(tabLists, 1);
    QAccessibleInterface* common = Find(tabs, "tab_commonctrls", QAccessible::Grouping);
    QAccessibleInterface* dataWindows = Find(tabs, "tab_datawindow", QAccessible::Grouping);
    ASSERT_TRUE(common && dataWindows);
    EXPECT_EQ(Name(common), "Common and Data Controls");
    EXPECT_EQ(Name(dataWindows), "DataWindows");
    // The controls on a page are its children; the page not shown is invisible.
    EXPECT_TRUE(Find(common, "tv_product", QAccessible::Tree));
    EXPECT_TRUE(common->state().invisible);
    EXPECT_FALSE(dataWindows->state().invisible);
}

TEST_F(Accessibility, TheTreesHiddenHeaderHasNoText) {
    QMainWindow* samples = samplesOnDataWindows();
    ASSERT_TRUE(samples);
    QAccessibleInterface* tree =
        Find(QAccessible::queryAccessibleInterface(samples), "tv_product", QAccessible::Tree);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->tableInterface());
    EXPECT_EQ(tree->tableInterface()->columnDescription(0).toStdString(), "");
    int items = 0;
    for (int i = 0; i < tree->childCount(); ++i) {
        QAccessibleInterface* c = tree->child(i);
        if (c->role() == QAccessible::ColumnHeader) EXPECT_EQ(Name(c), "");
        else ++items;
        EXPECT_NE(Name(c), "1");
    }
    EXPECT_GT(items, 0);
    // Static texts label nothing, not even themselves.
    QAccessibleInterface* label = Find(QAccessible::queryAccessibleInterface(samples), "st_tree_abel",
                                       QAccessible::StaticText);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->relations(QAccessible::AllRelations).isEmpty());
}

TEST_F(Accessibility, MessageBoxesNameTheirTitleAndText) {
    runtime().SetMessageBoxHandler(nullptr);
    std::string name, description;
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(10, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        ASSERT_TRUE(box);
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
        role = alert->role();
        name = Name(alert);
        description = Description(alert);
        box->close();
    });
    // Shown from the application's loop, as the program shows it.
    QTimer::singleShot(0, [] {
        pbvm::ShowMessage("Tavorin DSN DB Error", "3024 - The database file could not be found", 1);
        QApplication::exit(0);
    });
    QApplication::exec();
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(name, "Tavorin DSN DB Error");
    EXPECT_EQ(description, "3024 - The database file could not be found");
}

// ---- items inside their views ----

QRect ScreenRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The shown items among `view`'s children: each inside the view's viewport,
// the ones outside it without extents.
std::vector<QAccessibleInterface*> ShownItems(QAccessibleInterface* view, const QWidget* viewport) {
    std::vector<QAccessibleInterface*> shown;
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* item = view->child(i);
        if (!item || item->role() == QAccessible::ColumnHeader || item->role() == QAccessible::RowHeader) continue;
        if (item->rect().isEmpty()) continue;
        EXPECT_TRUE(ScreenRect(viewport).contains(item->rect())) << Name(item) << " " << i;
        shown.push_back(item);
    }
    return shown;
}

QAccessibleInterface* Named(const std::vector<QAccessibleInterface*>& items, const std::string& name) {
    for (QAccessibleInterface* item : items) {
        if (Name(item) == name) return item;
    }
    return nullptr;
}

void ClickCentre(QAccessibleInterface* item, QWidget* on) {
    QTest::mouseClick(on, Qt::LeftButton, {}, on->mapFromGlobal(item->rect().center()));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST_F(Accessibility, TheTreesNodesAndTheTabsLieInsideTheirViewsAndAClickChoosesThem) {
    QMainWindow* samples = openSamples();
    ASSERT_TRUE(samples);
    auto* tree = samples->findChild<QTreeWidget*>("tv_product");
    ASSERT_TRUE(tree);
    // Lower than its nodes, the tree scrolls; no node reports what lies
    // outside it.
    tree->scrollToTop();
    tree->resize(tree->width(), tree->visualItemRect(tree->topLevelItem(0)).height() * 4);
    QApplication::processEvents();
    const std::vector<QAccessibleInterface*> nodes = ShownItems(QAccessible::queryAccessibleInterface(tree), tree->viewport());
    ASSERT_FALSE(nodes.empty());
    EXPECT_LT(nodes.size(), 6u);
    QAccessibleInterface* division = Named(nodes, "Widget Division");
    ASSERT_TRUE(division);
    ClickCentre(division, tree->viewport());
    EXPECT_EQ(tree->currentItem()->text(0), "Widget Division");

    auto* tabs = samples->findChild<QTabWidget*>("tab_control1");
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(tabs->tabBar());
    ASSERT_EQ(row->role(), QAccessible::PageTabList);
    std::vector<QAccessibleInterface*> shownTabs = ShownItems(row, tabs->tabBar());
    QAccessibleInterface* dataWindows = Named(shownTabs, "DataWindows");
    ASSERT_TRUE(dataWindows);
    EXPECT_EQ(dataWindows->role(), QAccessible::PageTab);
    ClickCentre(dataWindows, tabs->tabBar());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(dataWindows->state().selected);
    row->child(0)->actionInterface()->doAction("click");
    QApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(Accessibility, TheDataWindowsCellsAndItsDropDownsEntriesLieInsideTheirViews) {
    QMainWindow* samples = openSamples();
    ASSERT_TRUE(samples);
    auto* table = samples->findChild<QWidget*>("dw_order_info")->findChild<QTableView*>();
    ASSERT_TRUE(table && table->isVisible());
    // Narrower than its columns: the last ones are cut or out of view.
    table->resize(table->horizontalHeader()->sectionPosition(3), table->height());
    QApplication::processEvents();
    const std::vector<QAccessibleInterface*> cells = ShownItems(QAccessible::queryAccessibleInterface(table), table->viewport());
    ASSERT_FALSE(cells.empty());
    QAccessibleInterface* delta = Named(cells, "Delta Tool Works");
    ASSERT_TRUE(delta);
    ClickCentre(delta, table->viewport());
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_EQ(table->currentIndex().column(), 1);

    // The customer drop-down: its open list's entries lie inside it, and a
    // tool chooses an entry through the combo box's selection.
    std::unique_ptr<QWidget> editor(table->itemDelegateForColumn(1)->createEditor(table->viewport(), {}, table->model()->index(0, 1)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(combo);
    combo->setGeometry(table->visualRect(table->model()->index(0, 1)));
    combo->show();
    combo->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    const std::vector<QAccessibleInterface*> entries = ShownItems(QAccessible::queryAccessibleInterface(combo->view()), combo->view()->viewport());
    ASSERT_EQ(static_cast<int>(entries.size()), combo->count());
    for (QAccessibleInterface* entry : entries) EXPECT_LE(entry->rect().width(), combo->view()->viewport()->width());
    combo->hidePopup();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
    ASSERT_TRUE(qtaccess::OffersSelection(box));
    EXPECT_TRUE(qtaccess::SelectChild(box, 3));
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(Name(qtaccess::SelectedChild(box, 0)), combo->itemText(3).toStdString());
}

}  // namespace
