#include "elements/hiTimeCounter.h"

THITimeCounter::~THITimeCounter() = default;
