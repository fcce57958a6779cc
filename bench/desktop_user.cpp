// A user at the desktop, for the desktop drop-out benchmark: an assistive
// technology client on the accessibility bus, and a hand on the mouse and
// keyboard through the X server's XTEST extension.
//
// Like a screen reader it registers for every object, window and focus
// event, so the program's accessibility bridge sends each change it makes
// (every lit cell of a strum, every label) over D-Bus, and it receives and
// counts them. It finds the controls it needs in the program's accessible
// tree by their names and screen extents, picks A minor with clicks and key
// presses, then presses "Найти" a number of times, waiting between presses
// for the strum to ring out.
//
// Usage: strunova_bench_desktop_user STRUMS PAUSE_MS
// The environment gives DISPLAY and DBUS_SESSION_BUS_ADDRESS.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

const char *const Name = "desktop_user";
const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// AT-SPI roles we look for.
constexpr uint RolePushButton = 43;
constexpr uint RoleComboBox = 11;
// The bit of the "showing" state in the first word of GetState's answer.
constexpr uint StateShowing = 25;
// Screen coordinates for Component.GetExtents.
constexpr uint ScreenCoordinates = 0;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s: %s\n", Name, qPrintable(what));
    std::exit(1);
}

// Keeps the event loop running, so D-Bus signals are delivered meanwhile.
void pause(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

struct ObjectReference {
    QString service;
    QString path;
};

// One accessible object of the program: what a screen reader reads of it.
struct Accessible {
    ObjectReference reference;
    QString name;
    uint role = 0;
    QRect extents;
};

class AccessibilityBus : public QObject {
    Q_OBJECT
public:
    AccessibilityBus() : m_bus(connectToBus()) {}

    // Registers for the events a screen reader listens to and receives them.
    void listen()
    {
        for (const char *event : {"object:", "window:", "focus:"}) {
            QDBusMessage call = QDBusMessage::createMethodCall(Registry, QStringLiteral("/org/a11y/atspi/registry"),
                                                               QStringLiteral("org.a11y.atspi.Registry"),
                                                               QStringLiteral("RegisterEvent"));
            call << QString::fromLatin1(event);
            const QDBusMessage reply = m_bus.call(call);
            if (reply.type() == QDBusMessage::ErrorMessage)
                fail(QStringLiteral("the registry refused the listener: ") + reply.errorMessage());
        }
        // QtDBus delivers signals to a named slot only.
        for (const char *kind : {"Object", "Window", "Focus"}) {
            const QString interface = QStringLiteral("org.a11y.atspi.Event.") + QLatin1String(kind);
            for (const char *member : {"PropertyChange", "StateChanged", "ChildrenChanged", "VisibleDataChanged",
                                       "BoundsChanged", "TextChanged", "TextCaretMoved", "SelectionChanged",
                                       "ActiveDescendantChanged", "Focus", "Activate", "Deactivate", "Create",
                                       "Destroy", "Minimize", "Restore", "Move", "Resize"})
                m_bus.connect(QString(), QString(), interface, QLatin1String(member), this,
                              SLOT(eventReceived(QDBusMessage)));
        }
    }

    int eventsReceived() const { return m_events; }

    // Whether the object is on the screen now (AT-SPI's "showing" state).
    bool isShowing(const ObjectReference &object)
    {
        const QDBusMessage reply = call(object, AccessibleInterface, QStringLiteral("GetState"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        const QDBusArgument states = reply.arguments().constFirst().value<QDBusArgument>();
        QList<uint> words;
        states >> words;
        return !words.isEmpty() && (words.constFirst() & (1u << StateShowing));
    }

    // The accessible objects of the application whose name is given, found by
    // walking its tree from its root.
    std::vector<Accessible> objectsOf(const QString &application)
    {
        for (const ObjectReference &app : children({Registry, RootPath})) {
            if (property(app, QStringLiteral("Name")).toString() != application)
                continue;
            std::vector<Accessible> found;
            walk(app, found, 0);
            return found;
        }
        return {};
    }

public Q_SLOTS:
    void eventReceived(const QDBusMessage &) { ++m_events; }

private:
    static QDBusConnection connectToBus()
    {
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
            QStringLiteral("GetAddress")));
        if (!address.isValid())
            fail(QStringLiteral("no accessibility bus: ") + address.error().message());
        QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
        if (!bus.isConnected())
            fail(QStringLiteral("cannot connect to the accessibility bus ") + address.value());
        return bus;
    }

    QDBusMessage call(const ObjectReference &object, const QString &interface, const QString &method,
                      const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
        message.setArguments(arguments);
        return m_bus.call(message, QDBus::Block, 5000);
    }

    QVariant property(const ObjectReference &object, const QString &name)
    {
        const QDBusMessage reply = call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {AccessibleInterface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

    std::vector<ObjectReference> children(const ObjectReference &object)
    {
        const QDBusMessage reply = call(object, AccessibleInterface, QStringLiteral("GetChildren"));
        std::vector<ObjectReference> result;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return result;
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            ObjectReference child;
            QDBusObjectPath path;
            list.beginStructure();
            list >> child.service >> path;
            list.endStructure();
            child.path = path.path();
            result.push_back(child);
        }
        list.endArray();
        return result;
    }

    QRect extents(const ObjectReference &object)
    {
        const QDBusMessage reply = call(object, QStringLiteral("org.a11y.atspi.Component"),
                                        QStringLiteral("GetExtents"), {ScreenCoordinates});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        const QDBusArgument box = reply.arguments().constFirst().value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        box.beginStructure();
        box >> x >> y >> width >> height;
        box.endStructure();
        return {x, y, width, height};
    }

    void walk(const ObjectReference &object, std::vector<Accessible> &found, int depth)
    {
        if (depth > 30)
            return;
        for (const ObjectReference &child : children(object)) {
            Accessible accessible;
            accessible.reference = child;
            accessible.name = property(child, QStringLiteral("Name")).toString();
            const QDBusReply<uint> role = m_bus.call(QDBusMessage::createMethodCall(
                child.service, child.path, AccessibleInterface, QStringLiteral("GetRole")));
            accessible.role = role.isValid() ? role.value() : 0;
            if (accessible.role == RolePushButton || accessible.role == RoleComboBox)
                accessible.extents = extents(child);
            found.push_back(accessible);
            // A combo box's list of items is not needed and may be long.
            if (accessible.role != RoleComboBox)
                walk(child, found, depth + 1);
        }
    }

    QDBusConnection m_bus;
    int m_events = 0;
};

// Mouse and keyboard through XTEST: to the program these are the same
// events a real mouse and keyboard make.
class Hand {
public:
    Hand()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            fail(QStringLiteral("no X display"));
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_root = screens.data->root;
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!xtest || !xtest->present)
            fail(QStringLiteral("the X server has no XTEST extension"));
    }
    ~Hand() { xcb_disconnect(m_connection); }

    // The whole screen as it is now, saved as a picture.
    void saveScreen(const QString &path)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, ~0u),
            nullptr);
        if (!image)
            return;
        // A 24-bit screen sends 32 bits a pixel, blue first.
        const QImage picture(xcb_get_image_data(image), screen->width_in_pixels, screen->height_in_pixels,
                             QImage::Format_RGB32);
        picture.save(path);
        std::free(image);
    }
    Hand(const Hand &) = delete;
    Hand &operator=(const Hand &) = delete;

    void click(QPoint where)
    {
        fake(XCB_MOTION_NOTIFY, 0, where);
        pause(60);
        fake(XCB_BUTTON_PRESS, 1);
        pause(70);
        fake(XCB_BUTTON_RELEASE, 1);
    }

    // Presses and releases the key of a keysym.
    void key(xcb_keysym_t keysym)
    {
        const xcb_keycode_t code = keycodeOf(keysym);
        fake(XCB_KEY_PRESS, code);
        pause(40);
        fake(XCB_KEY_RELEASE, code);
        pause(60);
    }

