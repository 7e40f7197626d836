/*
 * Shows the test's answer for an address in a picture box of the recording windows: only its size
 * is kept, 0 for an unknown address.
 */
#include "recording_web.h"

namespace crumvex::testing {

void RecordingWeb::showWebPicture(ControlId id, const Text& address) {
    const auto found = webAnswers.find(address);
    const std::size_t size = found == webAnswers.end() ? 0 : found->second.size();
    windows_.log.push_back("showWebPicture " + windows_.describe(id) + " " + address + " " +
                           std::to_string(size));
    windows_.setPictureBytes(id, size);
}

}  // namespace crumvex::testing
