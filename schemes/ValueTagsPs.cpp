#include "schemes/ValueTagsPs.h"

THIEditMulti *ValueTagsPs::create(TMultiParent *element, QObject *, TClassMultiBase *)
{
    return build(element, "dd-MM-yy");
}
