// The items of the forms' views as an outside testing tool meets them: each
// reports extents inside its view, of the size it is drawn at, and a click at
// their centre (as the tool makes) chooses it; list and combo boxes let the
// tool choose an entry without a pointer, with the events a click raises.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flexgrid.h"
#include "item_choice.h"
#include "test_forms.h"
#include "text_viewer.h"

using forms::Default;

namespace {

const std::string kLong = "Margaret Olsen of the Northern Territories Music Lovers Society, Chapter Seven";

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
std::string Name(QAccessibleInterface* i) { return i ? i->text(QAccessible::Name).toStdString() : "<none>"; }

// Where a widget's inside lies on the screen.
QRect ScreenRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The tool's click: at the centre of the item's extents, on the widget there.
void ClickCentre(QAccessibleInterface* item, QWidget* on) {
    const QPoint centre = item->rect().center();
    QTest::mouseClick(on, Qt::LeftButton, {}, on->mapFromGlobal(centre));
}

QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, const std::string& name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (Name(parent->child(i)) == name) return parent->child(i);
    }
    return nullptr;
}

class frmChoices : public forms::Form {
public:
    frmChoices() : Form("frmChoices") {
        Caption("Choices");
        ClientSize(7000, 5000);
        for (const std::string& name : {std::string("New Customer"), std::string("Database Admin"), kLong})
            cboUserName.AddItem(name);
        for (int i = 0; i < 40; ++i) lstTracks.AddItem(i == 2 ? kLong : "Track " + std::to_string(i));
        cboUserName.Click = [this] { log.push_back("cboUserName_Click " + cboUserName.Text()); };
        cboUserName.Change = [this] { log.push_back("cboUserName_Change"); };
        lstTracks.Click = [this] { log.push_back("lstTracks_Click " + std::to_string(lstTracks.ListIndex())); };
    }
    std::vector<std::string> log;
    forms::ComboBox cboUserName{this, "cboUserName", 120, 120, 2745, 315};
    forms::ListBox lstTracks{this, "lstTracks", 120, 600, 2745, 2000};
};

class FormsItemAccessibility : public ::testing::Test {
protected:
    FormsItemAccessibility() { QAccessible::setActive(true); }
    ~FormsItemAccessibility() override { QAccessible::setActive(false); }
    forms::testing::Driver driver;
};

// Every shown entry lies inside the view's viewport, as wide as the viewport
// shows it, even the entry laid out wider than the list.
void ExpectEntriesInside(QAbstractItemView* view, QAccessibleInterface* list) {
    const QRect viewport = ScreenRect(view->viewport());
    int shown = 0;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* entry = list->child(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role(), QAccessible::ListItem);
        const QRect r = entry->rect();
        if (r.isEmpty()) {
            EXPECT_TRUE(entry->state().invisible) << i;
            continue;
        }
        ++shown;
        EXPECT_TRUE(viewport.contains(r)) << i << " " << Name(entry);
        EXPECT_EQ(r.width(), viewport.width()) << i;
        // An entry partly below the fold: the part shown.
        EXPECT_EQ(r.height(), (view->visualRect(view->model()->index(i, 0)) & view->viewport()->rect()).height()) << i;
        EXPECT_FALSE(entry->state().invisible) << i;
    }
    EXPECT_GT(shown, 0);
}

TEST_F(FormsItemAccessibility, AListBoxsEntriesLieInsideItAndAClickAtTheirCentreChoosesThem) {
    frmChoices& f = Default<frmChoices>();
    f.Show();
    auto* view = qobject_cast<QListView*>(f.lstTracks.Widget());
    QAccessibleInterface* list = Of(view);
    ASSERT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 40);
    ExpectEntriesInside(view, list);
    // The long entry too, and entries below the fold have no extents.
    EXPECT_EQ(Name(list->child(2)), kLong);
    EXPECT_TRUE(list->child(39)->rect().isEmpty());
    EXPECT_TRUE(list->child(39)->state().offscreen);

    ClickCentre(list->child(2), view->viewport());
    EXPECT_EQ(f.lstTracks.ListIndex(), 2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"lstTracks_Click 2"}));
    EXPECT_TRUE(list->child(2)->state().selected);
    // The tool finds the entry under a point as it reads it.
    EXPECT_EQ(list->childAt(list->child(1)->rect().center().x(), list->child(1)->rect().center().y()), list->child(1));
    forms::Unload(f);
}

