// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBoxDialog.h"

#include "runtime/MessageBox.h"
#include "runtime/QuestionBox.h"
#include "shared/Codepage.h"

#include <QMessageBox>
#include <QPointer>

namespace {
QPointer<QWidget> g_owner;

void showDialog(const QByteArray &text, const QByteArray &caption)
{
    QMessageBox::information(g_owner, FromCp1251(caption), FromCp1251(text));
}

void showNotice(const QByteArray &text, const QByteArray &caption)
{
    auto *box = new QMessageBox(QMessageBox::Information, FromCp1251(caption), FromCp1251(text),
                                QMessageBox::Ok, g_owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

bool askDialog(const QByteArray &text, const QByteArray &caption)
{
    return QMessageBox::question(g_owner, FromCp1251(caption), FromCp1251(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
} // namespace

void InstallMessageBoxDialog()
{
    SetMessageBoxFunction(showDialog);
    SetNoticeFunction(showNotice);
    SetQuestionFunction(askDialog);
}

void SetMessageBoxOwner(QWidget *owner)
{
    g_owner = owner;
}
