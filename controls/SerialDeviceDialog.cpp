// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SerialDeviceDialog.h"

#include "platform/PortMap.h"
#include "platform/SerialProblem.h"
#include "shared/Codepage.h"

#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// What the system says about port `number`'s device at `path`: its description, maker and serial number,
// and why this user may not open it.
QString describe(int number, const QString &path)
{
    const QSerialPortInfo info{QFileInfo(path).canonicalFilePath()};
    QStringList parts;
    for (const QString &part : {info.description(), info.manufacturer(), info.serialNumber()})
        if (!part.isEmpty()) parts << part;
    const QByteArray refused = PortRefusalReason(number);
    if (!refused.isEmpty()) parts << FromCp1251(QByteArray(refused).replace("\r\n", ". "));
    return parts.join(QStringLiteral(", "));
}

void fill(QTableWidget *table)
{
    table->setRowCount(LastScannedPort + 1);
    for (int n = 0; n <= LastScannedPort; ++n) {
        const QString path = PortDevicePath(n);
        const bool exists = !path.isEmpty() && QFileInfo::exists(path);
        const QStringList cells{QStringLiteral("COM %1").arg(n), path.isEmpty() ? QStringLiteral("-") : path,
                                exists ? QStringLiteral("yes") : QStringLiteral("no"),
                                exists ? describe(n, path) : QString()};
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(n, c, new QTableWidgetItem(cells[c]));
    }
    table->resizeColumnsToContents();
}

QDialog *makeDialog()
{
    auto *dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("Serial devices"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *table = new QTableWidget(0, 4, dialog);
    table->setObjectName(QStringLiteral("Serial devices"));
    table->setHorizontalHeaderLabels({QStringLiteral("Port"), QStringLiteral("Device"),
                                      QStringLiteral("Exists"), QStringLiteral("Reported")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), dialog);
    QObject::connect(refresh, &QPushButton::clicked, table, [table] { fill(table); });
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    layout->addWidget(refresh);
    dialog->resize(560, 420);
    fill(table);
    return dialog;
}

} // namespace

void TSerialDeviceDialog::doShow(TData &, uint16_t)
{
    static QPointer<QDialog> dialog;
    if (!dialog)
        dialog = makeDialog();
    else
        fill(dialog->findChild<QTableWidget *>());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
