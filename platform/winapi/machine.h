// The workstation as the setup tools ask it: its computer name, the free space of its disks,
// its mapped network drives and their universal names, and the automation object of the mail
// client. Each answers from the service script (winapi/services.h):
// - setting "computer name": the name (without it "ARBEITSPLATZ"; an empty one: no name);
// - setting "disk <ROOT>" (the root in upper case, "C:\"): "<sectors per cluster> <bytes per
//   sector> <free clusters> <all clusters>"; a root without it is not there;
// - setting "drive <X:>": the universal name of a mapped drive ("\\SERVER\KVI");
// - the next answer of the service "Outlook.Application": "create=fail" (the object can not be
//   created), "quit=fail" (its Quit fails); without an answer both work.
// The free-space queries are functions of the system module "kernel32", the extended one found
// by GetProcAddress (winapi/library.h), so that a scenario can drop it.
#pragma once

#include <cstdint>

#include "winapi/winapi.h"

constexpr DWORD ERROR_BAD_DEVICE = 1200;
constexpr DWORD ERROR_NOT_CONNECTED = 2250;
constexpr DWORD UNIVERSAL_NAME_INFO_LEVEL = 1;

// The block of WNetGetUniversalNameA at its universal-name level: the name's address, then the
// name itself.
struct UNIVERSAL_NAME_INFOA {
  char* lpUniversalName;
};

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009);

// The late-bound automation object of another program.
struct IDispatch;

extern "C" {
// The computer's name into `buffer`, at most *size - 1 characters; *size the characters copied
// (or, when the buffer is too small, the size needed with ERROR_BUFFER_OVERFLOW).
BOOL GetComputerNameA(char* buffer, DWORD* size);
// The classic query of the disk whose root is `root`.
BOOL GetDiskFreeSpaceA(const char* root, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                       DWORD* freeClusters, DWORD* clusters);
// The extended query: bytes free to the caller, all bytes, all free bytes (each may be null).
BOOL GetDiskFreeSpaceExA(const char* root, uint64_t* freeToCaller, uint64_t* total,
                         uint64_t* totalFree);
// The universal name of a path on a mapped drive ("Z:\AKTEN" -> "\\SERVER\KVI\AKTEN") at the
// universal-name level into `buffer` of *size bytes; ERROR_NOT_CONNECTED for a drive that is not
// mapped, ERROR_BAD_DEVICE for a path without a drive, ERROR_MORE_DATA (*size: the size needed)
// for a block that is too small, ERROR_INVALID_PARAMETER for another level.
DWORD WNetGetUniversalNameA(const char* localPath, DWORD level, void* buffer, DWORD* size);

// Creates the automation object of `progId` (starting its program when it does not run).
HRESULT CreateAutomationObject(const char* progId, IDispatch** object);
// Calls a method without arguments on the object.
HRESULT InvokeAutomationMethod(IDispatch* object, const char* method);
// Releases the object.
void ReleaseAutomationObject(IDispatch* object);
}

constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
