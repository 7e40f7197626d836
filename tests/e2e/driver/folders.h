#pragma once
// Folders and recycle-bin items that the tests make for the program to delete, all inside the
// suite's own temp folder.

#include <string>
#include <vector>

namespace crumvex::e2e {

// A folder with a small tree of files in it (a hidden and a read-only file among them).
void makeTree(const std::string& folder);
// True when the folder is there and holds nothing: the program empties the folders it cleans
// and keeps them.
bool emptied(const std::string& folder);
// The Linux path of a Windows path, as Wine maps it.
std::string unixPath(const std::string& windowsPath);
// Makes a Unix symbolic link, which Wine shows as a plain folder; an empty target removes it.
// Done by the suite's link maker, since Wine cannot make one; both are Linux paths.
void makeUnixLink(const std::string& link, const std::string& target);
// Puts an item into the suite's freedesktop trash, as Wine's recycle bin sees it.
void putInRecycleBin(const std::string& name);
// The names of the items in the suite's trash.
std::vector<std::string> recycleBinItems();
// The lines of a log file that a stand-in writes, in the system code page.
std::vector<std::string> logLines(const std::string& path);

}  // namespace crumvex::e2e
