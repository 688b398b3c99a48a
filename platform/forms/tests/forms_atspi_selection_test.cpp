// The selection over the accessibility bus, as a tool reaches it: on a
// private bus, a stand-in for the toolkit's bridge serves the objects under
// the bridge's connection name; the layer put in front of it answers the
// selection of list and combo boxes, names it among their interfaces, adds
// "checkable" to a check box's states, and hands every other call on.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "atspi_selection.h"
#include "test_forms.h"

using forms::Default;

namespace {

const QString kObjects = QStringLiteral("/org/a11y/atspi/accessible");

// Answers as the bridge would: an object's interfaces, its states (enabled
// and sensitive), its name; and counts what it was asked.
class StandInBridge : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        asked.push_back(message.member().toStdString());
        QVariant answer;
        if (message.member() == u"GetInterfaces") answer = QStringList{QStringLiteral("org.a11y.atspi.Accessible")};
        if (message.member() == u"GetState") answer = QVariant::fromValue(QList<uint>{(1u << 8) | (1u << 24), 0u});
        if (message.member() == u"GetRoleName") answer = QStringLiteral("from the bridge");
        if (!answer.isValid()) return false;
        connection.send(message.createReply(answer));
        return true;
    }
    std::vector<std::string> asked;
};

class frmLoginBus : public forms::Form {
public:
    frmLoginBus() : Form("frmLoginBus") {
        Caption("Orvanta Login");
        ClientSize(5000, 2000);
        for (const char* name : {"New Customer", "Database Admin", "Admin"}) lstUserName.AddItem(name);
        lstUserName.Click = [this] { log.push_back("lstUserName_Click " + lstUserName.Text()); };
    }
    std::vector<std::string> log;
    forms::ComboBox lstUserName{this, "lstUserName", 1200, 120, 2745, 315};
    forms::CheckBox chkPassword{this, "chkPassword", "Remember Password", 1200, 600, 2000, 255};
};

class frmMenusBus : public forms::Form {
public:
    frmMenusBus() : Form("frmMenusBus") { Caption("Orvanta Online"); }
    forms::Menu mnuFile{this, "mnuFile", "&File"};
    forms::Menu mnuExport{&mnuFile, "mnuExport", "&Export"};
    forms::Menu mnuExportText{&mnuExport, "mnuExportText", "As &Text..."};
    forms::Menu mnuFileClose{&mnuFile, "mnuFileClose", "E&xit"};
    forms::Menu mnuAbout{this, "mnuAbout", "&About"};
};

