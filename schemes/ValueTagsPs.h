// The value tags of a dynamic PS (a date of 8 characters, "dd-MM-yy"). Points: see TValueTags.
#pragma once

#include "schemes/ValueTags.h"

class ValueTagsPs : public TValueTags
{
  public:
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl, TClassMultiBase *owner);

  private:
    explicit ValueTagsPs(TMultiParent *element);
};
