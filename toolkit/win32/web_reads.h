#pragma once
// The web reads of the picture boxes. Each read runs on a thread of its own and is waited for
// until its deadline; its picture is then decoded with what came. A read the platform still
// holds after that runs on in the background: never in the way of the next read, which starts
// at once beside it, and never of the program's end, which does not wait for it. At most
// maxLingeringReads of them are left at a time: with that many left, a read waits a little for
// one of them to end, and is not made if none does.

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/picture/picture.h"
#include "toolkit/text.h"

namespace crumvex {
class Toolkit;
}

namespace crumvex::win32 {

class WebRead;

class WebReads {
  public:
    WebReads() = default;
    WebReads(const WebReads&) = delete;
    WebReads& operator=(const WebReads&) = delete;
    ~WebReads();

    // The picture of the answer at the address, decoded and premultiplied for the screen;
    // nothing when the read fails or the answer is no picture. Holds the calling thread for the
    // read's time at most, and then for the decoding's.
    std::optional<picture::Picture> readPicture(Toolkit& toolkit, const Text& address);

  private:
    void forgetEnded();
    // Waits until fewer than maxLingeringReads are left, until `deadline` at the latest.
    bool awaitPlace(unsigned long long deadline);

    std::vector<std::shared_ptr<WebRead>> lingering_;  // earlier reads not yet ended
};

}  // namespace crumvex::win32
