#pragma once
// A stand-in for the toolkit's web role: the answers a test set up, shown in the picture boxes of
// the recording windows, each read recorded in their log.

#include <map>
#include <string>

#include "recording_windows.h"
#include "toolkit/web_role.h"

namespace crumvex::testing {

class RecordingWeb : public virtual Web {
  public:
    // The windows whose picture boxes show what is read.
    explicit RecordingWeb(RecordingWindows& windows) : windows_(windows) {}

    std::map<std::string, Bytes> webAnswers;  // by address; others give nothing

    void showWebPicture(ControlId pictureBox, const Text& address) override;

  private:
    RecordingWindows& windows_;
};

}  // namespace crumvex::testing
