/*
 * Loads a hidapi library at run time and hands out its functions as a table. GetApi tries a file
 * name once and remembers the outcome, failure included, until SetLibraryFileName allows a new
 * try. Tables loaded earlier stay in Loaded after a change of name, because open device handles
 * keep pointers to them.
 */
#include "Windows/HidRawLibrary.h"

#include "HidRawApi.h"

#include <dlfcn.h>

namespace
{
template <typename FunctionType>
bool LoadFunction(void* Library, const char* Name, FunctionType& OutFunction)
{
	OutFunction = reinterpret_cast<FunctionType>(dlsym(Library, Name));
	return OutFunction != nullptr;
}

TUniquePtr<FHidRawApi> LoadHidLibrary(const char* FileName)
{
	// Local binding keeps the library's own hid_* names from being confused
	// with the ones this module defines.
	void* Library = dlopen(FileName, RTLD_NOW | RTLD_LOCAL);
	if (Library == nullptr)
	{
		return nullptr;
	}
	TUniquePtr<FHidRawApi> Api = MakeUnique<FHidRawApi>();
	Api->Library = Library;
	// The table counts only when all its functions were found, so callers need no null check for
	// each pointer.
	const bool bComplete = LoadFunction(Library, "hid_init", Api->Init) && LoadFunction(Library, "hid_exit", Api->Exit)
		&& LoadFunction(Library, "hid_enumerate", Api->Enumerate)
		&& LoadFunction(Library, "hid_free_enumeration", Api->FreeEnumeration)
		&& LoadFunction(Library, "hid_open_path", Api->OpenPath)
		&& LoadFunction(Library, "hid_set_nonblocking", Api->SetNonBlocking)
		&& LoadFunction(Library, "hid_read", Api->Read) && LoadFunction(Library, "hid_close", Api->Close);
	if (!bComplete)
	{
		dlclose(Library);
		return nullptr;
	}
	return Api;
}
}

FHidRawLibrary& FHidRawLibrary::Get()
{
	static FHidRawLibrary Instance;
	return Instance;
}

void FHidRawLibrary::SetLibraryFileName(const char* InFileName)
{
	// A null or empty name means no library: GetApi then returns null without trying to load.
	FileName = InFileName != nullptr ? InFileName : "";
	bLoadAttempted = false;
	Current = nullptr;
}

const FHidRawApi* FHidRawLibrary::GetApi()
{
	if (!bLoadAttempted)
	{
		bLoadAttempted = true;
		if (!FileName.empty())
		{
			if (TUniquePtr<FHidRawApi> Api = LoadHidLibrary(FileName.c_str()))
			{
				// Taken before the move empties Api; the table itself stays at the same address.
				Current = Api.get();
				Loaded.Add(std::move(Api));
			}
		}
	}
	return Current;
}
