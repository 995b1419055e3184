// SPDX-License-Identifier: GPL-3.0-or-later
// The listening end of UECP (shared/UecpFrame.h, shared/UecpMessages.h) on a TCP port and a UDP port. A TCP
// client's bytes go through a stream decoder (a frame may come cut across reads), a datagram through the
// datagram decoder. A frame for another site or encoder (setAddresses; 0 accepts all) is dropped; a frame
// with a bad CRC, over the standard's length or malformed is dropped, counted and logged. A good frame's
// elements are split: each element of a kind this encoder carries (PI, PS, TA/TP, DI, MS, PTY, RT, AF)
// that decoded well goes to the handler; the communication mode element (0x2C) sets the client's mode; an
// element of another code is acknowledged "message unknown" (3), and logged once for each code.
//
// Acknowledgements go back on TCP only, as the client's communication mode asks (none until it sends
// 0x2C; requested response: the negative ones; spontaneous response: every one), one frame for each frame
// received, from this encoder's addresses (the frame's own where they are 0). UECP over UDP has no way
// back in the standard: nothing is sent there.
//
// The limits, the allowed senders and the turns of the event loop are StreamListener's
// (platform/StreamListener.h). Counts: received the frames for this encoder, refused those acknowledged
// with a code other than ok, dropped the frames for other addresses or not read whole, and the
// connections and datagrams not taken.
#pragma once

#include "platform/StreamListener.h"
#include "shared/UecpMessages.h"

#include <QSet>

#include <functional>

class UecpListener : public StreamListener
{
  public:
    // Carries an element of a kind this encoder carries on (its ack is Ok); what to acknowledge it with
    // (Ok, or "message unknown" when the encoder cannot take it now, such as an AF list for a model
    // without one).
    using Handler = std::function<Uecp::AckCode(const Sender &, const Uecp::Element &)>;
    struct Received
    {
        Sender sender;
        // The frame's elements in short ("PS=RADIO 1; RT=Artist - Title"), or why it was dropped.
        QString text;
        Uecp::AckCode ack = Uecp::AckCode::Ok;
        // Whether the acknowledgement was sent back.
        bool acknowledged = false;
    };
    // Told of every frame from an allowed sender after it was handled.
    using Observer = std::function<void(const Received &)>;

    // The log is the caller's and outlives the listener.
    UecpListener(Handler handler, RefusalLog &refusals, QObject *parent = nullptr);
    ~UecpListener() override;

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    // This encoder's site (0..1023) and encoder (0..63) address; 0 accepts any.
    void setAddresses(uint16_t site, uint8_t encoder);

    // An element in short, as the observer is told it: "PI=D3C2", "AF=87.6,107.9", "MEC 06 not carried".
    static QString Text(const Uecp::Element &element);

  protected:
    std::unique_ptr<Reader> newReader(const Sender &sender) override;

  private:
    class FrameReader;

    // Handles one thing a decoder found, with the mode of the client it came from; the bytes to answer.
    QByteArray handle(const Sender &sender, const Uecp::Decoded &decoded, Uecp::CommunicationMode &mode);
    QByteArray dropped(const Sender &sender, const Uecp::Decoded &decoded, Uecp::CommunicationMode mode);
    // The element carried out; its acknowledgement code.
    Uecp::AckCode carry(const Sender &sender, const Uecp::Element &element, Uecp::CommunicationMode &mode);
    // The acknowledgement of `frame` when the mode wants it (TCP only); tells the observer.
    QByteArray answer(const Sender &sender, const Uecp::Frame &frame, Uecp::AckCode ack,
                      Uecp::CommunicationMode mode, const QString &text);
    bool forThisEncoder(const Uecp::Frame &frame) const;

    Handler m_handler;
    Observer m_observer;
    uint16_t m_site = 0;
    uint8_t m_encoder = 0;
    // The element codes not carried that were logged.
    QSet<uint8_t> m_unsupportedLogged;
};
