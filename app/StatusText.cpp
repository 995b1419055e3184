// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusText.h"

#include "shared/CommandProtocol.h"

#include <QJsonArray>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
QString onOff(const QJsonValue &value)
{
    return value.toBool() ? u"on"_s : u"off"_s;
}

// Whether `c` would act on the terminal or turn the line around rather than show: control characters,
// the line and paragraph separators, the direction embeddings, overrides and isolates.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A text of the status as it may be printed: control characters as "\xNN" or "\uNNNN".
QString printable(const QString &value)
{
    QString out;
    for (const char32_t c : value.toUcs4()) {
        if (!isControl(c))
            out += QString::fromUcs4(&c, 1);
        else
            out += (c <= 0xFF ? u"\\x"_s : u"\\u"_s) +
                   QString::number(uint(c), 16).toUpper().rightJustified(c <= 0xFF ? 2 : 4, u'0');
    }
    return out;
}

QString text(const QJsonObject &object, const char *name)
{
    return printable(object.value(QLatin1String(name)).toString());
}

QString dynamicLine(const QJsonObject &status, const char *name, const QString &caption)
{
    const QJsonObject dynamic = status.value(QLatin1String(name)).toObject();
    QString line = caption + u": "_s + onOff(dynamic.value(u"on"));
    if (!text(dynamic, "source").isEmpty()) line += u" ("_s + text(dynamic, "source") + u')';
    return line + u'\n';
}

QString temperatureLine(const QJsonArray &temperatures)
{
    QString line = u"Temperatures:"_s;
    for (const QJsonValue &entry : temperatures) {
        const QJsonObject sensor = entry.toObject();
        const QJsonValue celsius = sensor.value(u"celsius");
        line += u" sensor %1 "_s.arg(sensor.value(u"sensor").toInt());
        line += celsius.isNull() ? u"no reading"_s
                                 : u"%1 C at %2"_s.arg(celsius.toDouble()).arg(text(sensor, "time"));
        line += u';';
    }
    line.chop(1);
    return line + u'\n';
}

// A field that is on the air, or "-" while none of it has gone out.
QString onAir(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined() || value == QJsonValue(QString())) return u"-"_s;
    if (value.isBool()) return onOff(value);
    return value.isDouble() ? QString::number(value.toInt()) : printable(value.toString());
}

} // namespace

QString LinkText(const QJsonObject &status)
{
    const QString state = text(status, "link"), port = text(status, "port"),
                  reason = text(status, "linkReason");
    const QString why = reason.isEmpty() ? QString() : u" ("_s + reason + u')';
    if (status.value(u"connected").toBool())
        return u"connected to %1 (%2)\n"_s.arg(port, text(status, "model"));
    if (state == u"connecting") return u"not connected: connecting to %1\n"_s.arg(port);
    if (state == u"waiting") return u"not connected: waiting for %1%2\n"_s.arg(port, why);
    if (state == u"failed") return u"not connected: the connect to %1 failed%2\n"_s.arg(port, why);
    if (state == u"lost") {
        const bool plain = reason == QLatin1String(CommandProtocol::PlainLostReason);
        return u"not connected: the link to %1 is lost, reconnecting%2\n"_s.arg(port,
                                                                                plain ? QString() : why);
    }
    return u"not connected\n"_s;
}

namespace {

// What waits for the link, field by field.
QString pendingLine(const QJsonObject &status)
{
    const QJsonObject pending = status.value(u"pending").toObject();
    if (pending.isEmpty()) return {};
    QStringList fields;
    for (auto it = pending.begin(); it != pending.end(); ++it)
        fields << it.key().toUpper() + u' ' +
                      (it.value().isString() ? u'"' + printable(it.value().toString()) + u'"'
                                             : onAir(it.value()));
    return u"Waiting for the link: "_s + fields.join(u", "_s) + u'\n';
}

QString nowPlayingLine(const QJsonObject &status)
{
    const QJsonObject now = status.value(u"nowPlaying").toObject();
    QString line = u"Now playing: \""_s + text(now, "title") + u'"';
    // The title as it was pushed, when the encoder's code page could not take it as it was.
    if (text(now, "source") == u"command" && text(now, "pushed") != text(now, "title"))
        line += u" (pushed as \"%1\")"_s.arg(text(now, "pushed"));
    if (!text(now, "source").isEmpty())
        line += u" (from the %1, since %2)"_s.arg(text(now, "source"), text(now, "changed"));
    if (now.value(u"fallback").toBool()) line += u", fallback text in force"_s;
    return line + u'\n';
}
// Where the automation ports listen and what came through them; nothing while none is on.
QString automationLine(const QJsonObject &status)
{
    const QJsonObject automation = status.value(u"automation").toObject();
    QStringList where;
    for (const QJsonValue &entry : automation.value(u"listening").toArray()) {
        const QJsonObject port = entry.toObject();
        where << u"%1 %2 %3:%4"_s
                     .arg(text(port, "protocol").toUpper(), text(port, "transport").toUpper(),
                          text(port, "address"))
                     .arg(port.value(u"port").toInt());
    }
    if (!text(automation, "virtualPort").isEmpty())
        where << u"virtual port "_s + text(automation, "virtualPort");
    const QString problems = text(automation, "problems");
    if (where.isEmpty() && problems.isEmpty()) return {};
    QString line = u"Automation: "_s + (where.isEmpty() ? u"not listening"_s : where.join(u", "_s));
    line += u"; %1 received, %2 refused, %3 dropped"_s.arg(automation.value(u"received").toInteger())
                .arg(automation.value(u"refused").toInteger())
                .arg(automation.value(u"dropped").toInteger());
    if (!problems.isEmpty()) line += u" ("_s + problems + u')';
    return line + u'\n';
}
} // namespace

QString StatusText(const QJsonObject &status)
{
    QString out = u"Quiven %1: "_s.arg(text(status, "version"));
    out += LinkText(status);
    out += u"PI %1  PTY %2  DI %3  TP %4  TA %5  M/S %6  CT %7\n"_s.arg(
        onAir(status.value(u"pi")), onAir(status.value(u"pty")), onAir(status.value(u"di")),
        onAir(status.value(u"tp")), onAir(status.value(u"ta")), onAir(status.value(u"ms")),
        onOff(status.value(u"ct")));
    out += u"PS \"%1\"\nRT \"%2\"\n"_s.arg(text(status, "ps"), text(status, "rt"));
    out += pendingLine(status);
    out += dynamicLine(status, "dps", u"Dynamic PS"_s) + dynamicLine(status, "drt", u"Dynamic RT"_s);
    out += temperatureLine(status.value(u"temperatures").toArray());
    return out + nowPlayingLine(status) + automationLine(status);
}
