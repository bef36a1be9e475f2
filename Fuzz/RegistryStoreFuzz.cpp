// The registry as the treadmill plug-in reads it: the store file, the
// registry calls with the plug-in's 32768-byte buffer, the text the plug-in
// makes of a value and the settings it reads from that text. The first byte
// chooses the input's form:
//   even   the rest is store text, as a user or an installer may have
//          written it; the calls must give exactly what the store holds
//   odd    the rest, repeated 1 + (first byte >> 1) % 16 times, is the raw data of
//          the treadmill's two settings; the calls must give those bytes
//          back exactly, or ERROR_MORE_DATA with their size when they do
//          not fit the buffer
#include "FuzzScratchFolder.h"
#include "StridoRegistrySettings.h"
#include "Strido_WinReg.h"
#include "Windows/RegistryStore.h"
#include "Windows/WindowsHWrapper.h"
#include "Windows/WindowsRegistry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr DWORD PluginBufferBytes = FStrido_WinReg::MaxValueBytes;
const char16_t* const QueriedKeys[] = {FStridoRegistrySettings::CouplingPercentageKey, FStridoRegistrySettings::StridoYawOffsetKey,
	u"Software\\Morvid\\SDK", u""};
const char16_t* const QueriedValues[] = {u"", u"Name", u"Bytes"};

std::string& StorePath()
{
	static std::string Path;
	return Path;
}

[[noreturn]] void Fail(const char* What, const char16_t* Key, const char16_t* Value)
{
	std::fprintf(stderr, "%s (key \"%s\", value \"%s\")\n", What, FString(Key).ToUtf8().c_str(), FString(Value).ToUtf8().c_str());
	std::abort();
}

// The plug-in's text of a value: UTF-16 up to the first NUL, an odd last
// byte dropped; "400" when the value is missing or longer than its buffer.
FString ExpectedText(const FRegistryValue* Value)
{
	if (!Value || static_cast<DWORD>(Value->Data.Num()) > PluginBufferBytes) { return FString(FStrido_WinReg::UnreadableValueText); }
	std::u16string Text;
	for (int32 Index = 0; Index + 1 < Value->Data.Num(); Index += 2)
	{
		const char16_t Character = static_cast<char16_t>(Value->Data[Index] | (Value->Data[Index + 1] << 8));
		if (Character == u'\0') { break; }
		Text.push_back(Character);
	}
	return FString(std::move(Text));
}

bool SameFloat(float A, float B)
{
	return A == B || (std::isnan(A) && std::isnan(B));
}

// One value through RegOpenKeyEx and RegQueryValueEx as the plug-in calls
// them, against what the store holds.
void CheckQuery(const FRegistryStore& Store, const char16_t* Key, const char16_t* ValueName)
{
	const FRegistryValue* Expected = Store.FindValue(FString(Key), FString(ValueName));
	HKEY Handle = nullptr;
	const LONG Opened = RegOpenKeyEx(HKEY_CURRENT_USER, Key, 0, KEY_READ, &Handle);
	if ((Opened == ERROR_SUCCESS) != Store.HasKey(FString(Key))) { Fail("the key opens unlike the store has it", Key, ValueName); }
	if (Opened != ERROR_SUCCESS) { return; }

	std::vector<uint8> Buffer(PluginBufferBytes, 0xA5);
	DWORD DataSize = PluginBufferBytes;
	DWORD Type = 0xFFFFFFFF;
	const LPCWSTR Name = *ValueName ? ValueName : nullptr;
	const LONG Result = RegQueryValueEx(Handle, Name, nullptr, &Type, Buffer.data(), &DataSize);
	DWORD SizeOnly = 0;
	const LONG SizeResult = RegQueryValueEx(Handle, Name, nullptr, nullptr, nullptr, &SizeOnly);
	RegCloseKey(Handle);

	if (!Expected)
	{
		if (Result != ERROR_FILE_NOT_FOUND || SizeResult != ERROR_FILE_NOT_FOUND) { Fail("a missing value was found", Key, ValueName); }
		return;
	}
	const DWORD ExpectedSize = static_cast<DWORD>(Expected->Data.Num());
	if (SizeResult != ERROR_SUCCESS || SizeOnly != ExpectedSize) { Fail("the size query is not the value's size", Key, ValueName); }
	if (DataSize != ExpectedSize) { Fail("the reported size is not the value's", Key, ValueName); }
	if (ExpectedSize > PluginBufferBytes)
	{
		if (Result != ERROR_MORE_DATA) { Fail("a value longer than the buffer did not ask for more", Key, ValueName); }
		for (const uint8 Byte : Buffer)
		{
			if (Byte != 0xA5) { Fail("a value that did not fit was written into the buffer", Key, ValueName); }
		}
		return;
	}
	if (Result != ERROR_SUCCESS || Type != Expected->Type) { Fail("the value did not read with its type", Key, ValueName); }
	if (ExpectedSize > 0 && std::memcmp(Buffer.data(), Expected->Data.GetData(), ExpectedSize) != 0) { Fail("the bytes read are not the value's", Key, ValueName); }
	for (DWORD Index = ExpectedSize; Index < PluginBufferBytes; ++Index)
	{
		if (Buffer[Index] != 0xA5) { Fail("bytes past the value were written", Key, ValueName); }
	}
}

