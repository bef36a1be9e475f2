/*
 * Answers registry reads from snapshots of the store file. Opening a key loads the file, checks
 * that the path exists and registers a heap-allocated handle holding path and store; queries on
 * that handle use its snapshot until closing unregisters and frees it. OpenKeys, under its mutex,
 * decides which handles are live. HKEY_CURRENT_USER is a constant, not an allocation, so it is
 * handled apart and never deleted.
 */
#include "Windows/WindowsRegistryApi.h"

#include "RegistryKeyHandle.h"
#include "Windows/WindowsRegistry.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace
{
// Keys handed out and not yet closed. Every call checks its handle here
// before using it, so a stale or invented handle is refused, not followed.
std::mutex OpenKeysMutex;
std::unordered_set<HKEY> OpenKeys;

constexpr REGSAM WriteAccess = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;

// Copied out under the lock; the shared store pointer keeps the data alive if another thread
// closes the key during a query.
struct FResolvedKey
{
	FString Path;
	TSharedPtr<const FRegistryStore> Store;
};

// The root reads the file now; an opened key answers from its own reading.
bool ResolveKey(HKEY Key, FResolvedKey& OutKey)
{
	if (Key == HKEY_CURRENT_USER)
	{
		OutKey.Path.Empty();
		OutKey.Store = FWindowsRegistry::LoadStore();
		return true;
	}
	std::lock_guard<std::mutex> Lock(OpenKeysMutex);
	if (OpenKeys.find(Key) == OpenKeys.end())
	{
		return false;
	}
	OutKey.Path = Key->Path;
	OutKey.Store = Key->Store;
	return true;
}

bool IsEmptyText(LPCWSTR Text)
{
	return Text == nullptr || Text[0] == 0;
}
}

LONG RegOpenKeyExW(HKEY Key, LPCWSTR SubKey, DWORD Options, REGSAM DesiredAccess, PHKEY OutResult)
{
	if (OutResult == nullptr)
	{
		return ERROR_INVALID_PARAMETER;
	}
	*OutResult = nullptr;
	FResolvedKey Parent;
	if (!ResolveKey(Key, Parent))
	{
		return ERROR_INVALID_HANDLE;
	}
	// KEY_WRITE (0x20006) shares bits 0x2 and 0x4 with the mask and is refused; KEY_READ (0x20019)
	// shares none and passes.
	if ((DesiredAccess & WriteAccess) != 0)
	{
		return ERROR_ACCESS_DENIED;
	}
	if (Key == HKEY_CURRENT_USER && IsEmptyText(SubKey))
	{
		*OutResult = HKEY_CURRENT_USER;
		return ERROR_SUCCESS;
	}
	// Opening always reads the file afresh, also below an opened key.
	TSharedRef<const FRegistryStore> Store = FWindowsRegistry::LoadStore();
	const FString Path = FRegistryStore::NormaliseKeyPath(Parent.Path + TEXT("\\") + FString(SubKey));
	if (!Store->HasKey(Path))
	{
		return ERROR_FILE_NOT_FOUND;
	}
	HKEY Opened = new HKEY__{Path, Store};
	std::lock_guard<std::mutex> Lock(OpenKeysMutex);
	OpenKeys.insert(Opened);
	*OutResult = Opened;
	return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY Key, LPCWSTR ValueName, LPDWORD Reserved, LPDWORD OutType, LPBYTE Data, LPDWORD InOutDataSize)
{
	if (Reserved != nullptr || (Data != nullptr && InOutDataSize == nullptr))
	{
		return ERROR_INVALID_PARAMETER;
	}
	FResolvedKey Resolved;
	if (!ResolveKey(Key, Resolved))
	{
		return ERROR_INVALID_HANDLE;
	}
	// Value points into the store, so Resolved must stay in scope while it is used.
	const FRegistryValue* Value = Resolved.Store->FindValue(Resolved.Path, FString(ValueName));
	if (Value == nullptr)
	{
		return ERROR_FILE_NOT_FOUND;
	}
	if (OutType != nullptr)
	{
		*OutType = Value->Type;
	}
	if (InOutDataSize == nullptr)
	{
		return ERROR_SUCCESS;
	}
	const DWORD Size = static_cast<DWORD>(Value->Data.Num());
	// A 3-byte value with a 2-byte buffer reports size 3 and copies nothing; a null Data skips
	// this test and just gets the size.
	if (Data != nullptr && Size > *InOutDataSize)
	{
		*InOutDataSize = Size;
		return ERROR_MORE_DATA;
	}
	if (Data != nullptr && Size > 0)
	{
		std::memcpy(Data, Value->Data.GetData(), Size);
	}
	*InOutDataSize = Size;
	return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY Key)
{
	if (Key == HKEY_CURRENT_USER)
	{
		return ERROR_SUCCESS;
	}
	std::lock_guard<std::mutex> Lock(OpenKeysMutex);
	// Erasing compares the pointer without following it, so closing a key twice is refused before
	// the delete.
	if (OpenKeys.erase(Key) == 0)
	{
		return ERROR_INVALID_HANDLE;
	}
	delete Key;
	return ERROR_SUCCESS;
}
