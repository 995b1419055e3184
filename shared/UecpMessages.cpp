// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/UecpMessages.h"

namespace Uecp {

namespace {

// How an element is measured: DSN and PSN then a fixed number of bytes; DSN, PSN and a MEL; a MEL right
// after the code; one fixed number of bytes right after the code.
enum class Form { DsnPsnFixed, DsnPsnMel, Mel, Fixed };

struct Layout
{
    uint8_t mec;
    Form form;
    uint8_t length; // the fixed forms' data bytes
};

constexpr Layout Layouts[] = {
    {Mec::Pi, Form::DsnPsnFixed, 2},   {Mec::Ps, Form::DsnPsnFixed, 8},
    {Mec::TaTp, Form::DsnPsnFixed, 1}, {Mec::Di, Form::DsnPsnFixed, 1},
    {Mec::Ms, Form::DsnPsnFixed, 1},   {Mec::Pin, Form::DsnPsnFixed, 2},
    {Mec::Pty, Form::DsnPsnFixed, 1},  {Mec::Rt, Form::DsnPsnMel, 0},
    {Mec::Af, Form::Mel, 0},           {Mec::Request, Form::Mel, 0},
    {Mec::RdsOnOff, Form::Fixed, 1},   {Mec::CommunicationMode, Form::Fixed, 1},
    {Mec::Ptyn, Form::DsnPsnFixed, 8},
};

const Layout *LayoutOf(uint8_t mec)
{
    for (const Layout &layout : Layouts)
        if (layout.mec == mec) return &layout;
    return nullptr;
}

// FM alternative frequency codes 1..204: 87.6 MHz to 107.9 MHz in steps of 100 kHz.
constexpr uint8_t FirstFm = 1, LastFm = 204, FirstCount = 224, LastCount = 249, LfMfFollows = 250;

AlternativeFrequencies ReadFrequencies(QByteArrayView codes)
{
    AlternativeFrequencies af;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const uint8_t code = uint8_t(codes[i]);
        if (code >= FirstFm && code <= LastFm) {
            const double mhz = (875 + code) / 10.0;
            if (!af.megahertz.contains(mhz)) af.megahertz.append(mhz);
        } else if (code >= FirstCount && code <= LastCount) {
            ++af.countCodes;
        } else if (code == LfMfFollows) {
            ++af.lfMfSkipped;
            ++i; // the LF/MF frequency code itself
        } else {
            ++af.otherCodes;
        }
    }
    return af;
}

Element Failed(Element element, ElementKind kind, AckCode ack)
{
    element.kind = kind;
    element.ack = ack;
    return element;
}

// The value of a measured element of a carried code; `data` is what follows DSN and PSN (after MEL for RT).
Element DecodeFixed(Element element, QByteArrayView data)
{
    const auto at = [&data](qsizetype i) { return uint8_t(data[i]); };
    switch (element.mec) {
    case Mec::Pi:
        element.kind = ElementKind::Pi;
        element.pi = uint16_t(at(0) << 8 | at(1));
        return element;
    case Mec::Ps:
        element.kind = ElementKind::Ps;
        element.ps = data.toByteArray();
        return element;
    case Mec::TaTp:
        element.kind = ElementKind::TaTp;
        element.ta = at(0) & 0x01;
        element.tp = at(0) & 0x02;
        return element;
    case Mec::Di:
        element.kind = ElementKind::Di;
        element.di = at(0) & 0x0F;
        return element;
    case Mec::Ms:
        element.kind = ElementKind::Ms;
        element.music = at(0) & 0x01;
        return element;
    case Mec::Pty:
        if (at(0) > 31) return Failed(element, ElementKind::Malformed, AckCode::OutOfRange);
        element.kind = ElementKind::Pty;
        element.pty = at(0);
        return element;
    case Mec::CommunicationMode:
        if (at(0) > 2) return Failed(element, ElementKind::Malformed, AckCode::OutOfRange);
        element.kind = ElementKind::CommunicationMode;
        element.mode = CommunicationMode(at(0));
        return element;
    default:
        return Failed(element, ElementKind::Unsupported, AckCode::MessageUnknown);
    }
}

constexpr qsizetype MaxRtData = 1 + 64;

Element DecodeRt(Element element, QByteArrayView data)
{
    if (data.size() > MaxRtData) return Failed(element, ElementKind::Malformed, AckCode::ElementLengthError);
    element.kind = ElementKind::Rt;
    element.rt.clear = data.isEmpty();
    if (!data.isEmpty()) {
        element.rt.configuration = uint8_t(data[0]);
        element.rt.text = data.sliced(1).toByteArray();
    }
    return element;
}

Element DecodeAf(Element element, QByteArrayView data)
{
    // DSN, PSN and the location sub number come first.
    if (data.size() < 4) return Failed(element, ElementKind::Malformed, AckCode::ElementLengthError);
    element.dsn = uint8_t(data[0]);
    element.psn = uint8_t(data[1]);
    element.kind = ElementKind::Af;
    element.af = ReadFrequencies(data.sliced(4));
    element.af.locationSubNumber = uint16_t(uint8_t(data[2]) << 8 | uint8_t(data[3]));
    return element;
}

// One element at the start of `field`; `used` the bytes it took (0: the rest of the field cannot be read).
Element ReadElement(QByteArrayView field, qsizetype &used)
{
    Element element;
    element.mec = uint8_t(field[0]);
    used = 0;
    const Layout *layout = LayoutOf(element.mec);
    if (!layout) return Failed(element, ElementKind::Unsupported, AckCode::MessageUnknown);
    const qsizetype header = layout->form == Form::DsnPsnFixed ? 3
                             : layout->form == Form::DsnPsnMel ? 4
                             : layout->form == Form::Mel       ? 2
                                                               : 1;
    if (field.size() < header) return Failed(element, ElementKind::Malformed, AckCode::ElementLengthError);
    const bool lengthByte = layout->form == Form::DsnPsnMel || layout->form == Form::Mel;
    const qsizetype length = lengthByte ? uint8_t(field[header - 1]) : layout->length;
    if (field.size() < header + length)
        return Failed(element, ElementKind::Malformed, AckCode::ElementLengthError);
    used = header + length;
    if (header >= 3) {
        element.dsn = uint8_t(field[1]);
        element.psn = uint8_t(field[2]);
    }
    const QByteArrayView data = field.sliced(header, length);
    switch (element.mec) {
    case Mec::Rt:
        return DecodeRt(element, data);
    case Mec::Af:
        return DecodeAf(element, data);
    default:
        return DecodeFixed(element, data);
    }
}

} // namespace

