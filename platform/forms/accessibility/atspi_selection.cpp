#include "atspi_selection.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTimer>

#include "item_choice.h"
#include "menu_accessible.h"

namespace qtaccess {

namespace {

// The name under which the toolkit's bridge keeps its connection to the
// accessibility bus, and where it serves the accessible objects.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kSelection = QStringLiteral("org.a11y.atspi.Selection");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

const char kSelectionXml[] =
    "  <interface name=\"org.a11y.atspi.Selection\">\n"
    "    <property name=\"NSelectedChildren\" type=\"i\" access=\"read\"/>\n"
    "    <method name=\"GetSelectedChild\"><arg direction=\"in\" name=\"selectedChildIndex\" type=\"i\"/>"
    "<arg direction=\"out\" type=\"(so)\"/></method>\n"
    "    <method name=\"SelectChild\"><arg direction=\"in\" name=\"childIndex\" type=\"i\"/>"
    "<arg direction=\"out\" type=\"b\"/></method>\n"
    "    <method name=\"DeselectSelectedChild\"><arg direction=\"in\" name=\"selectedChildIndex\" type=\"i\"/>"
    "<arg direction=\"out\" type=\"b\"/></method>\n"
    "    <method name=\"IsChildSelected\"><arg direction=\"in\" name=\"childIndex\" type=\"i\"/>"
    "<arg direction=\"out\" type=\"b\"/></method>\n"
    "    <method name=\"SelectAll\"><arg direction=\"out\" type=\"b\"/></method>\n"
    "    <method name=\"ClearSelection\"><arg direction=\"out\" type=\"b\"/></method>\n"
    "    <method name=\"DeselectChild\"><arg direction=\"in\" name=\"childIndex\" type=\"i\"/>"
    "<arg direction=\"out\" type=\"b\"/></method>\n"
    "  </interface>\n";

QAccessibleInterface* InterfaceAt(const QString& path) {
    if (!path.startsWith(kObjectsPath + u'/')) return nullptr;
    bool ok = false;
    const uint id = path.mid(kObjectsPath.size() + 1).toUInt(&ok);
    QAccessibleInterface* iface = ok ? QAccessible::accessibleInterface(id) : nullptr;
    return iface && iface->isValid() ? iface : nullptr;
}

// A reference to an object on the bus: the connection's name and its path.
QVariant Reference(QAccessibleInterface* iface, const QDBusConnection& connection) {
    const QString path = iface && iface->isValid()
                             ? kObjectsPath + u'/' + QString::number(QAccessible::uniqueId(iface))
                             : kNullPath;
    QDBusArgument reference;
    reference.beginStructure();
    reference << connection.baseService() << QDBusObjectPath(path);
    reference.endStructure();
    return QVariant::fromValue(reference);
}

// An item the runtimes make (an entry, a tab, a menu item): it has extents
// even while it is not shown, when they are empty. Tools learn an object's
// interfaces once, so an item first met in a closed menu keeps them.
bool IsOwnItem(QAccessibleInterface* iface) {
    const QObject* object = iface->object();
    return dynamic_cast<OwnAccessible*>(iface) && !(object && object->isWidgetType());
}

// The interfaces the bridge names for an object, with extents for an item
// and the selection for a list or combo box.
QStringList InterfacesOf(QAccessibleInterface* iface) {
    QStringList names{kAccessible};
    const QObject* object = iface->object();
    if (!iface->rect().isEmpty() || (object && object->isWidgetType()) || IsOwnItem(iface))
        names << QStringLiteral("org.a11y.atspi.Component");
    if (iface->actionInterface() || iface->valueInterface()) names << QStringLiteral("org.a11y.atspi.Action");
    if (iface->textInterface()) names << QStringLiteral("org.a11y.atspi.Text");
    if (iface->editableTextInterface()) names << QStringLiteral("org.a11y.atspi.EditableText");
    if (iface->valueInterface()) names << QStringLiteral("org.a11y.atspi.Value");
    if (iface->tableInterface()) names << QStringLiteral("org.a11y.atspi.Table");
    if (OffersSelection(iface)) names << kSelection;
    return names;
}

QVariant SelectionCall(QAccessibleInterface* iface, const QString& member, int index, const QDBusConnection& connection) {
    if (member == u"GetSelectedChild") return Reference(SelectedChild(iface, index), connection);
    if (member == u"SelectChild") return SelectChild(iface, index);
    if (member == u"DeselectSelectedChild") {
        QAccessibleInterface* chosen = SelectedChild(iface, index);
        // Entry i is child i of the list that shows it.
        return chosen && DeselectChild(iface, chosen->parent()->indexOfChild(chosen));
    }
    if (member == u"IsChildSelected") return IsChildSelected(iface, index);
    if (member == u"SelectAll") return SelectAll(iface);
    if (member == u"ClearSelection") return ClearSelection(iface);
    if (member == u"DeselectChild") return DeselectChild(iface, index);
    return {};
}

// Answers what concerns the selection and an item's interfaces; false for
// every other call.
bool AnswerSelection(const QDBusMessage& message, const QDBusConnection& connection) {
    QAccessibleInterface* iface = InterfaceAt(message.path());
    if (!iface) return false;
    const QString& member = message.member();
    const QList<QVariant> args = message.arguments();
    QVariant answer;
    if (message.interface() == kAccessible && member == u"GetInterfaces") {
        if (OffersSelection(iface) || IsOwnItem(iface)) answer = InterfacesOf(iface);
    } else if (!OffersSelection(iface)) {
        return false;
    } else if (message.interface() == kProperties && args.value(0).toString() == kSelection) {
        const int count = SelectedChildCount(iface);
        if (member == u"Get" && args.value(1).toString() == u"NSelectedChildren") answer = QVariant::fromValue(QDBusVariant(count));
        if (member == u"GetAll") answer = QVariantMap{{QStringLiteral("NSelectedChildren"), count}};
    } else if (message.interface() == kSelection) {
        answer = SelectionCall(iface, member, args.value(0).toInt(), connection);
    }
    if (!answer.isValid()) return false;
    connection.send(message.createReply(answer));
    return true;
}

// The bridge's own answer to `message`, asked over the connection's local
// loop (the call reaches the layer, which hands it to the bridge).
bool asking = false;
QDBusMessage BridgeAnswer(const QDBusMessage& message, const QDBusConnection& connection) {
    QDBusMessage call = QDBusMessage::createMethodCall(connection.baseService(), message.path(), message.interface(),
                                                       message.member());
    call.setArguments(message.arguments());
    asking = true;
    const QDBusMessage answer = connection.call(call);
    asking = false;
    return answer;
}

// AT-SPI's state "checkable", which this bridge leaves out.
constexpr int kCheckableState = 41;

// A check box's states with "checkable"; false when the bridge is to answer.
bool AnswerCheckable(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.interface() != kAccessible || message.member() != u"GetState") return false;
    QAccessibleInterface* iface = InterfaceAt(message.path());
    if (!iface || !iface->state().checkable) return false;
    const QDBusMessage answer = BridgeAnswer(message, connection);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return false;
    QList<uint> states = qdbus_cast<QList<uint>>(answer.arguments().first());
    if (states.size() <= kCheckableState / 32) return false;
    states[kCheckableState / 32] |= 1u << (kCheckableState % 32);
    connection.send(message.createReply(QVariant::fromValue(states)));
    return true;
}

// AT-SPI's role "menu", which this bridge gives no object: the entry of a
// menu bar or menu that opens a submenu is one.
constexpr uint kMenuRole = 33;
const QString kMenuRoleName = QStringLiteral("menu");

bool OpensMenu(QAccessibleInterface* iface) {
    return iface->role() == QAccessible::MenuItem && iface->state().hasPopup;
}

// The role of an entry that opens a menu; false when the bridge is to
// answer.
bool AnswerMenuRole(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.interface() != kAccessible) return false;
    const QString& member = message.member();
    if (member != u"GetRole" && member != u"GetRoleName" && member != u"GetLocalizedRoleName") return false;
    QAccessibleInterface* iface = InterfaceAt(message.path());
    if (!iface || !OpensMenu(iface)) return false;
    connection.send(message.createReply(member == u"GetRole" ? QVariant(kMenuRole) : QVariant(kMenuRoleName)));
    return true;
}

