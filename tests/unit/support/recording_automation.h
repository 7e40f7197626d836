#pragma once
// A stand-in for the toolkit's automation role: the file-system component, which works on the
// recording files and registry and records its calls in their log, and the external functions
// the program binds.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "recording_files.h"
#include "toolkit/automation_role.h"

namespace crumvex::testing {

class RecordingAutomation : public virtual Automation {
  public:
    // The file system the component deletes from, and whose files the libraries are.
    explicit RecordingAutomation(RecordingFiles& files);
    ~RecordingAutomation() override;

    bool automationAvailable = true;
    std::set<std::string> missingExternals;  // "library!export" that cannot be bound
    // Runs before the component deletes a file or folder.
    std::function<void(const std::string& path)> beforeDelete;
    int liveAutomationObjects() const { return liveObjects_; }

    // --- Automation ------------------------------------------------------------------------
    bool createObject(AutomationObject& variable, const Text& progId) override;
    AutomationObject callForObject(const AutomationObject& object, const Text& member,
                                   const std::vector<UnicodeText>& textArguments) override;
    void callMember(const AutomationObject& object, const Text& member) override;
    ExternalAddress externalFunction(std::string_view library,
                                     std::string_view exportName) override;
    ExternalAddress ownLibraryFunction(const Path& library, ByteView image,
                                       std::string_view exportName) override;

    // The external functions record their calls in the log of the running test's stand-in.
    static RecordingAutomation& current();
    void record(std::string entry);

  private:
    class FakeObject;

    RecordingFiles& files_;
    int liveObjects_ = 0;
};

}  // namespace crumvex::testing
