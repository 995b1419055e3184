// SPDX-License-Identifier: GPL-3.0-or-later
// A control's place on its page, in pixels: what a page hands down to a sub-scheme that makes controls
// on the page's widget (as a template argument of the sub-scheme's creation routine).
#pragma once

struct TPagePlace
{
    int left, top, width, height;
};
