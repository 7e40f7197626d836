#pragma once
// The main window loaded from its form on the recording toolkit, as start-up loads it.

#include <gtest/gtest.h>

#include "app/main_window_form.h"
#include "ids/main_window.h"
#include "support/recording_toolkit.h"

namespace crumvex::testing {

class MainWindowTest : public ::testing::Test {
  protected:
    RecordingToolkit toolkit;
    Program program{toolkit};

    void load() {
        toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
        toolkit.log.clear();
    }
};

}  // namespace crumvex::testing