TEST_F(FormsItemAccessibility, AListBoxsEntriesAreChosenByTheSelectionAndTheirAction) {
    frmChoices& f = Default<frmChoices>();
    f.Show();
    QAccessibleInterface* list = Of(f.lstTracks.Widget());
    ASSERT_TRUE(qtaccess::OffersSelection(list));
    EXPECT_EQ(qtaccess::SelectedChildCount(list), 0);

    // Later, from the event loop, as a click: the tool gets its answer first.
    EXPECT_TRUE(qtaccess::SelectChild(list, 3));
    EXPECT_EQ(f.lstTracks.ListIndex(), -1);
    driver.ProcessEvents(5);
    EXPECT_EQ(f.lstTracks.ListIndex(), 3);
    EXPECT_EQ(f.log, (std::vector<std::string>{"lstTracks_Click 3"}));
    EXPECT_EQ(qtaccess::SelectedChildCount(list), 1);
    EXPECT_EQ(Name(qtaccess::SelectedChild(list, 0)), "Track 3");
    EXPECT_TRUE(qtaccess::IsChildSelected(list, 3));
    EXPECT_FALSE(qtaccess::IsChildSelected(list, 2));

    // An entry far down is scrolled to, as the user would.
    QAccessibleInterface* last = list->child(39);
    ASSERT_NE(last->actionInterface(), nullptr);
    EXPECT_TRUE(last->actionInterface()->actionNames().contains("click"));
    last->actionInterface()->doAction("click");
    driver.ProcessEvents(5);
    EXPECT_EQ(f.lstTracks.ListIndex(), 39);
    EXPECT_FALSE(last->rect().isEmpty());
    EXPECT_TRUE(ScreenRect(f.lstTracks.Widget()).contains(last->rect()));

    // No entry beyond the list; a single-choice list cannot be emptied.
    EXPECT_FALSE(qtaccess::SelectChild(list, 40));
    EXPECT_FALSE(qtaccess::ClearSelection(list));
    EXPECT_FALSE(qtaccess::DeselectChild(list, 39));
    f.lstTracks.Enabled(false);
    EXPECT_FALSE(qtaccess::SelectChild(list, 1));
    driver.ProcessEvents(5);
    EXPECT_EQ(f.lstTracks.ListIndex(), 39);
    EXPECT_EQ(f.log.size(), 2u);
    forms::Unload(f);
}

TEST_F(FormsItemAccessibility, AComboBoxsOpenListShowsItsEntriesWhereTheyAreDrawn) {
    frmChoices& f = Default<frmChoices>();
    f.Show();
    auto* combo = qobject_cast<QComboBox*>(f.cboUserName.Widget());
    combo->showPopup();
    driver.ProcessEvents(5);
    QAbstractItemView* popup = combo->view();
    ASSERT_TRUE(popup->isVisible());
    QAccessibleInterface* list = Of(popup);
    ASSERT_EQ(list->childCount(), 3);
    ExpectEntriesInside(popup, list);
    // No wider than the combo box, where the longest entry's text is wider.
    EXPECT_LE(list->child(2)->rect().width(), combo->width());
    EXPECT_GT(popup->fontMetrics().horizontalAdvance(QString::fromStdString(kLong)), combo->width());

    QTest::mousePress(popup->viewport(), Qt::LeftButton, {}, popup->viewport()->mapFromGlobal(list->child(1)->rect().center()));
    QTest::mouseRelease(popup->viewport(), Qt::LeftButton, {}, popup->viewport()->mapFromGlobal(list->child(1)->rect().center()));
    driver.ProcessEvents(5);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.cboUserName.ListIndex(), 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"cboUserName_Click Database Admin"}));

    // Closed, its entries are not shown.
    EXPECT_TRUE(list->child(0)->rect().isEmpty());
    forms::Unload(f);
}

