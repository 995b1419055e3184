/*
 * Base of the RDS settings panels: a named panel at a fixed place, its interface points, and
 * helpers that build settings keys in one file and section. Load and Save are wired once by
 * setLoadAndSave from the lists that boxKey fills or from singleKey. A later call replaces the
 * earlier wiring, so a panel with several keys collects them first.
 */
#include "schemes/RdsPanel.h"

#include "controls/CheckControl.h"
#include "controls/hiPanelRush.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "runtime/hiEditMulti.h"

#include <QWidget>

TRdsPanel::TRdsPanel(TMultiParent *element, QObject *parentControl, const char *name, int inputs,
                     int dataOutputs)
{
    m_iface = makeInterface(element, inputs, dataOutputs);
    // The panel's place and size are the class constants, the same for every panel.
    m_panel = make<THIPanelRush>(qobject_cast<QWidget *>(parentControl), Left, Top, Width, Height);
    m_panel->setName(name);
    m_iface->inputs[Show] = Point<&TWin::doBringToFront>(m_panel);
    m_iface->inputs[Visible] = Point<&TWin::doVisible>(m_panel);
}

QWidget *TRdsPanel::area() const
{
    return m_panel->widget();
}

TEventPoint TRdsPanel::commandOutput() const
{
    return output(Command);
}

TEventPoint TRdsPanel::output(uint16_t event) const
{
    // Firing this point fires the interface's event number `event` outward.
    return Point<&THIEditMulti::doWork>(m_iface, event);
}

TEventPoint TRdsPanel::lineTerminator() const
{
    // Pulls the line end from the interface's LineTerminator data input when the value is read.
    return Point<&THIEditMulti::getData>(m_iface, LineTerminator);
}

THIini *TRdsPanel::settingsKey(const char *key, uint8_t valueType)
{
    auto *ini = make<THIini>();
    ini->FileName = SettingsFile;
    ini->Section = Section;
    ini->Key = key;
    ini->ValueType = valueType;
    return ini;
}

void TRdsPanel::boxKey(TCheckControl *box, const char *key, std::vector<TEventPoint> &load,
                       std::vector<TEventPoint> &save)
{
    // The box's checked state is saved as an integer.
    THIini *ini = settingsKey(key, THIini::IntegerValues);
    auto *storedOne = make<THIIf_else>();
    SetInteger(storedOne->Operand2, 1);
    // Only a stored 1 checks the box; any other value, or a missing key, leaves the box as it was
    // and never unchecks it.
    ini->onKeyRead = Point<&THIIf_else::doCompare>(storedOne);
    storedOne->onTrue = Point<&TCheckControl::doCheck>(box);
    ini->dtValue = Point<&TCheckControl::getChecked>(box);
    load.push_back(Point<&THIini::doReadKey>(ini));
    save.push_back(Point<&THIini::doWriteKey>(ini));
}

void TRdsPanel::singleKey(const char *key, uint8_t valueType, const TEventPoint &apply,
                          const TEventPoint &value)
{
    THIini *ini = settingsKey(key, valueType);
    ini->onKeyRead = apply;
    ini->dtValue = value;
    setLoadAndSave({Point<&THIini::doReadKey>(ini)}, {Point<&THIini::doWriteKey>(ini)});
}

void TRdsPanel::setLoadAndSave(const std::vector<TEventPoint> &load, const std::vector<TEventPoint> &save)
{
    // A single point is used directly. Several points, or none, go through fanOut.
    m_iface->inputs[Load] = load.size() == 1 ? load.front() : fanOut(load);
    m_iface->inputs[Save] = save.size() == 1 ? save.front() : fanOut(save);
}
