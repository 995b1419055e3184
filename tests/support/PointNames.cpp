// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PointNames.h"

#include "support/Recorder.h"

#include <QRegularExpression>

QString NamePoints(const QString &lines)
{
    static const QRegularExpression point(
        QStringLiteral(R"((\w+) (input|event|data output|data input) (\d+))"));
    QString named;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : point.globalMatch(lines)) {
        named += lines.mid(from, m.capturedStart() - from);
        named += QStringLiteral("%1 %2 %3")
                     .arg(m.captured(1), m.captured(2),
                          PointName(m.captured(1), m.captured(2), m.captured(3).toInt()));
        from = m.capturedEnd();
    }
    return named + lines.mid(from);
}

std::vector<std::string> PointNames(const QString &container, const QString &kind,
                                    const std::vector<uint16_t> &indexes)
{
    std::vector<std::string> names;
    for (const uint16_t index : indexes)
        names.push_back(PointName(container, kind, index).toStdString());
    return names;
}

// Here rather than beside the recorder's other members: the fuzz programs take the recorder alone.
std::vector<std::string> Recorder::named(const std::vector<uint16_t> &indexes) const
{
    return PointNames(container, QStringLiteral("event"), indexes);
}