TEST_F(FormsItemAccessibility, AComboBoxsEntryIsChosenByItsSelectionAndByTheEntrysAction) {
    frmChoices& f = Default<frmChoices>();
    f.Show();
    auto* combo = qobject_cast<QComboBox*>(f.cboUserName.Widget());
    QAccessibleInterface* box = Of(combo);
    ASSERT_TRUE(qtaccess::OffersSelection(box));
    EXPECT_EQ(qtaccess::SelectedChildCount(box), 0);

    EXPECT_TRUE(qtaccess::SelectChild(box, 1));
    driver.ProcessEvents(5);
    EXPECT_EQ(f.cboUserName.ListIndex(), 1);
    EXPECT_EQ(f.cboUserName.Text(), "Database Admin");
    EXPECT_EQ(combo->currentText().toStdString(), "Database Admin");
    EXPECT_EQ(f.log, (std::vector<std::string>{"cboUserName_Click Database Admin"}));
    EXPECT_EQ(qtaccess::SelectedChildCount(box), 1);
    EXPECT_EQ(Name(qtaccess::SelectedChild(box, 0)), "Database Admin");
    EXPECT_TRUE(qtaccess::IsChildSelected(box, 1));
    // The user cannot empty a combo box's choice.
    EXPECT_FALSE(qtaccess::DeselectChild(box, 1));
    EXPECT_FALSE(qtaccess::ClearSelection(box));

    // The entry's own action, as dogtail's combovalue asks for it, with the
    // list closed; and through the open list's selection.
    QAccessibleInterface* list = Of(combo->view());
    QAccessibleInterface* entry = ChildNamed(list, "New Customer");
    ASSERT_NE(entry, nullptr);
    entry->actionInterface()->doAction("click");
    driver.ProcessEvents(5);
    EXPECT_EQ(f.cboUserName.Text(), "New Customer");
    EXPECT_TRUE(entry->state().selected);
    combo->showPopup();
    driver.ProcessEvents(5);
    EXPECT_TRUE(qtaccess::SelectChild(list, 2));
    driver.ProcessEvents(5);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(f.cboUserName.Text(), kLong);
    EXPECT_EQ(f.log.size(), 3u);

    // A locked combo box keeps its entry and raises nothing.
    f.cboUserName.Locked(true);
    EXPECT_TRUE(qtaccess::SelectChild(box, 0));
    driver.ProcessEvents(5);
    EXPECT_EQ(f.cboUserName.ListIndex(), 2);
    EXPECT_EQ(f.log.size(), 3u);
    forms::Unload(f);
}

class frmPicks : public forms::Form {
public:
    frmPicks() : Form("frmPicks") {
        Caption("Picks");
        ClientSize(4000, 3000);
        lstMany.MultiSelect(1);
        for (const char* name : {"Air", "Goldberg Variations", "Symphony No. 4"}) lstMany.AddItem(name);
    }
    forms::ListBox lstMany{this, "lstMany", 120, 120, 2745, 2000};
};

// A list that lets the user choose several: the tool adds to the choice, drops
// from it, clears it, chooses all.
TEST_F(FormsItemAccessibility, AListOfSeveralChoicesIsExtendedAndClearedThroughTheSelection) {
    frmPicks& f = Default<frmPicks>();
    f.Show();
    QAccessibleInterface* list = Of(f.lstMany.Widget());
    EXPECT_TRUE(list->state().multiSelectable);
    EXPECT_TRUE(qtaccess::SelectChild(list, 0));
    EXPECT_TRUE(qtaccess::SelectChild(list, 2));
    driver.ProcessEvents(5);
    EXPECT_EQ(f.lstMany.SelCount(), 2);
    // Chosen again, an entry stays chosen (a click would drop it).
    EXPECT_TRUE(qtaccess::SelectChild(list, 2));
    driver.ProcessEvents(5);
    EXPECT_TRUE(f.lstMany.Selected(2));
    EXPECT_EQ(Name(qtaccess::SelectedChild(list, 1)), "Symphony No. 4");

    EXPECT_TRUE(qtaccess::DeselectChild(list, 0));
    driver.ProcessEvents(5);
    EXPECT_FALSE(f.lstMany.Selected(0));
    EXPECT_EQ(qtaccess::SelectedChildCount(list), 1);
    EXPECT_TRUE(qtaccess::SelectAll(list));
    driver.ProcessEvents(5);
    EXPECT_EQ(f.lstMany.SelCount(), 3);
    EXPECT_TRUE(qtaccess::ClearSelection(list));
    driver.ProcessEvents(5);
    EXPECT_EQ(f.lstMany.SelCount(), 0);
    forms::Unload(f);
}

