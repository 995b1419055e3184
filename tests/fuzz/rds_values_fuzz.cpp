// SPDX-License-Identifier: GPL-3.0-or-later
// Values of the RDS settings read from rds.ini as the page reads them: a flag key (on only for the whole
// number 1), the same text as the stored device (a model, and the one its number names only when it is
// wholly a number) and the PI text (sent only when it is one to four hexadecimal digits, and then as its
// two bytes). Input: the flag text, NUL, the PI text.
#include "FuzzInput.h"
#include "schemes/common/StoredFlag.h"
#include "schemes/connection/DeviceModels.h"
#include "schemes/rds/PiCode.h"
#include "shared/PiText.h"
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

    bool number = false;
    const int32_t device = TDeviceModels::StoredIndex(flagText, number);
    FuzzCheck(device >= 0 && device <= 2, "a stored device is a model");
    static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
    FuzzCheck(number == whole.match(QString::fromLatin1(flagText)).hasMatch(),
              "only a whole number is a device number");
    if (!number) FuzzCheck(device == 0, "a text that is no number is the first model");

    const int32_t code = PiFromText(piText);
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
