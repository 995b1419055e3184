// SPDX-License-Identifier: GPL-3.0-or-later
// The serial device window of the "List..." button: every COM number the port scan tries (and every port
// mapped beyond it), with what it names (its device path, or the target the settings map it to), whether
// that device exists and what the system reports about it (its identity, why this user may not open it,
// and whether it is another device than the port last connected to).
//
// Under the table, a port is mapped to a target: the port, the target (typed, or one of the stable
// /dev/serial/by-id links offered), "Map" and "Unmap". "Forget device" forgets which device the port was,
// so that another adapter may take its place. Each of these changes what the whole program uses at once
// (PortMap.h, PortIdentity.h) and fires MapChanged with the port number; the settings save writes it.
#pragma once

#include "runtime/TEventPoint.h"

#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QLabel;
class QVBoxLayout;

// Maps port `number` to `target` (an empty one unmaps it) for the whole program, and forgets which device
// the port was; why not ("" when done).
QString MapPort(int number, const QString &target);

class TSerialDeviceDialog : public TDebug
{
  public:
    ~TSerialDeviceDialog() override;

    // Shows the window (one for the whole program), filled anew.
    void doShow(TData &data, uint16_t index);

    TEventPoint onMapChanged;

  private:
    // The map editor under the table.
    struct MapRow
    {
        QComboBox *port;
        QComboBox *target;
        QLabel *problem;
    };

    void makeDialog();
    static MapRow makeMapRow(QDialog *dialog, QVBoxLayout *layout);
    // Runs `how` on the chosen port: its problem is shown, or the window is filled anew and MapChanged fires.
    void change(const MapRow &row, const std::function<QString(int)> &how);

    QPointer<QDialog> m_dialog;
};
