// SPDX-License-Identifier: GPL-3.0-or-later
// The value tags of a dynamic PS: the date has 8 characters, "dd-MM-yy". Points: see TValueTags.
#pragma once

#include "schemes/dynamic/ValueTags.h"

class ValueTagsPs : public TValueTags
{
  public:
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);
};
