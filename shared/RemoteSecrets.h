// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's secrets: random tokens and API keys, the stored form of the password (salted
// PBKDF2-SHA256) and its check, and a comparison whose time does not depend on where two secrets differ.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace RemoteSecrets {

// PBKDF2 rounds of a newly stored password.
inline constexpr int Iterations = 60000;

// `bytes` random bytes from the system's generator, as lower-case hex.
QByteArray RandomHex(int bytes);
// A new API key: 128 random bits, 32 hex digits.
QByteArray NewApiKey();
// The stored form of `password`: "pbkdf2-sha256$<rounds>$<salt hex>$<hash hex>", with a new 128-bit salt.
QByteArray HashPassword(const QString &password, int iterations = Iterations);
// Whether `password` matches `stored` (a HashPassword result); false for an empty or malformed `stored`.
bool VerifyPassword(const QString &password, const QByteArray &stored);
// Equality of two secrets in a time that depends on their lengths only.
bool SameSecret(QByteArrayView a, QByteArrayView b);

} // namespace RemoteSecrets
