// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TextResource.h"

#include <gtest/gtest.h>

namespace {

TEST(TextResource, TakesTheBytesUpToTheFirstNulByNameInAnyCase)
{
    EXPECT_EQ(LoadTextResource("Str10"), QByteArray("None\r\nNews\r\n"));
    EXPECT_EQ(LoadTextResource("STR10"), QByteArray("None\r\nNews\r\n"));
    // Str11 must load empty; QByteArray equality treats an empty array and a null one alike.
    EXPECT_EQ(LoadTextResource("Str11"), QByteArray());
}

} // namespace