// ---- trees, tabs, menus ----

class frmViews : public forms::Form {
public:
    frmViews() : Form("frmViews") {
        Caption("Views");
        ClientSize(9000, 6000);
        trvProducts.Nodes().Add(vb::Variant(), forms::tvwLast, "R", "Star Distributing Co.");
        trvProducts.Nodes().Add("R", forms::tvwChild, "W", kLong);
        trvProducts.Nodes()(vb::Variant("R")).Expanded(true);
        trvProducts.NodeClick = [this](forms::Node& node) { log.push_back("NodeClick " + node.Text()); };
        tabOrders.Click = [this] { log.push_back("tabOrders_Click " + std::to_string(tabOrders.SelectedItem()->Index())); };
    }
    std::vector<std::string> log;
    forms::TreeView trvProducts{this, "trvProducts", 120, 120, 2000, 3000};
    forms::TabStrip tabOrders{this,  "tabOrders", {"Orders", "Customers", "Suppliers", "Products", "Transactions"},
                              2400, 120, 1800, 2000};
    forms::Menu mnuFile{this, "mnuFile", "&File"};
    forms::Menu mnuLogin{&mnuFile, "mnuLogin", "&Login As New User..."};
};

TEST_F(FormsItemAccessibility, ATreesNodesLieInsideItAndAClickAtTheirCentreChoosesThem) {
    frmViews& f = Default<frmViews>();
    f.Show();
    auto* tree = qobject_cast<QTreeWidget*>(f.trvProducts.Widget());
    QAccessibleInterface* iface = Of(tree);
    QAccessibleInterface* wide = ChildNamed(iface, kLong);
    ASSERT_NE(wide, nullptr);
    // The node is wider than the tree, which scrolls to show it.
    EXPECT_GT(tree->header()->sectionSize(0), tree->viewport()->width());
    const QRect viewport = ScreenRect(tree->viewport());
    const QRect r = wide->rect();
    EXPECT_TRUE(viewport.contains(r)) << r.x() << "," << r.width() << " in " << viewport.x() << "," << viewport.width();
    EXPECT_EQ(r.right(), viewport.right());
    EXPECT_EQ(r.height(), tree->visualRect(tree->model()->index(0, 0)).height());

    ClickCentre(wide, tree->viewport());
    EXPECT_EQ(f.trvProducts.SelectedItem()->Text(), kLong);
    EXPECT_EQ(f.log, (std::vector<std::string>{"NodeClick " + kLong}));
    forms::Unload(f);
}

TEST_F(FormsItemAccessibility, ATabStripsTabsLieInsideItsRowAndAreClickedByTheirAction) {
    frmViews& f = Default<frmViews>();
    f.Show();
    driver.ProcessEvents(5);
    auto* strip = qobject_cast<QTabWidget*>(f.tabOrders.Widget());
    QTabBar* bar = strip->tabBar();
    QAccessibleInterface* row = Of(bar);
    ASSERT_EQ(row->role(), QAccessible::PageTabList);

    // More tabs than fit: the row scrolls, and no tab reaches under its
    // scroll buttons or beyond the row.
    const QRect shownRow = ScreenRect(bar);
    int shown = 0;
    for (int i = 0; i < bar->count(); ++i) {
        QAccessibleInterface* tab = row->child(i);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(row->indexOfChild(tab), i);
        if (tab->rect().isEmpty()) continue;
        ++shown;
        EXPECT_TRUE(shownRow.contains(tab->rect())) << i;
        for (int c = bar->count(); c < row->childCount(); ++c) {
            QAccessibleInterface* button = row->child(c);
            if (!button->state().invisible) {
                EXPECT_FALSE(button->rect().intersects(tab->rect())) << i;
            }
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(row->childCount(), bar->count());  // the scroll buttons

    QAccessibleInterface* second = ChildNamed(row, "Customers");
    ASSERT_NE(second, nullptr);
    ClickCentre(second, bar);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_TRUE(second->state().selected);
    ASSERT_FALSE(f.log.empty());
    EXPECT_EQ(f.log.back(), "tabOrders_Click 2");

    f.log.clear();
    row->child(0)->actionInterface()->doAction("click");
    driver.ProcessEvents(5);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"tabOrders_Click 1"}));

    // Hidden, the row shows no tab.
    f.Hide();
    EXPECT_TRUE(row->child(0)->rect().isEmpty());
    EXPECT_TRUE(row->child(0)->state().invisible);
    forms::Unload(f);
}