class AtSpiSelection : public ::testing::Test {
protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(bus_.waitForStarted(5000));
        ASSERT_TRUE(bus_.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(bus_.readLine()).trimmed();
        bridgeSide_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("a11y")));
        toolSide_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("tool")));
        ASSERT_TRUE(bridgeSide_->isConnected());
        ASSERT_TRUE(toolSide_->isConnected());
        ASSERT_TRUE(bridgeSide_->registerVirtualObject(kObjects, &bridge_, QDBusConnection::SubPath));
        qtaccess::InstallAtSpiSelection();
        QAccessible::setActive(true);
        // The layer takes the bridge's place from the event loop.
        QElapsedTimer waited;
        waited.start();
        while (bridgeSide_->objectRegisteredAt(kObjects) == &bridge_ && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_NE(bridgeSide_->objectRegisteredAt(kObjects), &bridge_);
    }
    void TearDown() override {
        QAccessible::setActive(false);
        if (bridgeSide_) {
            bridgeSide_->unregisterObject(kObjects, QDBusConnection::UnregisterTree);
            QDBusConnection::disconnectFromBus(QStringLiteral("a11y"));
        }
        if (toolSide_) QDBusConnection::disconnectFromBus(QStringLiteral("tool"));
        if (bus_.state() != QProcess::NotRunning) {
            bus_.terminate();
            bus_.waitForFinished(5000);
        }
    }

    static QString PathOf(QObject* object) {
        return kObjects + u'/' + QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
    }
    // The tool's call and the answer it gets, while the program's loop runs.
    QDBusMessage Call(const QString& path, const QString& interface, const QString& member, const QVariantList& args = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(bridgeSide_->baseService(), path, interface, member);
        call.setArguments(args);
        QDBusPendingCall pending = toolSide_->asyncCall(call);
        QElapsedTimer waited;
        waited.start();
        while (!pending.isFinished() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pending.reply();
    }
    QVariant Answer(const QString& path, const QString& interface, const QString& member, const QVariantList& args = {}) {
        const QDBusMessage reply = Call(path, interface, member, args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }

    QProcess bus_;
    std::unique_ptr<QDBusConnection> bridgeSide_, toolSide_;
    StandInBridge bridge_;
    forms::testing::Driver driver_;
};

const QString kSelection = QStringLiteral("org.a11y.atspi.Selection");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

TEST_F(AtSpiSelection, AToolChoosesAComboBoxsEntryOverTheBus) {
    frmLoginBus& f = Default<frmLoginBus>();
    f.Show();
    const QString combo = PathOf(f.lstUserName.Widget());

    const QStringList interfaces = Answer(combo, kAccessible, QStringLiteral("GetInterfaces")).toStringList();
    EXPECT_TRUE(interfaces.contains(kSelection));
    EXPECT_TRUE(interfaces.contains(QStringLiteral("org.a11y.atspi.Component")));
    const QVariant count = Answer(combo, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                  {kSelection, QStringLiteral("NSelectedChildren")});
    EXPECT_EQ(qdbus_cast<QDBusVariant>(count).variant().toInt(), 0);

    EXPECT_TRUE(Answer(combo, kSelection, QStringLiteral("SelectChild"), {1}).toBool());
    driver_.ProcessEvents(5);
    EXPECT_EQ(f.lstUserName.Text(), "Database Admin");
    EXPECT_EQ(f.log, (std::vector<std::string>{"lstUserName_Click Database Admin"}));
    EXPECT_TRUE(Answer(combo, kSelection, QStringLiteral("IsChildSelected"), {1}).toBool());
    EXPECT_FALSE(Answer(combo, kSelection, QStringLiteral("SelectChild"), {7}).toBool());

    // The chosen entry, as a reference to the object that is it.
    const QDBusArgument reference = Answer(combo, kSelection, QStringLiteral("GetSelectedChild"), {0}).value<QDBusArgument>();
    QString service;
    QDBusObjectPath entry;
    reference.beginStructure();
    reference >> service >> entry;
    reference.endStructure();
    EXPECT_EQ(service, bridgeSide_->baseService());
    const uint id = entry.path().mid(kObjects.size() + 1).toUInt();
    QAccessibleInterface* chosen = QAccessible::accessibleInterface(id);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->text(QAccessible::Name).toStdString(), "Database Admin");

    // Everything else is the bridge's to answer.
    EXPECT_EQ(Answer(combo, kAccessible, QStringLiteral("GetRoleName")).toString(), "from the bridge");
    EXPECT_TRUE(Answer(PathOf(f.Window()), kAccessible, QStringLiteral("GetInterfaces")).toStringList() ==
                QStringList{kAccessible});
    EXPECT_NE(Call(PathOf(f.Window()), kSelection, QStringLiteral("SelectChild"), {0}).type(), QDBusMessage::ReplyMessage);
    forms::Unload(f);
}

TEST_F(AtSpiSelection, ACheckBoxsStatesSayItIsCheckable) {
    frmLoginBus& f = Default<frmLoginBus>();
    f.Show();
    const QList<uint> box = qdbus_cast<QList<uint>>(Answer(PathOf(f.chkPassword.Widget()), kAccessible, QStringLiteral("GetState")));
    ASSERT_EQ(box.size(), 2);
    EXPECT_EQ(box[0], (1u << 8) | (1u << 24));  // the bridge's states are kept
    EXPECT_EQ(box[1], 1u << (41 - 32));
    const QList<uint> combo = qdbus_cast<QList<uint>>(Answer(PathOf(f.lstUserName.Widget()), kAccessible, QStringLiteral("GetState")));
    ASSERT_EQ(combo.size(), 2);
    EXPECT_EQ(combo[1], 0u);
    forms::Unload(f);
}

TEST_F(AtSpiSelection, AMenuItemThatOpensAMenuIsAMenu) {
    frmMenusBus& f = Default<frmMenusBus>();
    f.Show();
    for (forms::Menu* entry : {&f.mnuFile, &f.mnuExport}) {
        const QString path = PathOf(entry->Action());
        EXPECT_EQ(Answer(path, kAccessible, QStringLiteral("GetRole")).toUInt(), 33u) << entry->Name();
        EXPECT_EQ(Answer(path, kAccessible, QStringLiteral("GetRoleName")).toString(), "menu") << entry->Name();
        EXPECT_EQ(Answer(path, kAccessible, QStringLiteral("GetLocalizedRoleName")).toString(), "menu") << entry->Name();
    }
    // Items that choose something, on the menu bar or in a menu, keep the
    // bridge's role.
    for (forms::Menu* item : {&f.mnuExportText, &f.mnuFileClose, &f.mnuAbout}) {
        EXPECT_EQ(Answer(PathOf(item->Action()), kAccessible, QStringLiteral("GetRoleName")).toString(), "from the bridge")
            << item->Name();
    }
    EXPECT_EQ(Answer(PathOf(f.Window()), kAccessible, QStringLiteral("GetRoleName")).toString(), "from the bridge");
    forms::Unload(f);
}

}  // namespace
