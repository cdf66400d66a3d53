/*
 * Checks that a browser main form built on the lifecycle fixture opens with its caption and a 602
 * × 292 central widget.
 */
#include "browser/window/BrowserWindow.h"
#include "core/LifecycleFixture.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

class BrowserWindowTest : public LifecycleFixture {};

} // namespace

TEST_F(BrowserWindowTest, WindowHasItsCaptionAndSize) {
    TBrowserMainForm browser(*lifecycle);
    EXPECT_EQ(browser.windowTitle(), "Cardlinker Browser");
    EXPECT_EQ(browser.centralWidget()->size(), QSize(602, 292));
}
