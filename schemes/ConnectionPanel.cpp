#include "schemes/ConnectionPanel.h"

#include "runtime/hiEditMulti.h"

ConnectionPanel::ConnectionPanel(TMultiParent *element, QObject *)
{
    makeInterface(element, InputCount, DataOutputCount);
}

THIEditMulti *ConnectionPanel::create(TMultiParent *element, QObject *parentControl, TClassMultiBase *)
{
    return (new ConnectionPanel(element, parentControl))->interfaceElement();
}
