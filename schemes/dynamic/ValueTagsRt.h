// SPDX-License-Identifier: GPL-3.0-or-later
// The value tags of a dynamic RT: the date has its whole year, "dd-MM-yyyy". Points: see TValueTags.
#pragma once

#include "schemes/dynamic/ValueTags.h"

class ValueTagsRt : public TValueTags
{
  public:
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);
};
