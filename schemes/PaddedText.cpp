/*
 * Brings texts to a fixed width. doText pads or cuts each incoming text with Padded, keeps the
 * result for getText and fires it on onText.
 */
#include "schemes/PaddedText.h"

#include "runtime/Read.h"

QByteArray TPaddedText::Padded(const QByteArray &text, int width)
{
    if (width <= 0) return QByteArray();
    // Appending width spaces and then cutting to width pads and cuts in one step: "abc" at width 5
    // gives "abc  ", and "abcdefghij" at width 8 gives "abcdefgh".
    return (text + QByteArray(width, ' ')).left(width);
}

void TPaddedText::doText(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, TEventPoint{});
    // Without EmptyStaysEmpty an empty text becomes Width spaces.
    m_text = EmptyStaysEmpty && text.isEmpty() ? QByteArray() : Padded(text, Width);
    FireString(onText, m_text);
}

void TPaddedText::doWidth(TData &data, uint16_t)
{
    // The value is not checked; zero or a negative width makes later texts empty.
    Width = ReadInteger(data, TEventPoint{});
}

void TPaddedText::getText(TData &data, uint16_t)
{
    SetString(data, m_text);
}