private:
    void fake(uint8_t type, uint8_t detail, QPoint where = {})
    {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? m_root : XCB_NONE,
                            static_cast<int16_t>(where.x()), static_cast<int16_t>(where.y()), 0);
        xcb_flush(m_connection);
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const uint8_t count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr);
        if (!mapping)
            fail(QStringLiteral("no keyboard mapping"));
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perCode = mapping->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        for (int code = 0; code < count && !found; ++code)
            for (int column = 0; column < perCode && !found; ++column)
                if (keysyms[code * perCode + column] == keysym)
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
        std::free(mapping);
        if (!found)
            fail(QStringLiteral("no key gives keysym 0x%1").arg(keysym, 0, 16));
        return found;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};

std::optional<Accessible> findObject(const std::vector<Accessible> &objects,
                                     const std::function<bool(const Accessible &)> &matches)
{
    for (const Accessible &object : objects)
        if (matches(object) && !object.extents.isEmpty())
            return object;
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3)
        fail(QStringLiteral("usage: strunova_bench_desktop_user STRUMS PAUSE_MS"));
    const int strums = std::atoi(argv[1]);
    const int pauseMs = std::atoi(argv[2]);

    AccessibilityBus accessibility;
    accessibility.listen();
    Hand hand;

    // The program registers itself on the accessibility bus at start; its
    // main window comes up once the splash has gone, and only then do its
    // controls have their places on the screen.
    std::vector<Accessible> objects;
    QElapsedTimer waited;
    waited.start();
    std::optional<Accessible> find;
    while (!find) {
        objects = accessibility.objectsOf(QStringLiteral("strunova"));
        find = findObject(objects,
                          [](const Accessible &o) { return o.role == RolePushButton && o.name == QStringLiteral("Найти"); });
        if (find && !accessibility.isShowing(find->reference))
            find.reset();
        if (!find && waited.elapsed() > 30000)
            fail(QStringLiteral("no \"Найти\" button in the program's accessible tree"));
        if (!find)
            pause(300);
    }
    // The chord's controls sit left of "Найти" in one row: the root note's
    // list, then the chord kind's editable list.
    std::vector<Accessible> combos;
    for (const Accessible &object : objects)
        if (object.role == RoleComboBox && !object.extents.isEmpty()
            && std::abs(object.extents.center().y() - find->extents.center().y()) < 6
            && object.extents.right() < find->extents.left())
            combos.push_back(object);
    std::sort(combos.begin(), combos.end(),
              [](const Accessible &a, const Accessible &b) { return a.extents.left() < b.extents.left(); });
    if (combos.size() < 2)
        fail(QStringLiteral("the chord's lists are not left of \"Найти\""));
    std::printf("accessible objects: %zu; \"Найти\" at %d,%d; root list \"%s\", kind list \"%s\"\n", objects.size(),
                find->extents.center().x(), find->extents.center().y(), qPrintable(combos[0].name),
                qPrintable(combos[1].name));

    const QString screenshots = qEnvironmentVariable("SCREENSHOTS");
    if (!screenshots.isEmpty())
        hand.saveScreen(screenshots + QStringLiteral("/start.png"));
    // A minor: the root's list opened with a click, "A" typed and taken with
    // Return; the kind's text rubbed out and "m" typed in its place (Ctrl+A is
    // the program's own shortcut, not "select all").
    hand.click(combos[0].extents.center());
    pause(300);
    hand.key('a');
    hand.key(0xff0d); // Return
    pause(200);
    hand.click(combos[1].extents.topLeft() + QPoint(combos[1].extents.width() / 3, combos[1].extents.height() / 2));
    pause(200);
    hand.key(0xff57); // End
    for (int i = 0; i < 6; ++i)
        hand.key(0xff08); // BackSpace
    hand.key('m');
    pause(500);
    // SCREENSHOTS=DIR keeps pictures of the screen with the chord picked and
    // during the first strum.
    if (!screenshots.isEmpty())
        hand.saveScreen(screenshots + QStringLiteral("/picked.png"));

    const int before = accessibility.eventsReceived();
    for (int strum = 0; strum < strums; ++strum) {
        hand.click(find->extents.center());
        if (strum == 0 && !screenshots.isEmpty()) {
            pause(700);
            hand.saveScreen(screenshots + QStringLiteral("/strumming.png"));
            pause(pauseMs - 700);
            continue;
        }
        pause(pauseMs);
    }
    const int during = accessibility.eventsReceived() - before;
    std::printf("strums pressed: %d; accessibility events received during them: %d (%.0f a strum)\n", strums, during,
                strums ? double(during) / strums : 0.0);
    return 0;
}

#include "desktop_user.moc"
