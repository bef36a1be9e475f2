#pragma once

#include "CoreMinimal.h"

// The treadmill's HID input report, as hid_read delivers it (at most 65
// bytes). Fields sit at fixed byte offsets, multi-byte ones little-endian,
// with no alignment: they are assembled byte by byte, never read through a
// cast pointer.
//
//   0       first marker, 0xEF
//   2       second marker, 0xA9
//   5..8    sequence number (int32), changes while the treadmill is live
//   9..12   step counter (int32)
//   13..16  heading in degrees (IEEE 754 single)
//   18      X axis (0..255)
//   19      Y axis (0..255)
struct FStridoReport
{
	static constexpr int32 Size = 65;
	static constexpr uint8 FirstMarker = 0xEF;
	static constexpr uint8 SecondMarker = 0xA9;
	// A read shorter than this would leave fields of the previous report in
	// the buffer; it does not count as a report.
	static constexpr int32 MinimumSize = 20;

	int32 SequenceNumber = 0;
	int32 StepCounter = 0;
	float Heading = 0.f;
	uint8 XAxis = 0;
	uint8 YAxis = 0;

	// Both markers are in place. A read that delivered nothing leaves the
	// first marker cleared, so it never passes.
	static bool HasMarkers(const uint8 (&Bytes)[Size]);

	static FStridoReport Decode(const uint8 (&Bytes)[Size]);
};
