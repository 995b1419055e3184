// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/ValueTagsPs.h"

THIEditMulti *ValueTagsPs::create(TMultiParent *element, QObject *)
{
    return build(element, "dd-MM-yy");
}
