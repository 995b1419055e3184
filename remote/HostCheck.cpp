// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/HostCheck.h"

#include <QUrl>

namespace {
bool IsWildcard(const QHostAddress &address)
{
    return address == QHostAddress(QHostAddress::AnyIPv4) || address == QHostAddress(QHostAddress::AnyIPv6);
}
} // namespace

HostCheck::HostCheck(const RemoteConfig &config)
    : m_names(config.hostNames), m_port(config.port), m_tls(config.tls())
{
    const QString address = config.address.trimmed();
    m_listen = address.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                   ? QHostAddress(QHostAddress::LocalHost)
                   : QHostAddress(address);
}

bool HostCheck::hostAllowed(QByteArrayView host) const
{
    // Every request of a client names the same host: the last one allowed is known without parsing.
    if (host.isEmpty() || host == m_lastAllowed) return true;
    if (!nameAllowed(QUrl::fromEncoded("http://" + host.toByteArray(), QUrl::StrictMode), m_tls ? 443 : 80))
        return false;
    m_lastAllowed = host.toByteArray();
    return true;
}

bool HostCheck::originAllowed(QByteArrayView origin) const
{
    const QUrl url = QUrl::fromEncoded(origin.toByteArray(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    return nameAllowed(url, scheme == QLatin1String("https") ? 443 : 80);
}

bool HostCheck::nameAllowed(const QUrl &url, int schemePort) const
{
    // Only a name and a port: no user, path, query or fragment.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return false;
    const QString name = url.host();
    const int port = url.port(-1);
    const QString withPort = name + QLatin1Char(':') + QString::number(port);
    if (m_names.contains(withPort) || (port == -1 && m_names.contains(name))) return true;
    if (url.port(schemePort) != m_port) return false;
    if (name == QLatin1String("localhost") || m_names.contains(name)) return true;
    const QHostAddress address(name);
    return !address.isNull() && (address == m_listen || IsWildcard(m_listen));
}
