// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AsciiListener.h"

using AsciiCommands::Answer;
using AsciiCommands::AnswerLine;

// Cuts a source's bytes into lines; the end of a datagram is the end of its last line.
class AsciiListener::LineReader : public StreamListener::Reader
{
  public:
    LineReader(AsciiListener &listener, const Sender &sender) : m_listener(listener), m_sender(sender) {}

    bool next(QByteArrayView &bytes, QByteArray &answer) override
    {
        const std::optional<AsciiCommands::Line> line = m_splitter.next(bytes);
        if (!line) return false;
        answer = m_listener.handle(m_sender, *line);
        return true;
    }

    // An LF after a line's CR LF or LF is an empty line: no line.
    bool end() override
    {
        QByteArrayView lineEnd("\n");
        QByteArray unanswered;
        return next(lineEnd, unanswered);
    }

  private:
    AsciiListener &m_listener;
    Sender m_sender;
    AsciiCommands::LineSplitter m_splitter;
};

AsciiListener::AsciiListener(Handler handler, RefusalLog &refusals, QObject *parent)
    : StreamListener(refusals, parent), m_handler(std::move(handler))
{
}

AsciiListener::~AsciiListener() = default;

std::unique_ptr<StreamListener::Reader> AsciiListener::newReader(const Sender &sender)
{
    return std::make_unique<LineReader>(*this, sender);
}

QByteArray AsciiListener::handle(const Sender &sender, const AsciiCommands::Line &line)
{
    ++m_counts.received;
    Command command{sender, line.bytes, line.tooLong, {}};
    if (line.tooLong)
        command.parsed.answer = Answer::Invalid;
    else
        command.parsed = AsciiCommands::Parse(line.bytes, m_codepage);
    const QByteArray answer = command.parsed.ok() ? m_handler(command) : AnswerLine(command.parsed.answer);
    if (answer.startsWith(char(Answer::Unknown)) || answer.startsWith(char(Answer::Invalid))) {
        ++m_counts.refused;
        const char *kind = line.tooLong                               ? "line too long"
                           : command.parsed.answer == Answer::Unknown ? "unknown command"
                                                                      : "invalid argument";
        refusals().refused(
            kind, QStringLiteral("%1 from %2").arg(QLatin1String(kind), sender.text()).toUtf8(), line.bytes);
    }
    if (m_observer) m_observer(command, answer);
    return answer;
}
