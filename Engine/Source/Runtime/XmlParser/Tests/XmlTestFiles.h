#pragma once

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A folder of its own per test for the files the test writes.
class FXmlTestFiles : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string Template = ::testing::TempDir() + "FastXmlTest.XXXXXX";
		ASSERT_NE(::mkdtemp(Template.data()), nullptr);
		Folder = Template;
	}

	void TearDown() override { std::filesystem::remove_all(Folder); }

	// Writes Bytes to a file of the folder and returns its path.
	FString WriteFile(const std::string& Name, const std::string& Bytes) const
	{
		const std::string Path = Folder + "/" + Name;
		std::ofstream(Path, std::ios::binary) << Bytes;
		return FString::FromUtf8(Path);
	}

	FString PathOf(const std::string& Name) const { return FString::FromUtf8(Folder + "/" + Name); }

	std::string Folder;
};

// The UTF-16 bytes of an ASCII or BMP text, led by its byte-order mark.
inline std::string Utf16Bytes(const std::u16string& Text, bool bBigEndian)
{
	std::string Bytes = bBigEndian ? "\xFE\xFF" : "\xFF\xFE";
	for (char16_t Unit : Text)
	{
		const char High = static_cast<char>(Unit >> 8);
		const char Low = static_cast<char>(Unit & 0xFF);
		Bytes += bBigEndian ? std::string{High, Low} : std::string{Low, High};
	}
	return Bytes;
}
