// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/ConnectionPanel.h"

#include "controls/PaintedArea.h"
#include "controls/SerialDeviceDialog.h"
#include "controls/hiButtonRush.h"
#include "controls/hiComboBox.h"
#include "controls/hiLabel.h"
#include "controls/hiMultiLabel.h"
#include "controls/hiPanelRush.h"
#include "elements/hiCOM.h"
#include "elements/hiComAsync.h"
#include "elements/hiDoData.h"
#include "elements/hiFor.h"
#include "elements/hiFormatStr.h"
#include "elements/hiINI.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMemory.h"
#include "elements/hiTimer.h"
#include "platform/PortMap.h"
#include "runtime/hiEditMulti.h"
#include "runtime/hiMultiElement.h"
#include "schemes/connection/CommandKeeper.h"
#include "schemes/connection/ConnectionPictures.h"
#include "schemes/connection/ConnectionSequences.h"
#include "schemes/connection/DeviceModels.h"
#include "schemes/connection/SensorReports.h"

#include <QWidget>

namespace {

const char *const DeviceItems = "Quiven 10(Stand Alone)\r\nQuiven 20(Stand Alone)\r\nQuiven 20(Last On)";
const char *const StatusFormat = "Port:\r\n%1 %4\r\nDevice:\r\n%2\r\n%3";
const char *const LinkSettingsText = "(9600, 8, N, 1)";
constexpr int32_t Red = 0x0000FF;
constexpr int32_t RescanInterval = 3000;
constexpr int PictureWidth = 145, PictureHeight = 105;

} // namespace

ConnectionPanel::ConnectionPanel(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, DataOutputCount);
    m_sequences = make<TConnectionSequences>();
    m_keeper = make<TCommandKeeper>();
    m_models = make<TDeviceModels>();
    buildControls(qobject_cast<QWidget *>(parentControl));
    buildScan();
    buildLink();
    buildStatus();
    buildSelection();
    wireSequences();
    buildSensors();
    wireInterface();
    createSubSchemes();
}

THIEditMulti *ConnectionPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new ConnectionPanel(element, parentControl))->interfaceElement();
}

void ConnectionPanel::buildControls(QWidget *parent)
{
    m_panel = make<THIPanelRush>(parent, Left, Top, Width, Height);
    m_panel->setName("ConnectionPanel");
    QWidget *w = m_panel->widget();
    make<THILabel>(w, 10, 9, 175, 16, "Device:");
    make<THILabel>(w, 190, 9, 90, 16, "COM Port:");
    m_deviceList = make<THIComboBox>(w, 10, 27, 175, 21);
    m_deviceList->setName("Device list");
    m_deviceList->setItems(DeviceItems);
    m_portList = make<THIComboBox>(w, 190, 27, 90, 21, "COM-Port");
    m_listButton = make<ThiButtonRush>(w, 285, 27, 75, 61, "List...");
    m_connect = make<ThiButtonRush>(w, 10, 62, 85, 26, "Connect");
    m_disconnect = make<ThiButtonRush>(w, 100, 62, 85, 26, "Disconnect");
    m_rescan = make<ThiButtonRush>(w, 190, 62, 90, 26, "Rescan");
    for (TWin *control :
         std::initializer_list<TWin *>{m_deviceList, m_portList, m_connect, m_disconnect, m_rescan})
        control->setEnabled(false);
    m_status = make<THIMultiLabel>(w, 25, 194, 249, 110);
    m_status->setName("Status");
    m_warning = make<THILabel>(w, 55, 230, 191, 57, "Can not find free\r\nCOM ports!");
    TFontRec big;
    big.size = 14;
    big.style = 1;
    m_warning->setFont(big);
    m_warning->setTextColor(Red);
    m_warning->setVisible(false);
    // One picture shows at a time (the sequences choose it): the idle one until the port check.
    const ConnectionPicture kinds[4] = {ConnectionPicture::PortsFound, ConnectionPicture::Idle,
                                        ConnectionPicture::Failure, ConnectionPicture::Success};
    const char *const names[4] = {"Ports found picture", "Idle picture", "Failure picture",
                                  "Success picture"};
    for (int i = 0; i < 4; ++i) {
        m_pictures[i] = make<TPaintedArea>(
            w, 320, 210, PictureWidth, PictureHeight, [kind = kinds[i]](QPainter &painter) {
                PaintConnectionPicture(painter, kind, PictureWidth, PictureHeight);
            });
        m_pictures[i]->setName(names[i]);
        m_pictures[i]->setVisible(i == TConnectionSequences::IdlePicture);
    }
}

