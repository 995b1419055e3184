// SPDX-License-Identifier: GPL-3.0-or-later
// A client's bytes in the ASCII command set: cut into lines as they arrive and each line checked. The
// lines are the same fed whole or in pieces; the splitter never holds more than one line's limit; a line
// is one request or one refusal, never more; a text for the encoder holds no control byte and fits its
// field, and every answer is one line. Input: a byte for the input code page, a byte for the pieces'
// sizes, then the client's bytes.
#include "FuzzInput.h"
#include "shared/AsciiCommands.h"

#include <QList>

using namespace AsciiCommands;

namespace {

// The lines (a too long one as its notice) of `bytes` fed in pieces of the sizes `step` gives.
QList<Line> linesOf(QByteArrayView bytes, uint8_t step)
{
    LineSplitter splitter;
    QList<Line> lines;
    for (qsizetype at = 0, turn = 0; at < bytes.size(); ++turn) {
        const qsizetype size = step == 0 ? bytes.size() : 1 + (turn * step) % 17;
        QByteArrayView piece = bytes.sliced(at, qMin(size, bytes.size() - at));
        at += piece.size();
        while (const std::optional<Line> line = splitter.next(piece)) {
            FuzzCheck(line->tooLong ? line->bytes.isEmpty() : !line->bytes.isEmpty(), "a line or a notice");
            lines << *line;
        }
        FuzzCheck(piece.isEmpty(), "a piece is taken whole");
        FuzzCheck(splitter.held() <= MaxLine, "the splitter holds one line's limit at most");
    }
    return lines;
}

bool sameLines(const QList<Line> &a, const QList<Line> &b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].tooLong != b[i].tooLong || a[i].bytes != b[i].bytes) return false;
    return true;
}

bool oneLine(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// The longest text a command's target takes (a PI is its four digits).
qsizetype lengthOf(const CommandRow &command)
{
    if (command.target == Target::ScrollingPs) return ScrollingPsLength;
    if (command.target == Target::Af) return 0;
    const CommandProtocol::FieldRow &row = CommandProtocol::RowOf(command.field);
    return row.kind == CommandProtocol::Kind::Pi ? 4 : row.kind == CommandProtocol::Kind::Text ? row.high : 0;
}

void checkLine(const QByteArray &line, InputCodepage codepage)
{
    FuzzCheck(line.size() <= MaxLine && !line.contains('\r') && !line.contains('\n'), "a line is one line");
    const Parsed parsed = Parse(line, codepage);
    const QByteArray answer = AnswerLine(parsed.answer);
    FuzzCheck(answer.size() == 3 && answer.endsWith("\r\n"), "one answer");
    if (!parsed.ok()) {
        FuzzCheck(parsed.request.command == nullptr || parsed.answer == Answer::Invalid, "a refusal");
        return;
    }
    const Request &request = parsed.request;
    FuzzCheck(request.command != nullptr, "a good line names its command");
    if (request.query) {
        const QByteArray value = QueryAnswer(request, line);
        FuzzCheck(value.endsWith("\r\n") && oneLine(value.chopped(2)), "a query's answer is one line");
        return;
    }
    FuzzCheck(oneLine(request.text), "a text for the encoder stays one line");
    FuzzCheck(request.text.size() <= lengthOf(*request.command), "a text fits its field");
    FuzzCheck(request.given.size() <= MaxLine, "a title is bounded");
    FuzzCheck(request.af.size() <= AfCount, "at most six frequencies");
    FuzzCheck((parsed.answer == Answer::InPart) == (request.replaced || request.cut), "in part says why");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const auto codepage = InputCodepage(input.byte() % std::size(InputCodepageNames));
    const uint8_t step = input.byte();
    const QByteArray bytes = input.rest();

    const QList<Line> whole = linesOf(bytes, 0), pieces = linesOf(bytes, step);
    FuzzCheck(sameLines(whole, pieces), "the same lines fed whole or in pieces");
    qsizetype ends = 0;
    for (const char c : bytes)
        ends += c == '\r' || c == '\n';
    FuzzCheck(whole.size() <= ends + 1, "no more lines than line ends");
    for (const Line &line : whole)
        if (!line.tooLong) checkLine(line.bytes, codepage);
    return 0;
}
