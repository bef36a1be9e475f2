#include "XmlFileText.h"

#include "Misc/FileHelper.h"

#include <cstring>
#include <string_view>

namespace
{
const std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(uint8 Byte)
{
	return (Byte & 0xC0) == 0x80;
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
// Such bytes decode and encode back to themselves, so they can be handed on
// as they are; anything else takes the decoding path, which replaces what
// is malformed exactly as text loading does.
bool IsStrictUtf8(std::string_view Bytes)
{
	const size_t Size = Bytes.size();
	size_t Index = 0;
	while (Index < Size)
	{
		// Eight ASCII bytes at a time: most of a document is markup.
		uint64 Word = 0;
		if (Index + sizeof(Word) <= Size)
		{
			std::memcpy(&Word, Bytes.data() + Index, sizeof(Word));
			if ((Word & 0x8080808080808080ull) == 0)
			{
				Index += sizeof(Word);
				continue;
			}
		}
		const uint8 Lead = static_cast<uint8>(Bytes[Index]);
		if (Lead < 0x80)
		{
			++Index;
			continue;
		}
		size_t Length = 0;
		uint8 Low = 0x80;
		uint8 High = 0xBF;
		if (Lead >= 0xC2 && Lead <= 0xDF) { Length = 2; }
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Length = 3;
			Low = Lead == 0xE0 ? 0xA0 : 0x80;
			High = Lead == 0xED ? 0x9F : 0xBF;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Length = 4;
			Low = Lead == 0xF0 ? 0x90 : 0x80;
			High = Lead == 0xF4 ? 0x8F : 0xBF;
		}
		else { return false; }
		if (Index + Length > Size) { return false; }
		const uint8 Second = static_cast<uint8>(Bytes[Index + 1]);
		if (Second < Low || Second > High) { return false; }
		for (size_t Offset = 2; Offset < Length; ++Offset)
		{
			if (!IsContinuation(static_cast<uint8>(Bytes[Index + Offset]))) { return false; }
		}
		Index += Length;
	}
	return true;
}

bool IsUtf16(std::string_view Bytes)
{
	return Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF");
}
}

bool LoadXmlFileAsUtf8(const TCHAR* FilePath, std::string& OutUtf8)
{
	std::string Bytes;
	if (!FFileHelper::LoadFileToBytes(Bytes, FilePath)) { return false; }

	if (!IsUtf16(Bytes))
	{
		const size_t TextStart = std::string_view(Bytes).starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
		if (IsStrictUtf8(std::string_view(Bytes).substr(TextStart)))
		{
			Bytes.erase(0, TextStart);
			OutUtf8 = std::move(Bytes);
			return true;
		}
	}
	OutUtf8 = FFileHelper::DecodeText(Bytes).ToUtf8();
	return true;
}
