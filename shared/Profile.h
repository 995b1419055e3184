// SPDX-License-Identifier: GPL-3.0-or-later
// The profile this process serves: "" for the default one (no --profile), else a valid name
// (shared/ProfileName.h). The program folder (shared/ProgramFolder.h), the local slots
// (shared/LocalSlot.h), the automation port's link, the window title, the tray tip and the autostart
// entry follow it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

QString CurrentProfile();
// Set once at start from the command line (tests set and reset it). A name that is not valid is not
// taken: the default profile stays.
void SetCurrentProfile(const QString &name);

// `base` for the default profile; `base`, `joiner` and the profile's name for another ("Quiven" gives
// "Quiven-profile-site-b").
QString ProfileQualified(const QString &base, QStringView joiner = u"-profile-");
// The same for `profile` ("": the default one) instead of the current one.
QString ProfileQualifiedFor(const QString &profile, const QString &base, QStringView joiner = u"-profile-");
// The named profiles: the folders in ProfilesFolder() (shared/ProgramFolder.h) with valid names, in order
// of name.
QStringList NamedProfiles();
// The arguments that start the current profile: none for the default one, "--profile" and the name for
// another.
QStringList ProfileArguments();
// A title or tip for people: `text` for the default profile, "`text` - NAME" for another.
QByteArray ProfileTitled(const QByteArray &text);
