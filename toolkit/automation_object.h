#pragma once
// An object variable of the automation layer: empty, or one reference to an automation object.

#include <memory>
#include <utility>

namespace crumvex {

class AutomationObject {
  public:
    // What a toolkit keeps for one referenced object; destroying it releases the reference.
    class Reference {
      public:
        virtual ~Reference() = default;
    };

    AutomationObject() = default;
    explicit AutomationObject(std::unique_ptr<Reference> reference)
        : reference_(std::move(reference)) {}

    bool empty() const { return reference_ == nullptr; }
    // Releases the reference and leaves the variable empty.
    void clear() { reference_.reset(); }
    Reference* reference() const { return reference_.get(); }

  private:
    std::unique_ptr<Reference> reference_;
};

}  // namespace crumvex
