// Build-time tool: renders the Markdown user guide into the PDF the help button opens.
//   quiven-help-pdf <guide.md> <help.pdf>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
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

bool writePdf(const QString &markdown, const QString &path)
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
    document.setMarkdown(markdown);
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
    if (!writePdf(markdown, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
