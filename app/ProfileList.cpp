// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProfileList.h"

#include "app/StatusText.h"
#include "shared/CommandProtocol.h"
#include "shared/LocalSlot.h"
#include "shared/LocalSocket.h"
#include "shared/Profile.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype NameColumn = 34;

// How the current profile's program stands: "running" and its link, or "not running".
QString profileState(int waitMs)
{
    const QString slot = LocalSlotPath("Quiven");
    QByteArray line;
    if (slot.isEmpty() || AskLocalSocket(slot + QLatin1String(CommandProtocol::SocketSuffix),
                                         R"({"cmd":"status"})"
                                         "\n",
                                         waitMs, line) != LocalAnswer::Answered)
        return u"not running\n"_s;
    const QJsonObject status = QJsonDocument::fromJson(line).object();
    if (!status.value(u"ok").toBool()) return u"running\n"_s;
    return u"running, "_s + LinkText(status);
}
} // namespace

QString ProfileListText(int waitMs)
{
    QString out;
    for (const QString &profile : QStringList{QString()} + NamedProfiles()) {
        SetCurrentProfile(profile);
        out +=
            (profile.isEmpty() ? u"(default)"_s : profile).leftJustified(NameColumn) + profileState(waitMs);
    }
    SetCurrentProfile(QString());
    return out;
}
