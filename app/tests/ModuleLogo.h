#pragma once
// A module's view keeps its logo in the top right corner whatever its width.
#include "platform/afx/Wnd.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

namespace kvtest
{
// Gives the view the width; once it has taken it, the logo lies 20 px from the right edge
// and 3 px below the top.
template <class View> void expectLogoAtTheRight(View& view, int width)
{
    view.SetWindowPos(nullptr, 0, 0, width, 500, SWP_NOMOVE | SWP_NOZORDER);
    CRect outer, client, logo;
    const auto placed = [&] {
        view.GetWindowRect(&outer);
        view.GetClientRect(&client);
        view.m_logo.GetWindowRect(&logo);
        view.ScreenToClient(&logo);
        return outer.Width() == width && client.right - logo.right == 20;
    };
    // The logo moves when the view gets its new size.
    KV_EXPECT_SOON(placed()) << width << ": " << client.right - logo.right << " px to the right edge";
    EXPECT_EQ(logo.top, 3) << width;
}
} // namespace kvtest
