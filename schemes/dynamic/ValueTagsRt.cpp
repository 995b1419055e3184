// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/ValueTagsRt.h"

THIEditMulti *ValueTagsRt::create(TMultiParent *element, QObject *)
{
    return build(element, "dd-MM-yyyy");
}