void ConnectionPanel::buildScan()
{
    // Each port number 0 to LastScannedPort (25) is opened, sent an empty text and closed; only an open port
    // answers Sent.
    auto *probe = make<THICOM>();
    auto *loop = make<THIFor>();
    loop->Start = 0;
    loop->End = LastScannedPort;
    loop->EndInclusive = 1;
    auto *emptyText = make<THIDoData>();
    auto *portName = make<THIFormatStr>(1);
    portName->Mask = "COM %1";
    loop->onIteration = fanOut({Point<&THICOM::doOpen>(probe), Point<&THIDoData::doEmit>(emptyText),
                                Point<&THICOM::doClose>(probe)});
    loop->onDone = Point<&TConnectionSequences::doScanDone>(m_sequences);
    probe->dtPortNumber = Point<&THIFor::getPosition>(loop);
    emptyText->onEmitted = Point<&THICOM::doSend>(probe);
    probe->onSent = Point<&THIFormatStr::doFormat>(portName);
    portName->dtArg[0] = Point<&THIFor::getPosition>(loop);
    portName->onFormatted = Point<&THIComboBox::doAdd>(m_portList);
    m_sequences->dtPortsRefused = Point<&THICOM::getRefusal>(probe);
    m_runScan = Point<&THIFor::doRun>(loop);
    m_rescan->onClick = fanOut({Point<&THIComboBox::doClear>(m_portList), m_runScan});

    // While no free port is known, or while the remembered port is waited for, the ports are scanned
    // again every few seconds.
    auto *rescan = make<THITimer>();
    rescan->setInterval(RescanInterval);
    rescan->onTick = Point<&TConnectionSequences::doRescan>(m_sequences);
    m_sequences->onRescanStart = Point<&THITimer::doStart>(rescan);
    m_sequences->onRescanStop = Point<&THITimer::doStop>(rescan);
    m_sequences->onScanPorts = m_rescan->onClick;
}

void ConnectionPanel::buildLink()
{
    m_link = make<THIComAsync>();
    m_link->Port = "Com1";
    m_link->Baud = 9600;
    m_link->dtPort = Point<&TConnectionSequences::getPortDigits>(m_sequences);
    m_link->onOpened = Point<&TConnectionSequences::doOpened>(m_sequences);
    m_link->onInputNearlyFull = Point<&THIComAsync::doPurgeInput>(m_link);
    m_link->onDeviceLost = Point<&TConnectionSequences::doDeviceLost>(m_sequences);
    m_sequences->dtPortProblem = Point<&THIComAsync::getPortProblem>(m_link);
    m_sequences->dtPortMissing = Point<&THIComAsync::getPortMissing>(m_link);
    m_link->onDeviceBack = Point<&TConnectionSequences::doDeviceBack>(m_sequences);

    // Every command meets the link in the keeper: written while the link is up, kept for it otherwise.
    m_keeper->onWrite = Point<&THIComAsync::doSend>(m_link);
    m_link->onSent = Point<&TCommandKeeper::doWritten>(m_keeper);
    m_keeper->dtLinkUp = Point<&TConnectionSequences::getConnected>(m_sequences);
    m_keeper->dtLineEnd = Point<&TDeviceModels::getLineTerminator>(m_models);
    m_keeper->onWritten = event(TextSent);
    m_keeper->onKept = event(TextKept);
    m_sequences->onLinkUp = Point<&TCommandKeeper::doFlush>(m_keeper);

    // The sensor poll fetches everything the encoder sent since the last tick.
    auto *poll = make<THITimer>();
    poll->setInterval(1500);
    auto *waiting = make<THIDoData>();
    waiting->dtData = Point<&THIComAsync::getInputCount>(m_link);
    poll->onTick = Point<&THIDoData::doEmit>(waiting);
    waiting->onEmitted = Point<&THIComAsync::doReadInput>(m_link);
    auto *pollSwitch = make<THIIndexToChanel>(2);
    pollSwitch->onEvent[0] = Point<&THITimer::doStop>(poll);
    pollSwitch->onEvent[1] = Point<&THITimer::doStart>(poll);
    m_setPolling = Point<&THIIndexToChanel::doRoute>(pollSwitch);
}

