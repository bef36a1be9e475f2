#pragma once

#include "Windows/WindowsTypes.h"

// Read access to the registry under HKEY_CURRENT_USER, with the results the
// Windows calls give. The keys and values come from the store file that
// FWindowsRegistry names; nothing is ever written.

// Key handle: opaque. Handles from RegOpenKeyEx are checked on every call, so
// a closed or made-up handle gives ERROR_INVALID_HANDLE, never a crash.
struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<UPTRINT>(0x80000001u)))

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Opens SubKey (backslash-separated, any case) under Key, which is
// HKEY_CURRENT_USER or a key opened before. A key exists when the store names
// it or a key below it. Null or empty SubKey on HKEY_CURRENT_USER answers
// HKEY_CURRENT_USER itself. Write access is refused (ERROR_ACCESS_DENIED):
// the store is read-only. On failure *OutResult is null.
LONG RegOpenKeyExW(HKEY Key, LPCWSTR SubKey, DWORD Options, REGSAM DesiredAccess, PHKEY OutResult);

// Copies the data of ValueName (null or empty: the key's default value) into
// Data, as raw bytes: no terminating NUL is added and the type is not looked
// at. InOutDataSize holds the buffer's size in bytes and receives the data's
// size. Data longer than the buffer gives ERROR_MORE_DATA with the needed size
// and leaves the buffer untouched; a null Data asks for the size only. A
// missing value gives ERROR_FILE_NOT_FOUND. OutType may be null. Reserved
// must be null.
LONG RegQueryValueExW(HKEY Key, LPCWSTR ValueName, LPDWORD Reserved, LPDWORD OutType, LPBYTE Data, LPDWORD InOutDataSize);

// Releases a key from RegOpenKeyEx. Closing HKEY_CURRENT_USER is harmless.
LONG RegCloseKey(HKEY Key);

// The unsuffixed names, as a wide-character Windows build spells them.
inline LONG RegOpenKeyEx(HKEY Key, LPCWSTR SubKey, DWORD Options, REGSAM DesiredAccess, PHKEY OutResult)
{
	return RegOpenKeyExW(Key, SubKey, Options, DesiredAccess, OutResult);
}

inline LONG RegQueryValueEx(HKEY Key, LPCWSTR ValueName, LPDWORD Reserved, LPDWORD OutType, LPBYTE Data, LPDWORD InOutDataSize)
{
	return RegQueryValueExW(Key, ValueName, Reserved, OutType, Data, InOutDataSize);
}
