#pragma once

#include "CoreMinimal.h"

#include <string>

struct FHidRawApi;

// The system's hidapi (hidraw back end), which supplies the real HID devices.
// It is loaded at run time on the first hidapi call; when it cannot be loaded
// there are simply no real devices, and virtual devices work as before.
//
// Game thread only, like the hidapi calls.
class FHidRawLibrary
{
public:
	static constexpr const char* DefaultFileName = "libhidapi-hidraw.so.0";

	static FHidRawLibrary& Get();

	// Chooses the library for real devices from the next hidapi call on; null
	// or empty means none (tests that must not see the machine's devices). A
	// library loaded before stays loaded, so handles opened through it keep
	// working until they are closed.
	void SetLibraryFileName(const char* FileName);

	// The chosen library's functions, loading it on first use; null when it is
	// absent or lacks one of them.
	const FHidRawApi* GetApi();

	bool IsAvailable() { return GetApi() != nullptr; }

private:
	std::string FileName = DefaultFileName;
	bool bLoadAttempted = false;
	const FHidRawApi* Current = nullptr;
	// Every library loaded so far; never unloaded before the process ends.
	TArray<TUniquePtr<FHidRawApi>> Loaded;
};
