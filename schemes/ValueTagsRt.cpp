#include "schemes/ValueTagsRt.h"

THIEditMulti *ValueTagsRt::create(TMultiParent *element, QObject *, TClassMultiBase *)
{
    return build(element, "dd-MM-yyyy");
}
