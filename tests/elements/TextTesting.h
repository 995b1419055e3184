// Helpers of the text and list element tests: values, chains, firing an input, collecting chains.
#pragma once

#include "support/Chain.h"
#include "support/HookedTest.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
