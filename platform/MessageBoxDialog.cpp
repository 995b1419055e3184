#include "platform/MessageBoxDialog.h"

#include "platform/Codepage.h"
#include "runtime/MessageBox.h"

#include <QMessageBox>
#include <QPointer>

namespace {
QPointer<QWidget> g_owner;

void showDialog(const QByteArray &text, const QByteArray &caption)
{
    QMessageBox::information(g_owner, FromCp1251(caption), FromCp1251(text));
}
} // namespace

void InstallMessageBoxDialog()
{
    SetMessageBoxFunction(showDialog);
}

void SetMessageBoxOwner(QWidget *owner)
{
    g_owner = owner;
}
