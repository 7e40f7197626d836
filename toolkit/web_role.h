#pragma once
// The web role of the toolkit: a picture read over HTTP into a picture box.

#include "toolkit/form.h"
#include "toolkit/text.h"

namespace crumvex {

class Web {
  public:
    virtual ~Web() = default;

    // Reads the body of a GET answer at the address, whatever its status, and shows it as the
    // picture box's picture, as a picture write does. The read and the decoding together end
    // within the toolkit's budget for a web read, 4 s; a failed read, an answer that is no
    // picture and a picture not decoded by then leave the box without a picture.
    virtual void showWebPicture(ControlId pictureBox, const Text& address) = 0;
};

}  // namespace crumvex
