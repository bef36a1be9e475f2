/*
 * Recognises a treadmill report by its two marker bytes and decodes its fields from fixed offsets.
 * Decode checks neither markers nor length, so the caller must do both first.
 */
#include "StridoReport.h"

#include <bit>

namespace
{
constexpr int32 SequenceOffset = 5;
constexpr int32 StepCounterOffset = 9;
constexpr int32 HeadingOffset = 13;
constexpr int32 XAxisOffset = 18;
constexpr int32 YAxisOffset = 19;

uint32 ReadLittleEndian32(const uint8 (&Bytes)[FStridoReport::Size], const int32 Offset)
{
	// Bytes 10 27 00 00 (hex) give 0x2710, or 10000. Each byte is widened before shifting, so the
	// top one cannot run into a sign bit.
	return static_cast<uint32>(Bytes[Offset]) | (static_cast<uint32>(Bytes[Offset + 1]) << 8) | (static_cast<uint32>(Bytes[Offset + 2]) << 16) |
		(static_cast<uint32>(Bytes[Offset + 3]) << 24);
}
}

bool FStridoReport::HasMarkers(const uint8 (&Bytes)[Size])
{
	return Bytes[0] == FirstMarker && Bytes[2] == SecondMarker;
}

FStridoReport FStridoReport::Decode(const uint8 (&Bytes)[Size])
{
	FStridoReport Report;
	Report.SequenceNumber = static_cast<int32>(ReadLittleEndian32(Bytes, SequenceOffset));
	Report.StepCounter = static_cast<int32>(ReadLittleEndian32(Bytes, StepCounterOffset));
	// Reinterprets the bits without converting the number: 0x43340000 becomes 180.0.
	Report.Heading = std::bit_cast<float>(ReadLittleEndian32(Bytes, HeadingOffset));
	Report.XAxis = Bytes[XAxisOffset];
	Report.YAxis = Bytes[YAxisOffset];
	return Report;
}