TEST_F(FormsItemAccessibility, AMenusItemsHaveExtentsOnlyWhileItIsOpenAndInsideIt) {
    frmViews& f = Default<frmViews>();
    f.Show();
    QAccessibleInterface* login = Of(f.mnuLogin.Action());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->rect().isEmpty());
    QMenu* menu = f.mnuFile.Action()->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(f.Window()->mapToGlobal(QPoint(10, 10)));
    driver.ProcessEvents(5);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(login->rect().isEmpty());
    EXPECT_TRUE(ScreenRect(menu).contains(login->rect()));
    EXPECT_EQ(login->rect().size(), menu->actionGeometry(f.mnuLogin.Action()).size());
    menu->hide();
    forms::Unload(f);
}

// ---- grids ----

class frmOrders : public forms::Form {
public:
    frmOrders() : Form("frmOrders") {
        Caption("Existing Orders");
        ClientSize(6000, 4000);
        FlexigridOrders.Rows(4);
        FlexigridOrders.Cols(5);
        FlexigridOrders.FixedCols(0);
        FlexigridOrders.ColWidth(-1, 1500);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 5; ++c) FlexigridOrders.TextMatrix(r, c, std::to_string(r * 10 + c));
        }
    }
    forms::FlexGrid FlexigridOrders{this, "FlexigridOrders", 120, 120, 4000, 3000};
};

TEST_F(FormsItemAccessibility, AGridsCellsLieInsideItAndAClickAtTheirCentreMakesThemCurrent) {
    frmOrders& f = Default<frmOrders>();
    f.Show();
    auto* view = qobject_cast<QAbstractItemView*>(f.FlexigridOrders.Widget());
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* grid = Of(view);
    // Five columns of 100 pixels in a grid of about 260: the third is cut.
    const QRect viewport = ScreenRect(view->viewport());
    int shown = 0, cut = 0;
    for (int i = 0; i < grid->childCount(); ++i) {
        QAccessibleInterface* cell = grid->child(i);
        if (cell->rect().isEmpty()) continue;
        ++shown;
        EXPECT_TRUE(viewport.contains(cell->rect())) << Name(cell);
        if (cell->rect().right() == viewport.right()) ++cut;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(cut, 0);
    QAccessibleInterface* cell = ChildNamed(grid, "22");
    ASSERT_NE(cell, nullptr);
    ClickCentre(cell, view->viewport());
    EXPECT_EQ(f.FlexigridOrders.Row(), 2);
    EXPECT_EQ(f.FlexigridOrders.Col(), 2);

    // Hidden, no cell has extents.
    f.FlexigridOrders.Visible(false);
    EXPECT_TRUE(cell->rect().isEmpty());
    forms::Unload(f);
}

// ---- the text viewer ----

TEST_F(FormsItemAccessibility, TheTextViewersWindowIsAFrameNamedByTheFile) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orvanta_viewer_tips.txt";
    std::ofstream(file) << "Tip of the day\n";
    ASSERT_TRUE(forms::ShowTextFile(file.string()));
    const std::vector<QWidget*> windows = forms::TextViewerWindows();
    ASSERT_EQ(windows.size(), 1u);
    QAccessibleInterface* window = Of(windows.front());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(Name(window), "orvanta_viewer_tips.txt");
    windows.front()->close();
    driver.ProcessEvents(5);
    std::filesystem::remove(file);
}

}  // namespace
