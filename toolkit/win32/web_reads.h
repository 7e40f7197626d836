#pragma once
// The web reads of the picture boxes, one at a time. Each read and the decoding of its answer
// run on a worker of their own within one deadline; at the deadline the waiting side abandons
// the read for good, and its worker is kept here until it has ended, so that no thread, socket
// or buffer of it outlives the next read's start or the toolkit.

#include <memory>
#include <optional>
#include <thread>

#include "toolkit/image/picture.h"
#include "toolkit/text.h"

namespace crumvex {
class Toolkit;
}

namespace crumvex::win32 {

class WebRead;

class WebReads {
  public:
    WebReads() = default;
    ~WebReads();
    WebReads(const WebReads&) = delete;
    WebReads& operator=(const WebReads&) = delete;

    // The picture of the answer at the address, decoded and premultiplied for the screen; nothing
    // when the read fails, the answer is no picture, or the two together do not end within
    // webReadBudgetMilliseconds. Holds the calling thread until then.
    std::optional<picture::Picture> readPicture(Toolkit& toolkit, const Text& address);

  private:
    // Waits for the last read's worker until the deadline; true when none is left.
    bool lastReadEnded(unsigned long long deadline);

    std::shared_ptr<WebRead> last_;
    std::thread worker_;
};

}  // namespace crumvex::win32
