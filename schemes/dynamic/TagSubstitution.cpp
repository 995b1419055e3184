// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/TagSubstitution.h"

#include "runtime/Read.h"
#include "shared/Codepage.h"

namespace {

// A piece of the text being built: the text's own bytes, which later tags may still be found in, or a
// value put in, which no tag is searched in.
struct Piece
{
    QByteArray text;
    bool open;
};

class Pieces
{
  public:
    // Appends as much of `text` as the limit leaves room for.
    void append(const QByteArray &text, bool open)
    {
        const qsizetype room = TTagSubstitution::Limit - m_size;
        if (text.isEmpty() || room <= 0) return;
        m_list.push_back({text.size() <= room ? text : text.first(room), open});
        m_size += m_list.back().text.size();
    }
    bool full() const { return m_size >= TTagSubstitution::Limit; }
    const std::vector<Piece> &list() const { return m_list; }
    QByteArray joined() const
    {
        QByteArray out;
        out.reserve(m_size);
        for (const Piece &piece : m_list)
            out += piece.text;
        return out;
    }

  private:
    std::vector<Piece> m_list;
    qsizetype m_size = 0;
};

// The open pieces with every `tag` replaced by `value`.
Pieces replace(const Pieces &pieces, const QByteArray &tag, const QByteArray &value)
{
    Pieces out;
    for (const Piece &piece : pieces.list()) {
        if (out.full()) break;
        if (!piece.open) {
            out.append(piece.text, false);
            continue;
        }
        qsizetype done = 0;
        for (qsizetype at = piece.text.indexOf(tag); at >= 0 && !out.full();
             at = piece.text.indexOf(tag, done)) {
            out.append(piece.text.sliced(done, at - done), true);
            out.append(value, false);
            done = at + tag.size();
        }
        out.append(piece.text.sliced(done), true);
    }
    return out;
}

} // namespace

TTagSubstitution::TTagSubstitution(std::vector<QByteArray> tags)
    : dtValue(tags.size()), m_tags(std::move(tags))
{
}

QByteArray TTagSubstitution::Substitute(const QByteArray &text, const TagValues &values)
{
    Pieces pieces;
    pieces.append(text, true);
    for (const auto &[tag, value] : values)
        if (!tag.isEmpty()) pieces = replace(pieces, tag, value);
    return OneLine(pieces.joined());
}

void TTagSubstitution::doSubstitute(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, dtText);
    TagValues values;
    for (size_t i = 0; i < m_tags.size(); ++i)
        values.emplace_back(m_tags[i], ReadString(data, dtValue[i]));
    ContinueWithString(data, onResult, Substitute(text, values));
}