QList<Element> Split(QByteArrayView field)
{
    QList<Element> elements;
    while (!field.isEmpty()) {
        qsizetype used = 0;
        elements.append(ReadElement(field, used));
        if (used == 0) break;
        field = field.sliced(used);
    }
    return elements;
}

AckCode FrameAck(const QList<Element> &elements)
{
    for (const Element &element : elements)
        if (element.ack != AckCode::Ok) return element.ack;
    return AckCode::Ok;
}

AckCode DropAck(Drop drop)
{
    switch (drop) {
    case Drop::None:
        return AckCode::Ok;
    case Drop::BadCrc:
        return AckCode::CrcError;
    case Drop::TooLong:
        return AckCode::FieldLengthError;
    case Drop::Malformed:
        break;
    }
    return AckCode::NotReceivedCompletely;
}

bool AckWanted(CommunicationMode mode, AckCode code)
{
    switch (mode) {
    case CommunicationMode::Unidirectional:
        return false;
    case CommunicationMode::RequestedResponse:
        return code != AckCode::Ok;
    case CommunicationMode::SpontaneousResponse:
        return true;
    }
    return false;
}

QByteArray AckMessage(AckCode code, uint8_t sequence)
{
    QByteArray message;
    message.append(char(Mec::Acknowledgement)).append(char(code));
    if (code != AckCode::Ok) message.append(char(sequence));
    return message;
}

QByteArray AckFrame(uint16_t site, uint8_t encoder, uint8_t sequence, AckCode code)
{
    return Encode(Frame{site, encoder, sequence, AckMessage(code, sequence)});
}

} // namespace Uecp
