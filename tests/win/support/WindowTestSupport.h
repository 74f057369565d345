// Shared by the window tests and the editor tests: a clean window system after every test, with
// a check that no drawing object was left behind, and an owner window for modal runs.
#pragma once

#include "gdi/AfxGdi.h"
#include "win/core/WinUser.h"
#include "win/testing/ModalScript.h"

#include <gtest/gtest.h>

// Destroys every window left by a test and clears waiting scripts, focus and capture.
void ResetWindowSystem();

// Cleans up after each test and fails the test that leaves drawing objects or contexts behind.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_liveGdiObjects = AfxLiveGdiObjectCount(); }
    void TearDown() override
    {
        EXPECT_EQ(AfxPendingModalScripts(), 0) << "a modal script never ran: its dialog did not open, or it ended "
                                                  "before it was idle";
        ResetWindowSystem();
        EXPECT_EQ(AfxLiveGdiObjectCount(), m_liveGdiObjects) << "drawing objects or contexts were not freed";
    }

private:
    int m_liveGdiObjects = 0;
};

// A top-level owner window for modal tests.
HWND MakeOwnerWindow();
