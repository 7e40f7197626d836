#pragma once
// What the automation layer looks up once a run: a ProgID's class id in the registry, and a
// member's id in a class's type information. Both stay as they are while the program runs; the
// cleaning cycle asks for them for every folder, several times a second, on the worker thread.

#include <windows.h>

#include <oleauto.h>

#include <map>
#include <mutex>
#include <string>

#include "toolkit/text.h"

namespace crumvex::win32 {

struct BoundMember {
    MEMBERID id = DISPID_UNKNOWN;
    WORD invokeFlags = DISPATCH_METHOD;
};

struct AutomationCache {
    std::mutex lock;                 // held while either map is read or written
    std::map<Text, CLSID> classIds;  // by ProgID, as written
    // By the type's GUID (its 16 bytes) followed by the member's name.
    std::map<std::string, BoundMember> members;
};

}  // namespace crumvex::win32
