#include "schemes/ValueTagsRt.h"

THIEditMulti *ValueTagsRt::create(TMultiParent *element, QObject *)
{
    return build(element, "dd-MM-yyyy");
}
