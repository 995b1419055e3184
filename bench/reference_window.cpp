// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for bench/startup.sh: the smallest Qt Widgets window of the main window's size, without a
// frame, showing one line of text (so that it pays for fonts as any real window does).
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window("One line of text");
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setWindowTitle("Reference window");
    window.resize(565, 464);
    window.show();
    return app.exec();
}
