// SPDX-License-Identifier: GPL-3.0-or-later
// Which names the server answers to, against DNS rebinding (a page of another name that its DNS turns into
// this computer's address) and against pages of other origins. A Host header or an Origin must name the
// listen address (any IP address when listening on all of them), "localhost", or a name of the HostNames
// setting, with the port the server listens on. A name of the setting given without a port also passes
// without one (the port of the scheme: a reverse proxy in front); given with one, only with that one.
#pragma once

#include "shared/RemoteConfig.h"

#include <QHostAddress>

class HostCheck
{
  public:
    explicit HostCheck(const RemoteConfig &config);

    // The port actually listened on (the configured one until known).
    void setPort(quint16 port)
    {
        m_port = port;
        m_lastAllowed.clear();
    }
    // A Host header's value: "name", "name:port", "[v6]:port". An empty one passes (no browser omits it).
    bool hostAllowed(QByteArrayView host) const;
    // An Origin header's value: "scheme://name[:port]".
    bool originAllowed(QByteArrayView origin) const;

  private:
    // `schemePort`: the port a URL without one means.
    bool nameAllowed(const QUrl &url, int schemePort) const;

    QHostAddress m_listen;
    QStringList m_names;
    quint16 m_port;
    bool m_tls;
    mutable QByteArray m_lastAllowed;
};
