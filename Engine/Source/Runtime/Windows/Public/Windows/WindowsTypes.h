#pragma once

#include "HAL/Platform.h"

// The Win32 base types that Windows calls are written with. Wide characters
// are TCHAR, UTF-16 as on Windows, so text passes through unchanged.
using BYTE = uint8;
using WORD = uint16;
using DWORD = uint32;
using LONG = int32;
using UINT = uint32;
using BOOL = int32;
using WCHAR = TCHAR;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using UINT_PTR = UPTRINT;
using LONG_PTR = PTRINT;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

// Window handle: opaque, compared and passed along, never dereferenced.
struct HWND__;
using HWND = HWND__*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
