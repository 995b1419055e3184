// SPDX-License-Identifier: GPL-3.0-or-later
// Values of the RDS settings read from rds.ini as the page reads them: a flag key (on only for the whole
// number 1) and the PI text (sent only when it is one to four hexadecimal digits, and then as its two
// bytes). Input: the flag text, NUL, the PI text.
#include "FuzzInput.h"
#include "schemes/rds/PiCode.h"
#include "schemes/common/StoredFlag.h"
#include "support/Recorder.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    FuzzInput in(data, size);
    const QByteArray flagText = in.field();
    const QByteArray piText = in.rest();

    const int32_t flag = TStoredFlag::FlagOf(flagText);
    FuzzCheck(flag == 0 || flag == 1, "a flag is 0 or 1");
    if (flag == 1) {
        bool number = false;
        FuzzCheck(flagText.trimmed().toLongLong(&number) == 1 && number, "only the number 1 is on");
    }

    const int32_t code = TPiCode::Code(piText);
    FuzzCheck(code >= -1 && code <= 0xFFFF, "a PI code is 16 bits");
    TPiCode pi;
    Recorder sent;
    Recorder notes;
    pi.onCommand = Recorder::input(&sent);
    pi.onNote = Recorder::input(&notes);
    FireData(Point<&TPiCode::doText>(&pi), StringData(piText));
    FireNone(Point<&TPiCode::doSend>(&pi));
    if (code < 0) {
        FuzzCheck(sent.entries.empty(), "no PI is sent for a text that is no PI");
        FuzzCheck(!notes.entries.empty() && ToString(notes.entries.back().value) == TPiCode::Note,
                  "the note says why");
        return 0;
    }
    FuzzCheck(piText.size() >= 1 && piText.size() <= 4, "a PI has one to four digits");
    FuzzCheck(piText.toInt(nullptr, 16) == code, "the code is the digits' value");
    static const QRegularExpression form(QStringLiteral("^PI\\d{1,3},\\d{1,3}$"));
    FuzzCheck(sent.entries.size() == 1 &&
                  form.match(QString::fromLatin1(ToString(sent.entries[0].value))).hasMatch(),
              "one PI command of two decimal bytes");
    return 0;
}
