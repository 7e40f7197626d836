#pragma once
// What the suite runner gives the driver: the suite's own folder (the only place the tests
// write to), the program file and the probes, all as Windows paths.

#include <string>

namespace crumvex::e2e {

// A variable of the suite runner; fails the test run when it is missing.
std::string suiteVariable(const char* name);

std::string suiteFolder();                       // CRUMVEX_E2E_ROOT
std::string programFile();                       // CRUMVEX_E2E_PROGRAM: the built crumvex.exe
std::string probeFile(const std::string& name);  // a test program next to the driver
// The skin file and skin library as the build made them, the blocks the program carries.
std::string builtSkinFile();
std::string builtSkinLibrary();
// A new, empty folder of the suite for one test, named after the running test.
std::string freshTestFolder(const std::string& purpose);

void createFolder(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
std::string readFileBytes(const std::string& path);
bool exists(const std::string& path);

}  // namespace crumvex::e2e
