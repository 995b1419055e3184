// SPDX-License-Identifier: GPL-3.0-or-later
// The value record carried along every wire and answered by every data pull.
#pragma once

#include <QByteArray>
#include <cstdint>

class TDebug;
struct TEventPoint;

enum TDataKind : uint8_t {
    KindNone = 0,
    KindInteger = 1,
    KindString = 2,
    KindIcon = 6,
    KindReal = 7,
    KindStream = 10,
    KindBitmap = 11,
    KindArray = 13,
    KindFont = 15,
    KindMatrix = 16,
    KindAbsent = 21,
};

// Bit 7 of the kind byte marks a pending continuation; it is never part of the kind.
constexpr uint8_t ContinuationMark = 128;

// A value. Copying copies all fields; the string is implicitly shared. The reference kinds keep their
// object in `ref` (a pointer does not fit the 32-bit integer slot on a 64-bit machine); the record never
// owns it.
struct TData
{
    uint8_t kind = KindNone;
    int32_t intValue = 0;
    QByteArray strValue;
    double realValue = 0.0;
    const TEventPoint *nextEvent = nullptr;
    TData *nextValue = nullptr;
    void *ref = nullptr;
};

// A byte stream object (KindStream).
struct TStream
{
    QByteArray bytes;
};

// A font description record (KindFont).
struct TFontRec
{
    QByteArray name;
    int32_t size = 8;
    uint8_t style = 0;
    uint32_t color = 0;
    uint8_t charset = 1;
};

// A matrix object (KindMatrix): answers the item at (row, column), leaving `out` empty when there is none.
struct TMatrix
{
    virtual ~TMatrix() = default;
    virtual void item(int32_t row, int32_t column, TData &out) = 0;
};

// The array accessor (KindArray): four bound operations; the owner always provides read and count.
struct TArrayAccessor
{
    void (*write)(TDebug *owner, TData &index, TData &value) = nullptr;
    TDebug *writeOwner = nullptr;
    bool (*read)(TDebug *owner, TData &index, TData &result) = nullptr;
    TDebug *readOwner = nullptr;
    int32_t (*count)(TDebug *owner) = nullptr;
    TDebug *countOwner = nullptr;
    void (*append)(TDebug *owner, TData &value) = nullptr;
    TDebug *appendOwner = nullptr;

    void writeItem(TData &index, TData &value) const;
    bool readItem(TData &index, TData &result) const;
    int32_t itemCount() const;
    void appendItem(TData &value) const;
};

// Setters: each writes the kind and its slot and clears both links.
void SetNone(TData &d);
// The answer of a pull that reached an unconnected point.
void SetAbsent(TData &d);
void SetInteger(TData &d, int32_t v);
void SetString(TData &d, const QByteArray &s);
void SetReal(TData &d, double v);
void SetIcon(TData &d, void *icon);
void SetBitmap(TData &d, void *bitmap);
void SetArray(TData &d, TArrayAccessor *array);
void SetFont(TData &d, TFontRec *font);
void SetMatrix(TData &d, TMatrix *matrix);
void SetStream(TData &d, TStream *stream);
void CopyValue(TData &target, const TData &source);

// A fresh record holding one value.
TData IntegerData(int32_t v);
TData StringData(const QByteArray &s);
TData RealData(double v);

inline uint8_t KindOf(const TData &d)
{
    return d.kind & ~ContinuationMark;
}
inline bool IsNone(const TData &d)
{
    return KindOf(d) == KindNone;
}
inline bool IsInteger(const TData &d)
{
    return KindOf(d) == KindInteger;
}
inline bool IsIcon(const TData &d)
{
    return KindOf(d) == KindIcon;
}
inline bool IsBitmap(const TData &d)
{
    return KindOf(d) == KindBitmap;
}
inline bool IsFont(const TData &d)
{
    return KindOf(d) == KindFont;
}
inline bool IsTrue(const TData &d)
{
    return !(IsInteger(d) && d.intValue == 0);
}

// Conversions never fail and never change the record.
QByteArray ToString(const TData &d);
int32_t ToInteger(const TData &d);
double ToReal(const TData &d);
int32_t ToIndex(const TData &d);

// The text rules behind the conversions, for elements that work on plain texts.
int32_t StrToInt(const QByteArray &s);
double StrToReal(const QByteArray &s);
QByteArray IntToStr(int32_t v);
QByteArray RealToStr(double v);
int32_t RoundHalfEven32(double v);