// The plug-in's reading of the two settings, against the store's values.
void CheckSettings(const FRegistryStore& Store)
{
	const FString CouplingText = ExpectedText(Store.FindValue(FString(FStridoRegistrySettings::CouplingPercentageKey), FString()));
	const FString OffsetText = ExpectedText(Store.FindValue(FString(FStridoRegistrySettings::StridoYawOffsetKey), FString()));
	if (!FStrido_WinReg::ReadRegistryString(FStridoRegistrySettings::CouplingPercentageKey, FString()).Equals(CouplingText))
	{
		Fail("the coupling's text is not the value's", FStridoRegistrySettings::CouplingPercentageKey, u"");
	}
	if (!FStrido_WinReg::ReadRegistryString(FStridoRegistrySettings::StridoYawOffsetKey, FString()).Equals(OffsetText))
	{
		Fail("the heading offset's text is not the value's", FStridoRegistrySettings::StridoYawOffsetKey, u"");
	}
	const FStridoRegistrySettings Settings = FStridoRegistrySettings::Read();
	if (!SameFloat(Settings.CouplingPercentage, FStridoRegistrySettings::CouplingFromText(CouplingText)) ||
		!SameFloat(Settings.StridoYawOffset, FStridoRegistrySettings::OffsetFromText(OffsetText)))
	{
		Fail("the settings are not the ones their texts give", u"", u"");
	}
}

// Store text giving both settings' default values exactly these bytes, the
// coupling as binary data and the offset as text data.
std::string StoreTextOf(const std::vector<uint8>& Bytes)
{
	std::string Hex;
	Hex.reserve(Bytes.size() * 3);
	char Digits[4];
	for (size_t Index = 0; Index < Bytes.size(); ++Index)
	{
		std::snprintf(Digits, sizeof(Digits), Index == 0 ? "%02x" : ",%02x", Bytes[Index]);
		Hex += Digits;
	}
	return "[Software\\Morvid\\SDK\\CouplingPercentage]\n@=hex:" + Hex + "\n[Software\\Morvid\\SDK\\StridoYawOffset]\n@=hex(1):" + Hex + "\n";
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	StorePath() = KorvaneFuzz::MakeScratchFolder("RegistryStoreFuzz") + "/Registry.txt";
	FWindowsRegistry::SetStorePath(FString::FromUtf8(StorePath()));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0) { return 0; }
	const uint8 Form = Data[0];
	std::string StoreText(reinterpret_cast<const char*>(Data + 1), Size - 1);
	if (Form & 1)
	{
		std::vector<uint8> Bytes;
		for (int32 Copy = 0; Copy <= (Form >> 1) % 16; ++Copy) { Bytes.insert(Bytes.end(), Data + 1, Data + Size); }
		StoreText = StoreTextOf(Bytes);
		const FRegistryStore Reparsed = FRegistryStore::Parse(StoreText);
		const FRegistryValue* Written = Reparsed.FindValue(FString(FStridoRegistrySettings::CouplingPercentageKey), FString());
		if (!Written || static_cast<size_t>(Written->Data.Num()) != Bytes.size() ||
			(!Bytes.empty() && std::memcmp(Written->Data.GetData(), Bytes.data(), Bytes.size()) != 0))
		{
			Fail("the store does not hold the bytes written as hex", FStridoRegistrySettings::CouplingPercentageKey, u"");
		}
	}
	KorvaneFuzz::WriteBytes(StorePath(), reinterpret_cast<const uint8_t*>(StoreText.data()), StoreText.size());

	const FRegistryStore Store = FRegistryStore::Parse(StoreText);
	if (Form & 1)
	{
		// Every open reads the whole store again; the two written values say it all.
		CheckQuery(Store, FStridoRegistrySettings::CouplingPercentageKey, u"");
		CheckQuery(Store, FStridoRegistrySettings::StridoYawOffsetKey, u"");
	}
	else
	{
		for (const char16_t* Key : QueriedKeys)
		{
			for (const char16_t* Value : QueriedValues) { CheckQuery(Store, Key, Value); }
		}
	}
	CheckSettings(Store);
	return 0;
}
