#pragma once

#include "CoreMinimal.h"

#include <cstring>
#include <vector>

class UObject;

// Byte stream for replicated values and remote-call parameters. Object
// references go through SerializeObject, which the net layer overrides to
// write network ids in place of pointers; a plain archive refuses them.
class FNetArchive
{
public:
	virtual ~FNetArchive() = default;

	bool IsLoading() const { return bLoading; }
	bool IsSaving() const { return !bLoading; }
	bool IsError() const { return bError; }
	void SetError() { bError = true; }

	// Writes Size bytes from Data when saving; reads them into Data when loading.
	void Serialize(void* Data, int64 Size);
	// Here: writes nothing, reads none and marks the archive failed.
	virtual void SerializeObject(UObject*& Object);

	std::vector<uint8>& GetBytes() { return Bytes; }
	const std::vector<uint8>& GetBytes() const { return Bytes; }

	static FNetArchive Writer() { return FNetArchive(false); }
	static FNetArchive Reader(std::vector<uint8> InBytes)
	{
		FNetArchive Archive(true);
		Archive.Bytes = std::move(InBytes);
		return Archive;
	}

protected:
	explicit FNetArchive(bool bInLoading) : bLoading(bInLoading) {}

private:
	std::vector<uint8> Bytes;
	size_t ReadPosition = 0;
	bool bLoading = false;
	bool bError = false;
};
