/*
 * Builds Windows-form HID paths and turns those of real devices back into the path they carry.
 * MakeWindowsPath joins prefix, ids, instance and interface class with '#', and a real device's
 * instance holds its own path in hex so that no character of it can be taken for a separator.
 * DecodeRealPath walks the same fields in the same order, so the builders and the decoder must
 * change together.
 */
#include "HidDevicePath.h"

#include "AsciiText.h"

#include <cstdio>

namespace
{
constexpr std::string_view PathPrefix = "\\\\?\\hid#";
constexpr std::string_view HidInterfaceClass = "{4d1e55b2-f16f-11cf-88cb-001111000030}";
constexpr std::string_view RealInstanceMarker = "1&";
constexpr std::string_view InstanceSuffix = "&0&0000";
constexpr char HexDigits[] = "0123456789abcdef";

// Two digits make a byte: "2f" gives 2 * 16 + 15 = 47, a slash. After a failure OutBytes may hold
// the bytes decoded so far.
bool DecodeHex(std::string_view Hex, std::string& OutBytes)
{
	if (Hex.empty() || Hex.size() % 2 != 0)
	{
		return false;
	}
	OutBytes.clear();
	for (size_t Index = 0; Index < Hex.size(); Index += 2)
	{
		const int32 High = FAsciiText::HexDigitValue(Hex[Index]);
		const int32 Low = FAsciiText::HexDigitValue(Hex[Index + 1]);
		// A NUL would cut the path short when handed on as C text.
		if (High < 0 || Low < 0 || (High == 0 && Low == 0))
		{
			return false;
		}
		OutBytes.push_back(static_cast<char>(High * 16 + Low));
	}
	return true;
}
}

std::string FHidDevicePath::MakeWindowsPath(uint16 VendorId, uint16 ProductId, int32 InterfaceNumber, std::string_view Instance)
{
	char Ids[40];
	if (InterfaceNumber >= 0)
	{
		// The mask keeps the interface to two digits: 4 gives "mi_04", and so does 260.
		std::snprintf(Ids, sizeof(Ids), "vid_%04x&pid_%04x&mi_%02x", VendorId, ProductId, static_cast<unsigned>(InterfaceNumber & 0xFF));
	}
	else
	{
		std::snprintf(Ids, sizeof(Ids), "vid_%04x&pid_%04x", VendorId, ProductId);
	}
	std::string Path(PathPrefix);
	Path += Ids;
	Path += '#';
	Path += Instance;
	Path += '#';
	Path += HidInterfaceClass;
	return Path;
}

std::string FHidDevicePath::MakeRealDeviceInstance(std::string_view RealPath)
{
	std::string Instance(RealInstanceMarker);
	for (const char Character : RealPath)
	{
		// As a signed char, a byte from 0x80 up could be negative, and its shifted value would
		// index outside HexDigits.
		const uint8 Byte = static_cast<uint8>(Character);
		Instance += HexDigits[Byte >> 4];
		Instance += HexDigits[Byte & 0x0F];
	}
	Instance += InstanceSuffix;
	return Instance;
}

std::string FHidDevicePath::MakeVirtualDeviceInstance(uint32 SerialNumber)
{
	char Instance[32];
	// Serial 1 gives "2&00000001&0&0000". The leading "2&" differs from RealInstanceMarker, so
	// DecodeRealPath turns such a path down.
	std::snprintf(Instance, sizeof(Instance), "2&%08x&0&0000", SerialNumber);
	return Instance;
}

bool FHidDevicePath::DecodeRealPath(std::string_view WindowsPath, std::string& OutRealPath)
{
	if (WindowsPath.size() < PathPrefix.size() || !FAsciiText::EqualsIgnoringCase(WindowsPath.substr(0, PathPrefix.size()), PathPrefix))
	{
		return false;
	}
	// Fields after the prefix: ids, instance, interface class.
	std::string_view Rest = WindowsPath.substr(PathPrefix.size());
	const size_t IdsEnd = Rest.find('#');
	if (IdsEnd == std::string_view::npos)
	{
		return false;
	}
	Rest.remove_prefix(IdsEnd + 1);
	const size_t InstanceEnd = Rest.find('#');
	const std::string_view Instance = Rest.substr(0, InstanceEnd);
	if (InstanceEnd == std::string_view::npos || Instance.substr(0, RealInstanceMarker.size()) != RealInstanceMarker)
	{
		return false;
	}
	const std::string_view Encoded = Instance.substr(RealInstanceMarker.size());
	// The hex stops at the '&' that begins the suffix; an empty run of digits fails in DecodeHex.
	return DecodeHex(Encoded.substr(0, Encoded.find('&')), OutRealPath);
}