void ConnectionPanel::buildStatus()
{
    auto *status = make<THIFormatStr>(4);
    status->Mask = StatusFormat;
    auto *linkSettings = make<THIMemory>();
    linkSettings->setInitial(StringData(LinkSettingsText));
    status->dtArg[0] = Point<&TConnectionSequences::getPortName>(m_sequences);
    status->dtArg[1] = Point<&THIComboBox::getText>(m_deviceList);
    status->dtArg[2] = Point<&TConnectionSequences::getStatus>(m_sequences);
    status->dtArg[3] = Point<&THIMemory::getCurrent>(linkSettings);
    m_sequences->onStatus = Point<&THIFormatStr::doFormat>(status);
    status->onFormatted = Point<&THIMultiLabel::doText>(m_status);
}

void ConnectionPanel::buildSelection()
{
    auto *port = make<THIini>();
    auto *device = make<THIini>();
    for (THIini *ini : {port, device}) {
        ini->FileName = "rds.ini";
        ini->Section = "Select device";
    }
    port->Key = "COM Port";
    port->ValueType = THIini::TextValues;
    device->Key = "Device";
    // Read as its text, which TDeviceModels checks; written as the number.
    device->ValueType = THIini::TextValues;
    port->onKeyRead = Point<&TConnectionSequences::doPortLoaded>(m_sequences);
    device->onKeyRead = Point<&TDeviceModels::doStoredIndex>(m_models);
    m_models->onStoredIndex = Point<&THIComboBox::doSelectIndex>(m_deviceList);
    port->dtValue = Point<&TConnectionSequences::getRememberedPort>(m_sequences);
    device->dtValue = Point<&TDeviceModels::getRemembered>(m_models);
    m_loadSelection = fanOut({Point<&THIini::doReadKey>(port), Point<&THIini::doReadKey>(device)});
    m_saveSelection = fanOut({Point<&THIini::doWriteKey>(port), Point<&THIini::doWriteKey>(device)});

    const TEventPoint changed = event(SelectionChanged);
    m_deviceList->onChange = fanOut({Point<&TDeviceModels::doSelect>(m_models), changed});
    auto *pickedPort = make<THIDoData>();
    pickedPort->dtData = Point<&THIComboBox::getText>(m_portList);
    m_portList->onSelect = Point<&THIDoData::doEmit>(pickedPort);
    pickedPort->onEmitted = fanOut({Point<&TConnectionSequences::doPortPicked>(m_sequences), changed});
    m_listButton->onClick = Point<&TSerialDeviceDialog::doShow>(make<TSerialDeviceDialog>());
}