// Stands where the bridge served the objects and hands it what it does not
// answer itself.
class SelectionLayer : public QDBusVirtualObject {
public:
    SelectionLayer(QDBusVirtualObject* bridge, QObject* parent) : QDBusVirtualObject(parent), bridge_(bridge) {}

    QString introspect(const QString& path) const override {
        QString xml = bridge_ ? bridge_->introspect(path) : QString();
        if (QAccessibleInterface* iface = InterfaceAt(path); iface && OffersSelection(iface)) xml += QLatin1String(kSelectionXml);
        return xml;
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (!asking && (AnswerSelection(message, connection) || AnswerCheckable(message, connection) ||
                        AnswerMenuRole(message, connection)))
            return true;
        return bridge_ && bridge_->handleMessage(message, connection);
    }

private:
    QPointer<QDBusVirtualObject> bridge_;
};

// Puts the layer in front of the bridge; false while the bridge is not on
// the bus yet.
bool PlaceLayer() {
    QDBusConnection connection(kBridgeConnection);
    if (!connection.isConnected()) return false;
    auto* served = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(kObjectsPath));
    if (!served) return false;
    if (dynamic_cast<SelectionLayer*>(served)) return true;
    auto* layer = new SelectionLayer(served, served);
    connection.unregisterObject(kObjectsPath, QDBusConnection::UnregisterTree);
    if (connection.registerVirtualObject(kObjectsPath, layer, QDBusConnection::SubPath)) return true;
    delete layer;
    connection.registerVirtualObject(kObjectsPath, served, QDBusConnection::SubPath);
    return false;
}

// The bridge registers its objects right after it turns accessibility on,
// or a little later when the bus's address arrives.
void PlaceLayerSoon(int triesLeft) {
    QTimer::singleShot(triesLeft == 50 ? 0 : 100, QCoreApplication::instance(), [triesLeft] {
        if (!PlaceLayer() && triesLeft > 0) PlaceLayerSoon(triesLeft - 1);
    });
}

class WhenActive : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) PlaceLayerSoon(50);
    }
};

}  // namespace

void InstallAtSpiSelection() {
    static WhenActive observer;
    static const bool installed = (QAccessible::installActivationObserver(&observer), true);
    (void)installed;
    if (QAccessible::isActive()) PlaceLayerSoon(50);
}

}  // namespace qtaccess
