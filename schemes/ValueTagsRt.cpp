#include "schemes/ValueTagsRt.h"

ValueTagsRt::ValueTagsRt(TMultiParent *element) : TValueTags(element, "dd-MM-yyyy") {}

THIEditMulti *ValueTagsRt::create(TMultiParent *element, QObject *, TClassMultiBase *)
{
    return (new ValueTagsRt(element))->interfaceElement();
}