void ConnectionPanel::wireSequences()
{
    TConnectionSequences *s = m_sequences;
    s->onOpenLink = Point<&THIComAsync::doOpen>(m_link);
    s->onCloseLink = Point<&THIComAsync::doClose>(m_link);
    s->onPurgeInput = Point<&THIComAsync::doPurgeInput>(m_link);
    s->onConnectEnabled = Point<&TWin::doEnabled>(m_connect);
    s->onDisconnectEnabled = Point<&TWin::doEnabled>(m_disconnect);
    s->onRescanEnabled = Point<&TWin::doEnabled>(m_rescan);
    s->onListsEnabled = fanOut({Point<&TWin::doEnabled>(m_portList), Point<&TWin::doEnabled>(m_deviceList)});
    for (int i = 0; i < TConnectionSequences::PictureCount; ++i)
        s->onPictureVisible[i] = Point<&TWin::doVisible>(m_pictures[i]);
    s->onWarningVisible = Point<&TWin::doVisible>(m_warning);
    s->onSelectPort = Point<&THIComboBox::doSelectIndex>(m_portList);
    s->onSearchPort = Point<&THIComboBox::doSearch>(m_portList);
    s->dtSelectedPort = Point<&THIComboBox::getText>(m_portList);
    s->dtPortCount = Point<&THIComboBox::getCount>(m_portList);
    s->onLinkStateChanged = event(LinkStateChanged);
    s->onPortsAvailable = event(PortsAvailable);
    s->onConnectStarted = event(ConnectStarted);
    s->onDisconnectStarted = event(DisconnectStarted);
    s->onConnectedFlagChanged = event(ConnectedFlagChanged);
    s->onControlsEnabled = event(ControlsEnabled);
    s->onSelectionChanged = event(SelectionChanged);
    s->onLinkLost = event(LinkLost);
    s->onLinkBack = event(DeviceBack);
    m_connect->onClick = Point<&TConnectionSequences::doConnect>(s);
    m_disconnect->onClick = Point<&TConnectionSequences::doDisconnect>(s);
    for (uint16_t output = 0; output < TDeviceModels::OutputCount; ++output)
        m_models->onModel(output) = event(uint16_t(FirstModelOutput + output));
}

void ConnectionPanel::buildSensors()
{
    m_reports = subScheme<SensorReports>(nullptr);
    m_link->onReceived = m_reports.input(SensorReports::Received);
    m_reports.on(SensorReports::FirstText) = event(FirstSensorText);
    m_reports.on(SensorReports::SecondText) = event(SecondSensorText);
}

void ConnectionPanel::wireInterface()
{
    std::vector<TEventPoint> &in = iface()->inputs;
    in[ShowPanel] = Point<&TWin::doBringToFront>(m_panel);
    in[ScanPorts] = m_runScan;
    in[SendToEncoder] = Point<&TCommandKeeper::doSend>(m_keeper);
    in[SendCurrent] = Point<&TCommandKeeper::doSendCurrent>(m_keeper);
    in[SendLine] = Point<&TCommandKeeper::doSendLine>(m_keeper);
    in[LoadSelection] = m_loadSelection;
    in[ConnectLink] = Point<&TConnectionSequences::doConnectLink>(m_sequences);
    in[DisconnectLink] = Point<&TConnectionSequences::doDisconnect>(m_sequences);
    in[CheckPorts] = Point<&TConnectionSequences::doCheckPorts>(m_sequences);
    in[SaveSelection] = m_saveSelection;
    in[SetSensorSwap] = m_reports.input(SensorReports::Swap);
    in[SelectTemperatureUnit] = m_reports.input(SensorReports::SelectUnit);
    in[SetSensorPolling] = m_setPolling;
    std::vector<TEventPoint> &data = iface()->dataPoints;
    data[LinkConnected] = Point<&TConnectionSequences::getConnected>(m_sequences);
    data[LineTerminator] = Point<&TDeviceModels::getLineTerminator>(m_models);
    data[TemperatureText] = m_reports.data(SensorReports::TemperatureText);
    data[PortName] = Point<&TConnectionSequences::getPortName>(m_sequences);
    data[ModelName] = Point<&THIComboBox::getText>(m_deviceList);
    data[DeviceIndex] = Point<&TDeviceModels::getRemembered>(m_models);
    data[PendingCommands] = Point<&TCommandKeeper::getKept>(m_keeper);
    data[LinkStateName] = Point<&TConnectionSequences::getLinkState>(m_sequences);
    data[LinkReason] = Point<&TConnectionSequences::getLinkReason>(m_sequences);
}
