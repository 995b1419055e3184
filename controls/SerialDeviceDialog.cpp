// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SerialDeviceDialog.h"

#include "platform/PortIdentity.h"
#include "platform/PortMap.h"
#include "platform/SerialProblem.h"
#include "shared/Codepage.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// What the system says about port `number`'s device at `path`: its description, maker and serial number,
// its identity, why this user may not open it and whether it is another device than it was.
QString describe(int number, const QString &path)
{
    const QSerialPortInfo info{QFileInfo(path).canonicalFilePath()};
    QStringList parts;
    for (const QString &part : {info.description(), info.manufacturer(), info.serialNumber()})
        if (!part.isEmpty()) parts << part;
    const QString identity = DeviceIdentity(path);
    if (!identity.isEmpty()) parts << QStringLiteral("identity ") + identity;
    for (QByteArray reason : {PortRefusalReason(number), PortIdentityRefusal(number)})
        if (!reason.isEmpty()) parts << FromCp1251(reason.replace("\r\n", ". "));
    return parts.join(QStringLiteral(", "));
}

// The ports the table lists: those the scan tries, then those mapped beyond them.
QList<int> listedPorts()
{
    QList<int> numbers;
    for (int n = 0; n <= LastScannedPort; ++n)
        numbers << n;
    for (const int mapped : PortMapping().keys())
        if (mapped > LastScannedPort) numbers << mapped;
    return numbers;
}

QStringList rowCells(int number)
{
    const QString target = PortTargetText(number);
    const QString path = PortDevicePath(number);
    const bool exists = !path.isEmpty() && QFileInfo::exists(path);
    QString existence = exists ? QStringLiteral("yes") : QStringLiteral("no");
    if (IsNetworkPortText(target)) existence = QStringLiteral("-");
    return {QStringLiteral("COM %1").arg(number), target.isEmpty() ? QStringLiteral("-") : target, existence,
            exists ? describe(number, path) : QString()};
}

void fillTable(QTableWidget *table)
{
    const QList<int> numbers = listedPorts();
    table->setRowCount(int(numbers.size()));
    for (int row = 0; row < numbers.size(); ++row) {
        const QStringList cells = rowCells(numbers[row]);
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(row, c, new QTableWidgetItem(cells[c]));
        table->item(row, 0)->setData(Qt::UserRole, numbers[row]);
    }
    table->resizeColumnsToContents();
}

void fillTargets(QComboBox *target)
{
    const QString typed = target->currentText();
    target->clear();
    for (const ByIdLink &link : ByIdLinks())
        target->addItem(link.path);
    target->setCurrentText(typed);
}

void fill(QDialog *dialog)
{
    fillTable(dialog->findChild<QTableWidget *>(QStringLiteral("Serial devices")));
    fillTargets(dialog->findChild<QComboBox *>(QStringLiteral("Map target")));
}

QComboBox *makePortChoice(QWidget *parent)
{
    auto *port = new QComboBox(parent);
    port->setObjectName(QStringLiteral("Map port"));
    // Only the numbers the port scan tries: a port mapped beyond them would never be listed on the
    // connection page, so it could not be chosen.
    for (int n = FirstPortNumber; n <= LastScannedPort; ++n)
        port->addItem(QStringLiteral("COM %1").arg(n), n);
    return port;
}

QPushButton *addButton(QDialog *dialog, QHBoxLayout *line, const char *caption)
{
    auto *button = new QPushButton(QLatin1String(caption), dialog);
    button->setObjectName(QLatin1String(caption));
    line->addWidget(button);
    return button;
}

QTableWidget *makeTable(QDialog *dialog)
{
    auto *table = new QTableWidget(0, 4, dialog);
    table->setObjectName(QStringLiteral("Serial devices"));
    table->setHorizontalHeaderLabels({QStringLiteral("Port"), QStringLiteral("Device"),
                                      QStringLiteral("Exists"), QStringLiteral("Reported")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

TSerialDeviceDialog::~TSerialDeviceDialog()
{
    delete m_dialog;
}

void TSerialDeviceDialog::doShow(TData &, uint16_t)
{
    if (!m_dialog) makeDialog();
    fill(m_dialog);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void TSerialDeviceDialog::makeDialog()
{
    m_dialog = new QDialog;
    QDialog *const dialog = m_dialog;
    dialog->setWindowTitle(QStringLiteral("Serial devices"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QTableWidget *table = makeTable(dialog);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    const MapRow row = makeMapRow(dialog, layout);
    auto *buttons = new QHBoxLayout;
    QPushButton *map = addButton(dialog, buttons, "Map");
    QPushButton *unmap = addButton(dialog, buttons, "Unmap");
    QPushButton *forget = addButton(dialog, buttons, "Forget device");
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), dialog);
    layout->addWidget(refresh);
    dialog->resize(560, 480);

    QObject::connect(refresh, &QPushButton::clicked, dialog, [dialog] { fill(dialog); });
    QObject::connect(table, &QTableWidget::currentCellChanged, dialog, [table, row](int current) {
        const QTableWidgetItem *item = table->item(current, 0);
        const int number = item ? item->data(Qt::UserRole).toInt() : 0;
        if (number < FirstPortNumber) return;
        row.port->setCurrentIndex(number - FirstPortNumber);
        row.target->setCurrentText(PortMapping().value(number));
    });
    QObject::connect(map, &QPushButton::clicked, dialog, [this, row] {
        change(row, [target = row.target->currentText().trimmed()](int number) {
            return MapPort(number, target);
        });
    });
    QObject::connect(unmap, &QPushButton::clicked, dialog,
                     [this, row] { change(row, [](int number) { return MapPort(number, QString()); }); });
    QObject::connect(forget, &QPushButton::clicked, dialog, [this, row] {
        change(row, [](int number) {
            ForgetPortIdentity(number);
            return QString();
        });
    });
}

TSerialDeviceDialog::MapRow TSerialDeviceDialog::makeMapRow(QDialog *dialog, QVBoxLayout *layout)
{
    MapRow row{makePortChoice(dialog), new QComboBox(dialog), new QLabel(dialog)};
    row.target->setObjectName(QStringLiteral("Map target"));
    row.target->setEditable(true);
    row.target->setInsertPolicy(QComboBox::NoInsert);
    row.target->setMinimumContentsLength(24);
    row.target->setToolTip(QStringLiteral("A device path, tcp://HOST:PORT or rfc2217://HOST:PORT"));
    row.problem->setObjectName(QStringLiteral("Map problem"));
    row.problem->setWordWrap(true);
    auto *line = new QHBoxLayout;
    line->addWidget(row.port);
    line->addWidget(row.target, 1);
    layout->addLayout(line);
    layout->addWidget(row.problem);
    return row;
}

void TSerialDeviceDialog::change(const MapRow &row, const std::function<QString(int)> &how)
{
    const int number = row.port->currentData().toInt();
    const QString problem = how(number);
    row.problem->setText(problem.isEmpty() ? QString() : QStringLiteral("COM %1: ").arg(number) + problem);
    if (!problem.isEmpty()) return;
    fill(m_dialog);
    FireInteger(onMapChanged, number);
}

QString MapPort(int number, const QString &target)
{
    QMap<int, QString> mapped = PortMapping();
    if (target.isEmpty()) {
        mapped.remove(number);
    } else {
        const QString problem = PortTargetProblem(target);
        if (!problem.isEmpty()) return problem;
        mapped.insert(number, target);
    }
    SetPortMap(mapped);
    // The port names another device now: which device it was no longer counts.
    ForgetPortIdentity(number);
    return QString();
}
