#pragma once
// A stand-in for the whole window toolkit, put together from the recording stand-ins of its
// roles, which share one log: what a test of the program's start-up, of a window's form or of
// handlers that use several roles runs on. A test of code that takes one role alone can run on
// that role's stand-in instead.

#include "recording_automation.h"
#include "recording_files.h"
#include "recording_log.h"
#include "recording_web.h"
#include "recording_windows.h"
#include "toolkit/toolkit.h"

namespace crumvex::testing {

class RecordingToolkit final : public Toolkit,
                               public RecordingWindows,
                               public RecordingFiles,
                               public RecordingWeb,
                               public RecordingAutomation {
  public:
    // The web shows its pictures in these windows; the component works on these files.
    RecordingToolkit()
        : RecordingWeb(static_cast<RecordingWindows&>(*this)),
          RecordingAutomation(static_cast<RecordingFiles&>(*this)) {}

    // What the toolkit does after the start routine has returned: the exit routine runs once,
    // then what was to be deleted at the shutdown goes.
    void shutdown() {
        RecordingWindows::shutdown();
        RecordingFiles::shutdown();
    }
};

}  // namespace crumvex::testing
