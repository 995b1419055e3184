#include "schemes/ValueTagsPs.h"

ValueTagsPs::ValueTagsPs(TMultiParent *element) : TValueTags(element, "dd-MM-yy") {}

THIEditMulti *ValueTagsPs::create(TMultiParent *element, QObject *, TClassMultiBase *)
{
    return (new ValueTagsPs(element))->interfaceElement();
}
