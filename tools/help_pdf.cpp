// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: renders the Markdown user guide into the PDF the help button opens.
//   quiven-help-pdf <guide.md> <help.pdf>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {
constexpr int Resolution = 300;

bool readGuide(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

// Pictures are named relative to the guide, as in any Markdown viewer, and the document reads them from
// there. A picture that cannot be read fails the build, so the guide never lacks one.
bool picturesReadable(const QString &markdown, const QString &folder)
{
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    for (const QRegularExpressionMatch &match : picture.globalMatch(markdown)) {
        const QString name = match.captured(1);
        if (QImage(folder + name).isNull()) {
            std::fprintf(stderr, "cannot read the picture %s\n", qPrintable(folder + name));
            return false;
        }
    }
    return true;
}

// A picture wider than the text is drawn at the text's width (in the document's own units, 96 a
// inch: A4 less its margins is about 650).
void fitPictures(QTextDocument &document, const QString &folder)
{
    constexpr qreal TextWidth = 640;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QSize size = QImage(folder + format.name()).size();
            if (size.width() <= TextWidth) continue;
            format.setWidth(TextWidth);
            format.setHeight(TextWidth * size.height() / size.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

bool writePdf(const QString &markdown, const QString &guidePath, const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Quiven encoder control"));
    writer.setCreator(QStringLiteral("Quiven encoder control"));
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    const QString folder = QFileInfo(guidePath).absolutePath() + QLatin1Char('/');
    if (!picturesReadable(markdown, folder)) return false;
    document.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(folder).toString());
    document.setMarkdown(markdown);
    fitPictures(document, folder);
    document.print(&writer);
    return QFile(path).size() > 0;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quiven-help-pdf <guide.md> <help.pdf>\n");
        return 2;
    }
    QString markdown;
    if (!readGuide(QString::fromLocal8Bit(argv[1]), markdown)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    if (!writePdf(markdown, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
