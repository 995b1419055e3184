// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiTextFile.h"

#include "platform/ExternalText.h"
#include "runtime/Read.h"
#include "shared/PathText.h"

void THITextFile::doRead(TData &data, uint16_t)
{
    const QByteArray name = ReadString(data, dtFileName, FileName);
    const std::optional<QByteArray> text = ReadExternalText(PathFromBytes(name));
    if (!text) {
        ContinueWithString(data, onMissing, name);
        return;
    }
    m_text = *text;
    ContinueWithString(data, onRead, m_text);
}

void THITextFile::getText(TData &data, uint16_t)
{
    SetString(data, m_text);
}
