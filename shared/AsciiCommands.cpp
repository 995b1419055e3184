// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/AsciiCommands.h"

#include "shared/Codepage.h"
#include "shared/PiText.h"

#include <QStringDecoder>

#include <utility>

namespace AsciiCommands {
namespace {

using CommandProtocol::Kind;
using CommandProtocol::RowOf;

// The kinds a command's row may have: those its value is checked by here.
consteval bool EveryRowIsReadHere()
{
    for (const CommandRow &command : Commands) {
        if (command.target != Target::Field) continue;
        const Kind kind = RowOf(command.field).kind;
        if (kind != Kind::Pi && kind != Kind::Text && kind != Kind::Integer && kind != Kind::Flag &&
            kind != Kind::MusicSpeech)
            return false;
        // A query answers the value last written to the encoder.
        if (command.asked && RowOf(command.field).shown != CommandProtocol::Shown::OnAir) return false;
    }
    return true;
}
static_assert(EveryRowIsReadHere());

// Unicode code points of the bytes 0x80 to 0x9F of Windows-1252; the five bytes with no character are
// read as the control characters of the same number, as Windows reads them.
const char16_t Windows1252Controls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = b >= 0x80 && b < 0xA0 ? QChar(Windows1252Controls[b - 0x80]) : QChar(b);
    }
    return text;
}

QString fromCodepage(QByteArrayView bytes, InputCodepage codepage)
{
    switch (codepage) {
    case InputCodepage::Windows1251:
        return FromCp1251(bytes.toByteArray());
    case InputCodepage::Latin1:
        return QString::fromLatin1(bytes);
    case InputCodepage::Windows1252:
        break;
    }
    return fromWindows1252(bytes);
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

bool sameLetters(QByteArrayView given, const char *name)
{
    return given.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
}

const CommandRow *commandNamed(QByteArrayView name)
{
    for (const CommandRow &command : Commands)
        if (sameLetters(name, command.name)) return &command;
    return nullptr;
}

// A whole number of 1 to 9 decimal digits (leading zeros allowed), or -1.
int32_t number(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 9) return -1;
    int32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The text in the encoder's code page, cut to `length`.
Answer readText(QByteArrayView value, InputCodepage codepage, int32_t length, Request &request)
{
    request.given = DecodeText(value, codepage);
    request.text = ToCp1251(request.given, &request.replaced);
    request.cut = request.text.size() > length;
    if (request.cut) request.text.truncate(length);
    return request.replaced || request.cut ? Answer::InPart : Answer::Done;
}

// One frequency in MHz ("87.6", "101", "98.50"), 100 kHz apart from 87.6 to 107.9, as its AF code; -1
// when it is none.
int afCode(QByteArrayView text)
{
    text = text.trimmed();
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    const QByteArrayView fraction = point < 0 ? QByteArrayView() : text.sliced(point + 1);
    if (whole.size() < 2 || whole.size() > 3 || (point >= 0 && (fraction.isEmpty() || fraction.size() > 2)))
        return -1;
    const int32_t megahertz = number(whole), parts = fraction.isEmpty() ? 0 : number(fraction);
    if (megahertz < 0 || parts < 0 || (fraction.size() == 2 && parts % 10 != 0)) return -1;
    const int tenths = megahertz * 10 + (fraction.size() == 2 ? parts / 10 : parts);
    return tenths >= 876 && tenths <= 1079 ? tenths - 875 : -1;
}

// Up to AfCount frequencies separated by commas (spaces around each allowed); empty clears the list.
Answer readAf(QByteArrayView value, Request &request)
{
    if (value.isEmpty()) return Answer::Done;
    for (;;) {
        const qsizetype comma = value.indexOf(',');
        const int code = afCode(comma < 0 ? value : value.first(comma));
        if (code < 0 || request.af.size() == AfCount) return Answer::Invalid;
        request.af.append(uint8_t(code));
        if (comma < 0) return Answer::Done;
        value = value.sliced(comma + 1);
    }
}

// The value of a command for a row, checked by the row's kind and range.
Answer readField(QByteArrayView value, InputCodepage codepage, Request &request)
{
    const CommandProtocol::FieldRow &row = RowOf(request.command->field);
    if (row.kind == Kind::Text) return readText(value, codepage, row.high, request);
    if (row.kind == Kind::Pi) {
        request.number = PiFromText(value);
        request.text = value.toByteArray();
        request.given = QString::fromLatin1(value);
        return request.number < 0 ? Answer::Invalid : Answer::Done;
    }
    // Integer, Flag and MusicSpeech: a number in the row's range (0 or 1 for the last two).
    request.number = number(value);
    return request.number < row.low || request.number > row.high ? Answer::Invalid : Answer::Done;
}

Answer readValue(QByteArrayView value, InputCodepage codepage, Request &request)
{
    switch (request.command->target) {
    case Target::Field:
        return readField(value, codepage, request);
    case Target::ScrollingPs:
        return readText(value, codepage, ScrollingPsLength, request);
    case Target::Af:
        return readAf(value, request);
    }
    return Answer::Invalid;
}

} // namespace

Parsed Parse(QByteArrayView line, InputCodepage codepage)
{
    Parsed parsed;
    Request &request = parsed.request;
    const qsizetype equals = line.indexOf('=');
    request.query = equals < 0 && line.endsWith('?');
    if (equals < 0 && !request.query) {
        parsed.answer = Answer::Unknown;
        return parsed;
    }
    request.command = commandNamed(request.query ? line.chopped(1) : line.first(equals));
    if (!request.command || (request.query && !request.command->asked)) {
        request.command = nullptr;
        parsed.answer = Answer::Unknown;
        return parsed;
    }
    if (!request.query) parsed.answer = readValue(line.sliced(equals + 1), codepage, request);
    return parsed;
}

QString DecodeText(QByteArrayView bytes, InputCodepage codepage)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = fromCodepage(bytes, codepage);
    for (QChar &c : text)
        if (isControl(c)) c = u' ';
    return text;
}

QByteArray AnswerLine(Answer answer)
{
    return QByteArray(1, char(answer)) + "\r\n";
}

QByteArray QueryAnswer(const Request &query, QByteArrayView value)
{
    return QByteArray(query.command->name) + '=' + OneLine(value.toByteArray()) + "\r\n";
}

std::optional<Line> LineSplitter::next(QByteArrayView &bytes)
{
    while (!bytes.isEmpty()) {
        qsizetype end = 0;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (!hold(bytes.first(end))) {
            bytes = bytes.sliced(end);
            return Line{{}, true};
        }
        if (end == bytes.size()) break;
        bytes = bytes.sliced(end + 1);
        if (!std::exchange(m_skipping, false) && !m_line.isEmpty())
            return Line{std::exchange(m_line, {}), false};
    }
    bytes = {};
    return std::nullopt;
}

bool LineSplitter::hold(QByteArrayView part)
{
    if (m_skipping || part.isEmpty()) return true;
    if (m_line.size() + part.size() <= MaxLine) {
        m_line.append(part);
        return true;
    }
    m_line = QByteArray();
    m_skipping = true;
    return false;
}

} // namespace AsciiCommands
