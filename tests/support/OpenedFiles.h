// SPDX-License-Identifier: GPL-3.0-or-later
// Receives the files the desktop would open: install it as the handler of "file" addresses while a test
// opens documents, so that nothing really opens.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class OpenedFiles : public QObject
{
    Q_OBJECT
  public:
    // Becomes the handler of "file" addresses until it goes.
    OpenedFiles();
    ~OpenedFiles() override;

    QStringList paths;

  public slots:
    void open(const QUrl &url);
};
