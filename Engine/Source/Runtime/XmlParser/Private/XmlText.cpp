#include "XmlText.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Widens the ASCII bytes at the start of Text into Write, sixteen at a time
// where the processor allows; returns how many it took.
size_t WidenAsciiRun(const char* Text, size_t Length, TCHAR* Write)
{
	size_t Index = 0;
#if defined(__SSE2__)
	const __m128i Zero = _mm_setzero_si128();
	for (; Index + 16 <= Length; Index += 16)
	{
		const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text + Index));
		if (_mm_movemask_epi8(Bytes) != 0) { break; }
		_mm_storeu_si128(reinterpret_cast<__m128i*>(Write + Index), _mm_unpacklo_epi8(Bytes, Zero));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(Write + Index + 8), _mm_unpackhi_epi8(Bytes, Zero));
	}
#endif
	for (; Index < Length && static_cast<uint8>(Text[Index]) < 0x80; ++Index)
	{
		Write[Index] = static_cast<TCHAR>(Text[Index]);
	}
	return Index;
}

// Writes one UTF-8 sequence starting at Text as UTF-16; returns the units written.
size_t WriteSequence(const char* Text, size_t Available, size_t& OutSequenceLength, TCHAR* Write)
{
	const uint8 Lead = static_cast<uint8>(Text[0]);
	const size_t Extra = Lead >= 0xF0 ? 3 : Lead >= 0xE0 ? 2 : 1;
	uint32 CodePoint = Lead & (0x3F >> Extra);
	for (size_t Offset = 1; Offset <= Extra && Offset < Available; ++Offset)
	{
		CodePoint = (CodePoint << 6) | (static_cast<uint8>(Text[Offset]) & 0x3F);
	}
	OutSequenceLength = Extra + 1;
	if (CodePoint < 0x10000)
	{
		Write[0] = static_cast<TCHAR>(CodePoint);
		return 1;
	}
	CodePoint -= 0x10000;
	Write[0] = static_cast<TCHAR>(0xD800 + (CodePoint >> 10));
	Write[1] = static_cast<TCHAR>(0xDC00 + (CodePoint & 0x3FF));
	return 2;
}

bool IsXmlWhiteSpace(TCHAR Character)
{
	return Character == u' ' || Character == u'\t' || Character == u'\n' || Character == u'\r';
}
}

void FXmlText::Assign(const char* NullTerminatedUtf8)
{
	// Most names and values are short ASCII: they are widened in the same
	// pass that finds their end, as far as the buffer reaches.
	const size_t Room = Units.size() - 1;
	size_t Index = 0;
	for (; Index < Room; ++Index)
	{
		const uint8 Byte = static_cast<uint8>(NullTerminatedUtf8[Index]);
		if (Byte == 0 || Byte >= 0x80) { break; }
		Units[Index] = static_cast<TCHAR>(Byte);
	}
	Length = Index;
	const char* const Rest = NullTerminatedUtf8 + Index;
	if (*Rest == 0)
	{
		Units[Length] = 0;
		return;
	}
	Append(Rest, std::strlen(Rest));
}

void FXmlText::Append(const char* Utf8, size_t ByteLength)
{
	// A UTF-16 text never has more units than its UTF-8 has bytes.
	if (Units.size() < Length + ByteLength + 1) { Units.resize(2 * (Length + ByteLength + 1)); }
	TCHAR* Write = Units.data() + Length;
	size_t Index = 0;
	while (Index < ByteLength)
	{
		const size_t AsciiRun = WidenAsciiRun(Utf8 + Index, ByteLength - Index, Write);
		Index += AsciiRun;
		Write += AsciiRun;
		if (Index == ByteLength) { break; }
		size_t SequenceLength = 0;
		Write += WriteSequence(Utf8 + Index, ByteLength - Index, SequenceLength, Write);
		Index += SequenceLength;
	}
	*Write = 0;
	Length = static_cast<size_t>(Write - Units.data());
}

void FXmlText::Clear()
{
	Length = 0;
	Units[0] = 0;
}

const TCHAR* FXmlText::TrimWhiteSpace()
{
	while (Length > 0 && IsXmlWhiteSpace(Units[Length - 1])) { --Length; }
	Units[Length] = 0;
	size_t Start = 0;
	while (Start < Length && IsXmlWhiteSpace(Units[Start])) { ++Start; }
	return Units.data() + Start;
}
