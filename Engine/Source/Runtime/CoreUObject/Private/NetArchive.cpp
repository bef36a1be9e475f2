#include "Serialization/NetArchive.h"

#include <cstring>
#include <string>

void FNetArchive::Serialize(void* Data, int64 Size)
{
	if (Size <= 0 || bError) { return; }
	if (!bLoading)
	{
		const uint8* Source = static_cast<const uint8*>(Data);
		Bytes.insert(Bytes.end(), Source, Source + Size);
		return;
	}
	if (ReadPosition + static_cast<size_t>(Size) > Bytes.size())
	{
		bError = true;
		std::memset(Data, 0, static_cast<size_t>(Size));
		return;
	}
	std::memcpy(Data, Bytes.data() + ReadPosition, static_cast<size_t>(Size));
	ReadPosition += static_cast<size_t>(Size);
}

void FNetArchive::SerializeString(FString& Text)
{
	int32 Length = Text.Len();
	Serialize(&Length, sizeof(Length));
	if (IsSaving())
	{
		Serialize(const_cast<TCHAR*>(*Text), static_cast<int64>(Length) * static_cast<int64>(sizeof(TCHAR)));
		return;
	}
	if (Length < 0 || Length > MaxTextLength) { SetError(); }
	if (bError)
	{
		Text = FString();
		return;
	}
	std::u16string Characters(static_cast<size_t>(Length), u'\0');
	Serialize(Characters.data(), static_cast<int64>(Length) * static_cast<int64>(sizeof(TCHAR)));
	Text = bError ? FString() : FString(std::move(Characters));
}

void FNetArchive::SerializeCount(int32& Count)
{
	Serialize(&Count, sizeof(Count));
	if (bLoading && (Count < 0 || Count > MaxContainerCount)) { SetError(); }
}

void FNetArchive::SerializeObject(UObject*& Object)
{
	// Only the net layer knows the ids that stand for objects on the wire.
	// An address is meaningless to a peer, and one read back from bytes
	// would be trusted as a live object, so a plain archive takes none.
	SetError();
	if (bLoading) { Object = nullptr; }
}
