#pragma once
// Folders the program cannot write, made on the Linux host: root ignores file permissions, so
// a folder is made immutable (chattr +i), and writable again when the test is done with it.

#include <string>

namespace crumvex::e2e {

// Starts a program of the Linux host with its arguments (one text, split on spaces; no quoting);
// false when it could not be started. Wine neither waits for it nor gives its exit code: wait
// for what it does.
bool startHostProgram(const std::string& unixProgram, const std::string& arguments);

// The host's path of a suite folder, "Z:\tmp\a" as "/tmp/a".
std::string hostPath(const std::string& windowsPath);

// Whether a new file can be made in the folder (it is removed again at once, when it can be).
bool canCreateIn(const std::string& folder);

// Nothing can be created, renamed or deleted in the folder while this lives.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(std::string folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  private:
    std::string folder_;
};

}  // namespace crumvex::e2e
