// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of every test that fires events or pulls data. The hooks, off until the program starts,
// are on for each test and as they were again after it, whatever the test switched; a recorder is at
// hand to wire outputs to.
#pragma once

#include "runtime/TEventPoint.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class HookedTest : public ::testing::Test
{
  protected:
    // Fires `input` with a copy of `value`, as a wire does.
    static void fire(const TEventPoint &input, const TData &value = TData()) { FireData(input, value); }

    using Log = std::vector<std::string>;

  private:
    // The first member: on before the members of a derived fixture are made, restored after they are gone.
    class Hooks
    {
      public:
        Hooks() { SetHooksEnabled(true); }
        ~Hooks() { SetHooksEnabled(m_before); }
        Hooks(const Hooks &) = delete;
        Hooks &operator=(const Hooks &) = delete;

      private:
        const bool m_before = HooksEnabled();
    } m_hooks;

  protected:
    Recorder rec;
};

// Fires input `Method` of `element` with a copy of `value`, as a wire does. The handler runs even while
// the hooks are off; a continuation it marks goes on through the hooks.
template <auto Method>
void Fire(typename detail::MethodOf<Method>::Class &element, const TData &value = TData(), uint16_t index = 0)
{
    TData data = value;
    (element.*Method)(data, index);
    if (!(data.kind & ContinuationMark)) return;
    data.kind &= ~ContinuationMark;
    FireEvent(*data.nextEvent, data);
}

// The answer of value handler `Method` of `element`.
template <auto Method> TData Ask(typename detail::MethodOf<Method>::Class &element, uint16_t index = 0)
{
    TData answer;
    (element.*Method)(answer, index);
    return answer;
}
