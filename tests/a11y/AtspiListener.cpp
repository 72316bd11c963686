// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtspiListener.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace
{

// The registry's bus name serves as the interface name too in the RegisterEvent call.
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");

// A report is one line: the three fields percent-encoded, separated by tabs.
QByteArray Encoded(const QString& text)
{
    // A tab becomes %09 and a line break %0A, so text inside a field can't be taken for a
    // separator or the end of a report.
    return text.toUtf8().toPercentEncoding();
}
QString Decoded(const std::string& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(field)));
}

void Say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is normally buffered in blocks; without the flush a reader could wait long
    // for a line already written.
    std::fflush(stdout);
}

// Turns each change of an accessible description into one report line. It runs on the event loop
// that RunAtspiListener starts, and asks the sending application for what the signal leaves out.
class Ears : public QObject
{
    Q_OBJECT
public:
    explicit Ears(const QDBusConnection& bus) : bus_(bus) {}

public Q_SLOTS:
    void propertyChanged(const QDBusMessage& signal)
    {
        const QVariantList args = signal.arguments();
        // The new value is the fourth argument, read below as args.at(3), so a shorter signal is
        // dropped first.
        if (args.size() < 4)
            return;
        const QString property = args.at(0).toString();
        if (property != QLatin1String("accessible-description"))
            return;
        // Qt's bridge sends the change without the text (its value is the object itself): the
        // text is read back from the object, as the screen readers' library does then.
        const QVariant value = qvariant_cast<QDBusVariant>(args.at(3)).variant();
        const QString text = value.metaType() == QMetaType::fromType<QString>()
                                 ? value.toString()
                                 : read(signal, QStringLiteral("Description"));
        // The name is asked for only now, so it is the object's name at the time of the report,
        // not at the time of the change.
        Say(Encoded(property) + '\t' + Encoded(read(signal, QStringLiteral("Name"))) + '\t' +
            Encoded(text));
    }

private:
    // A property of the object that sent the change, asked of its application.
    QString read(const QDBusMessage& signal, const QString& property) const
    {
        // The signal's own service and path lead back to the object that sent it.
        QDBusMessage ask = QDBusMessage::createMethodCall(
            signal.service(), signal.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        ask << QStringLiteral("org.a11y.atspi.Accessible") << property;
        // Blocks for at most five seconds; signals arriving meanwhile are handled after this
        // report.
        const QDBusMessage answer = bus_.call(ask, QDBus::Block, 5000);
        // An error, a timeout or an empty answer yields "?", so the report still goes out with its
        // three fields.
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
            return QStringLiteral("?");
        return qvariant_cast<QDBusVariant>(answer.arguments().at(0)).variant().toString();
    }

    QDBusConnection bus_;
};

// The reason goes out as a line without tabs, which readReports would not take for a change; the 1
// is meant as the exit code.
int Failed(const char* why)
{
    Say(QByteArray("failed ") + why);
    return 1;
}

} // namespace

// Finds the accessibility bus through the session bus, subscribes to its property changes,
// registers with the registry, says "ready" and then serves signals until the event loop ends.
// Each step needs the one before it, and a failed one ends the run through Failed.
int RunAtspiListener(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return Failed("no session bus");
    // The launcher takes its name once the accessibility bus runs.
    const QDeadlineTimer deadline(15000);
    // Asks every 50 ms until the name appears or the 15 seconds are used up.
    while (!session.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus"))) {
        if (deadline.hasExpired())
            return Failed("no accessibility bus launcher on the session bus");
        QThread::msleep(50);
    }
    const QDBusReply<QString> address =
        session.call(QDBusMessage::createMethodCall(
                         QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                         QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                     QDBus::Block, 10000);
    if (!address.isValid() || address.value().isEmpty())
        return Failed("no accessibility bus address");
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    if (!bus.isConnected())
        return Failed("the accessibility bus does not answer");

    Ears ears(bus);
    // The empty service and path match every sender and object. Subscribing comes before
    // registering, so that no event sent because of the registration is missed.
    if (!bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                     QStringLiteral("PropertyChange"), &ears, SLOT(propertyChanged(QDBusMessage))))
        return Failed("cannot listen on the accessibility bus");
    // Applications send only the kinds of event some listener registered for.
    QDBusMessage registration = QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry,
                                                               QStringLiteral("RegisterEvent"));
    registration << QStringLiteral("object:property-change") << QStringList() << QString();
    const QDBusMessage registered = bus.call(registration, QDBus::Block, 10000);
    if (registered.type() != QDBusMessage::ReplyMessage)
        return Failed("the registry refused the listener");
    // Said only once both the subscription and the registration stand, so whoever waits for this
    // line can start causing changes.
    Say("ready");
    return app.exec();
}

// Takes in waiting reports first. The reference is to the live list, which later calls of all()
// and clear() change.
const std::vector<HeardChange>& HeardChanges::all()
{
    readReports();
    return heard_;
}

// Reads before clearing, so that reports already waiting are dropped too instead of turning up in
// the next all().
void HeardChanges::clear()
{
    readReports();
    heard_.clear();
}

void HeardChanges::readReports()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        // Zero is the end of the stream, and a negative result an error, such as nothing waiting
        // on a non-blocking descriptor; both end the reading.
        if (got <= 0)
            break;
        partial_.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t end;
    // Only whole lines are taken; a report cut off by the end of a read stays in partial_ until
    // the rest arrives.
    while ((end = partial_.find('\n')) != std::string::npos) {
        const std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        const std::size_t first = line.find('\t');
        // Without a tab, first is npos and first + 1 wraps to 0; the second search then finds
        // nothing either, and the line is skipped.
        const std::size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        // With tabs at 1 and 4, the middle field starts at 2 and is 4 - 1 - 1 = 2 characters long.
        // Decoding comes after the split, so encoded tabs can't shift the fields.
        heard_.push_back({Decoded(line.substr(0, first)),
                          Decoded(line.substr(first + 1, second - first - 1)),
                          Decoded(line.substr(second + 1))});
    }
}

#include "AtspiListener.moc"
