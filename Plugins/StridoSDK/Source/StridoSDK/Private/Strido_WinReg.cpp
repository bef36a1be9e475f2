/*
 * Reads one registry value of the current user as text, giving a fixed fallback text on failure.
 */
#include "Strido_WinReg.h"

#include "Windows/WindowsHWrapper.h"

FString FStrido_WinReg::ReadRegistryString(const FString& SubKey, const FString& ValueName)
{
	HKEY Key = nullptr;
	if (RegOpenKeyEx(HKEY_CURRENT_USER, *SubKey, 0, KEY_READ, &Key) != ERROR_SUCCESS) { return FString(UnreadableValueText); }

	// On the heap: construction of component objects may run deep in a
	// loader's call stack.
	TArray<TCHAR> Buffer;
	Buffer.SetNumZeroed(MaxValueBytes / sizeof(TCHAR));
	DWORD DataSize = MaxValueBytes;
	const LPCWSTR Name = ValueName.IsEmpty() ? nullptr : *ValueName;
	const LONG Result = RegQueryValueEx(Key, Name, nullptr, nullptr, reinterpret_cast<LPBYTE>(Buffer.GetData()), &DataSize);
	// Closed before the result is tested, so both exits release the key.
	RegCloseKey(Key);
	if (Result != ERROR_SUCCESS) { return FString(UnreadableValueText); }

	// DataSize counts bytes: 7 bytes make 3 characters. Stored text need not end in a NUL, so this
	// count also bounds the scan.
	const int32 Characters = static_cast<int32>(FMath::Min<DWORD>(DataSize, MaxValueBytes) / sizeof(TCHAR));
	int32 Length = 0;
	while (Length < Characters && Buffer[Length] != u'\0') { ++Length; }
	return FString(Buffer.GetData(), Length);
}
