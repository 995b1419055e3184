// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UecpListener.h"

#include <QStringList>

using Uecp::AckCode;
using Uecp::ElementKind;

// Feeds a source's bytes to a stream decoder one at a time, so that a turn stops at a frame's end; the
// end of a datagram ends the frame begun in it (one not ended there is malformed).
class UecpListener::FrameReader : public StreamListener::Reader
{
  public:
    FrameReader(UecpListener &listener, const Sender &sender) : m_listener(listener), m_sender(sender) {}

    bool next(QByteArrayView &bytes, QByteArray &answer) override
    {
        while (!bytes.isEmpty()) {
            const QList<Uecp::Decoded> found = m_decoder.feed(bytes.first(1));
            bytes = bytes.sliced(1);
            // One byte ends at most one frame.
            if (!found.isEmpty()) {
                answer = m_listener.handle(m_sender, found.first(), m_mode);
                return true;
            }
        }
        return false;
    }

    bool end() override
    {
        const QList<Uecp::Decoded> found = m_decoder.finish();
        if (found.isEmpty()) return false;
        m_listener.handle(m_sender, found.first(), m_mode);
        return true;
    }

  private:
    UecpListener &m_listener;
    Sender m_sender;
    Uecp::StreamDecoder m_decoder;
    Uecp::CommunicationMode m_mode = Uecp::CommunicationMode::Unidirectional;
};

namespace {

QString Hex(uint value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

const char *DropText(Uecp::Drop drop)
{
    switch (drop) {
    case Uecp::Drop::BadCrc:
        return "bad CRC";
    case Uecp::Drop::TooLong:
        return "frame too long";
    case Uecp::Drop::None:
    case Uecp::Drop::Malformed:
        break;
    }
    return "malformed frame";
}

QString FrequenciesText(const QList<double> &megahertz)
{
    QStringList texts;
    for (const double mhz : megahertz)
        texts.append(QString::number(mhz, 'f', 1));
    return texts.join(QLatin1Char(','));
}

} // namespace

UecpListener::UecpListener(Handler handler, RefusalLog &refusals, QObject *parent)
    : StreamListener(refusals, parent), m_handler(std::move(handler))
{
}

UecpListener::~UecpListener() = default;

void UecpListener::setAddresses(uint16_t site, uint8_t encoder)
{
    m_site = site & Uecp::MaxSite;
    m_encoder = encoder & Uecp::MaxEncoder;
}

std::unique_ptr<StreamListener::Reader> UecpListener::newReader(const Sender &sender)
{
    return std::make_unique<FrameReader>(*this, sender);
}

QString UecpListener::Text(const Uecp::Element &element)
{
    switch (element.kind) {
    case ElementKind::Pi:
        return QStringLiteral("PI=") + Hex(element.pi, 4);
    case ElementKind::Ps:
        return QStringLiteral("PS=") + QString::fromLatin1(element.ps).trimmed();
    case ElementKind::TaTp:
        return QStringLiteral("TA=%1 TP=%2").arg(int(element.ta)).arg(int(element.tp));
    case ElementKind::Di:
        return QStringLiteral("DI=%1").arg(element.di);
    case ElementKind::Ms:
        return QStringLiteral("MS=%1").arg(int(element.music));
    case ElementKind::Pty:
        return QStringLiteral("PTY=%1").arg(element.pty);
    case ElementKind::Rt:
        return QStringLiteral("RT=") + QString::fromLatin1(element.rt.text).trimmed();
    case ElementKind::Af:
        return QStringLiteral("AF=") + FrequenciesText(element.af.megahertz);
    case ElementKind::CommunicationMode:
        return QStringLiteral("MODE=%1").arg(int(element.mode));
    case ElementKind::Unsupported:
        return QStringLiteral("MEC %1 not carried").arg(Hex(element.mec, 2));
    case ElementKind::Malformed:
        break;
    }
    return QStringLiteral("MEC %1 invalid").arg(Hex(element.mec, 2));
}

bool UecpListener::forThisEncoder(const Uecp::Frame &frame) const
{
    return Uecp::AddressFilter(m_site, m_encoder).accepts(frame);
}

QByteArray UecpListener::handle(const Sender &sender, const Uecp::Decoded &decoded,
                                Uecp::CommunicationMode &mode)
{
    if (!decoded.ok()) return dropped(sender, decoded, mode);
    if (!forThisEncoder(decoded.frame)) {
        ++m_counts.dropped;
        refusals().refused("frame for another encoder",
                           QStringLiteral("frame for site %1, encoder %2 from %3")
                               .arg(decoded.frame.site)
                               .arg(decoded.frame.encoder)
                               .arg(sender.text())
                               .toUtf8());
        return {};
    }
    ++m_counts.received;
    const QList<Uecp::Element> elements = Uecp::Split(decoded.frame.message);
    QStringList texts;
    // The first element's code that is not Ok, as the codec read it or as it was carried out.
    AckCode ack = Uecp::FrameAck(elements);
    for (const Uecp::Element &element : elements) {
        texts.append(Text(element));
        const AckCode carried = carry(sender, element, mode);
        if (ack == AckCode::Ok) ack = carried;
    }
    if (ack != AckCode::Ok) ++m_counts.refused;
    return answer(sender, decoded.frame, ack, mode, texts.join(QStringLiteral("; ")));
}

QByteArray UecpListener::dropped(const Sender &sender, const Uecp::Decoded &decoded,
                                 Uecp::CommunicationMode mode)
{
    ++m_counts.dropped;
    const char *kind = DropText(decoded.drop);
    refusals().refused(kind, QStringLiteral("%1 from %2").arg(QLatin1String(kind), sender.text()).toUtf8());
    const QString text = QStringLiteral("(%1)").arg(QLatin1String(kind));
    // An acknowledgement needs the frame's counter, and goes only to an address this encoder answers to.
    if (!decoded.headerKnown || !forThisEncoder(decoded.frame)) {
        if (m_observer) m_observer({sender, text, Uecp::DropAck(decoded.drop), false});
        return {};
    }
    return answer(sender, decoded.frame, Uecp::DropAck(decoded.drop), mode, text);
}

AckCode UecpListener::carry(const Sender &sender, const Uecp::Element &element, Uecp::CommunicationMode &mode)
{
    switch (element.kind) {
    case ElementKind::CommunicationMode:
        mode = element.mode;
        return AckCode::Ok;
    case ElementKind::Unsupported:
        if (!m_unsupportedLogged.contains(element.mec)) {
            m_unsupportedLogged.insert(element.mec);
            refusals().refused("element not carried",
                               QStringLiteral("element %1 is not carried by this encoder (first from %2)")
                                   .arg(Hex(element.mec, 2), sender.text())
                                   .toUtf8());
        }
        return element.ack;
    case ElementKind::Malformed:
        refusals().refused(
            "invalid element",
            QStringLiteral("element %1 invalid from %2").arg(Hex(element.mec, 2), sender.text()).toUtf8());
        return element.ack;
    default:
        return m_handler(sender, element);
    }
}

QByteArray UecpListener::answer(const Sender &sender, const Uecp::Frame &frame, AckCode ack,
                                Uecp::CommunicationMode mode, const QString &text)
{
    QByteArray bytes;
    if (sender.transport != Transport::Udp && Uecp::AckWanted(mode, ack))
        bytes = Uecp::AckFrame(m_site ? m_site : frame.site, m_encoder ? m_encoder : frame.encoder,
                               frame.sequence, ack);
    if (m_observer) m_observer({sender, text, ack, !bytes.isEmpty()});
    return bytes;
}
