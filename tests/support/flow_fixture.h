// The fixture of the element tests: hooks enabled, one recorder.
#pragma once

#include "support/flow_recorder.h"

#include <gtest/gtest.h>

namespace flow {

class ElementTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_hooksBefore = HooksEnabled();
        SetHooksEnabled(true);
    }
    void TearDown() override { SetHooksEnabled(m_hooksBefore); }

    // Fires `input` with `value` as a plain event.
    static void fire(const TEventPoint &input, const TData &value = TData()) { FireData(input, value); }

    using Log = std::vector<std::string>;
    FlowRecorder rec;

  private:
    bool m_hooksBefore = false;
};

} // namespace flow
