// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/RemoteSecrets.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {
constexpr int HashBytes = 32;
constexpr int MaxIterations = 10000000;

// PBKDF2 (RFC 8018) with HMAC-SHA256, one block: the stored hash is exactly one digest long. Written
// here on Qt Core's HMAC so that the window program, which stores the hash, needs no network library.
QByteArray Derive(const QString &password, const QByteArray &salt, int iterations)
{
    static_assert(HashBytes == 32, "one SHA-256 block");
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password.toUtf8());
    hmac.addData(salt);
    hmac.addData("\0\0\0\1", 4);
    QByteArray block = hmac.result();
    QByteArray key = block;
    for (int round = 1; round < iterations; ++round) {
        hmac.reset();
        hmac.addData(block);
        block = hmac.result();
        for (int i = 0; i < HashBytes; ++i)
            key[i] = char(key[i] ^ block[i]);
    }
    return key;
}
} // namespace

namespace RemoteSecrets {

QByteArray RandomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toHex();
}

QByteArray NewApiKey()
{
    return RandomHex(16);
}

QByteArray HashPassword(const QString &password, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return "pbkdf2-sha256$" + QByteArray::number(iterations) + '$' + salt.toHex() + '$' +
           Derive(password, salt, iterations).toHex();
}

bool VerifyPassword(const QString &password, const QByteArray &stored)
{
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2]);
    const QByteArray expected = QByteArray::fromHex(parts[3]);
    if (salt.isEmpty() || expected.size() != HashBytes) return false;
    return SameSecret(Derive(password, salt, iterations), expected);
}

bool SameSecret(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace RemoteSecrets
