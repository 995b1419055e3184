#include "elements/hiMailSlot_Client.h"

#include "platform/LocalSlot.h"
#include "runtime/Read.h"

#include <QLocalSocket>

namespace {
// A local socket connects or fails at once; the waits only bound a peer that stopped reading.
constexpr int WaitMs = 5000;

bool sendMessage(const QString &path, const QByteArray &text)
{
    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(WaitMs)) return false;
    bool written = socket.write(text) == text.size();
    while (written && socket.bytesToWrite() > 0)
        written = socket.waitForBytesWritten(WaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(WaitMs);
    return written;
}
} // namespace

void THIMailSlot_Client::doSendSlotMessage(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, TEventPoint());
    const QString path = LocalSlotPath(SlotName);
    const bool sent = !path.isEmpty() && sendMessage(path, text);
    ContinueWithInteger(data, onSlotMessageSent, sent ? 1 : 0);
}
