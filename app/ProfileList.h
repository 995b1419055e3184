// SPDX-License-Identifier: GPL-3.0-or-later
// quiven --profiles: the profiles there are (the default one and NamedProfiles(), shared/Profile.h) and,
// for each, whether its program answers on its command socket and how its link
// stands.
#pragma once

#include <QString>
#include <QStringList>

// One line per profile, the default one first ("(default)"): its name, "running" or "not running", and
// for a running one its link as `quiven --status` tells it. Each program is asked for at most `waitMs`.
// The current profile is the default one afterwards.
QString ProfileListText(int waitMs);
