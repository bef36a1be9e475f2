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

	// The longest text and the most elements of one container a message may
	// carry; a longer one read from a peer is an error.
	static constexpr int32 MaxTextLength = 1 << 16;
	static constexpr int32 MaxContainerCount = 1 << 20;

	// Writes Size bytes from Data when saving; reads them into Data when loading.
	void Serialize(void* Data, int64 Size);
	// Text as its length and its UTF-16 characters. Reading a length below 0
	// or above MaxTextLength is an error, and an error leaves Text empty.
	void SerializeString(FString& Text);
	// A container's element count; reading one below 0 or above
	// MaxContainerCount is an error.
	void SerializeCount(int32& Count);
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
