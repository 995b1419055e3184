// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiPasswordDialog.h"

#include <QInputDialog>
#include <QLineEdit>

void THIPasswordDialog::doAsk(TData &, uint16_t)
{
    const QString title = QStringLiteral("Remote control password");
    QString prompt = QStringLiteral("New password:");
    for (;;) {
        bool ok = false;
        const QString first = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Password, {}, &ok);
        if (!ok) return;
        if (first.toUcs4().size() < MinLength) {
            prompt =
                QStringLiteral("The password must have at least %1 characters. New password:").arg(MinLength);
            continue;
        }
        const QString second = QInputDialog::getText(
            m_parent, title, QStringLiteral("The same password again:"), QLineEdit::Password, {}, &ok);
        if (!ok) return;
        if (first == second) {
            FireString(onPassword, first.toUtf8());
            return;
        }
        prompt = QStringLiteral("The two entries differed. New password:");
    }
}
