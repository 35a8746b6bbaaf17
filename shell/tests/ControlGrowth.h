#pragma once
// How the controls of a dialog follow when the dialog grows: each control's change of place
// and size, checked once the size event has come.
#include "platform/afx/Dialog.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

struct ControlGrowth
{
    int id;
    int dLeft, dTop, dWidth, dHeight;
};

// Grows the shown dialog by dx and dy and checks every control against its expected change.
inline void expectControlsFollowGrowth(CDialog& d, int dx, int dy, const std::vector<ControlGrowth>& cases)
{
    auto rectOf = [&d](int id) {
        CRect r;
        d.GetDlgItem(id)->GetWindowRect(&r);
        d.ScreenToClient(&r);
        return r;
    };
    std::vector<CRect> before;
    for (const ControlGrowth& c : cases)
        before.push_back(rectOf(c.id));
    auto matches = [&](size_t i) {
        const ControlGrowth& c = cases[i];
        const CRect now = rectOf(c.id);
        return now.left - before[i].left == c.dLeft && now.top - before[i].top == c.dTop &&
               now.Width() - before[i].Width() == c.dWidth && now.Height() - before[i].Height() == c.dHeight;
    };
    CRect window;
    d.GetWindowRect(&window);
    d.SetWindowPos(nullptr, 0, 0, window.Width() + dx, window.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    kvtest::waitFor([&] {
        for (size_t i = 0; i < cases.size(); ++i)
            if (!matches(i))
                return false;
        return true;
    });
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const ControlGrowth& c = cases[i];
        const CRect now = rectOf(c.id);
        EXPECT_EQ(now.left - before[i].left, c.dLeft) << c.id;
        EXPECT_EQ(now.top - before[i].top, c.dTop) << c.id;
        EXPECT_EQ(now.Width() - before[i].Width(), c.dWidth) << c.id;
        EXPECT_EQ(now.Height() - before[i].Height(), c.dHeight) << c.id;
    }
}
