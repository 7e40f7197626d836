// Identifiers of the stand-in, defined by widl from fso_standin.idl (the generated _i.c file).
#pragma once

#include <guiddef.h>

extern "C" {
extern const IID LIBID_CrumvexFsoStandin;
extern const IID DIID_StandinFolder;
extern const IID DIID_StandinFile;
extern const IID DIID_StandinFileSystem;
extern const CLSID CLSID_StandinFileSystemObject;
}
