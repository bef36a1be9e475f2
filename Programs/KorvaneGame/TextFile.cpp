/*
 * Checks a path's type and size before reading it whole into a string, so a directory or an
 * oversized file is turned away unopened.
 */
#include "TextFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
constexpr std::uintmax_t MaxContentFileBytes = 1024 * 1024;
}

bool ReadSmallTextFile(const std::string& Path, std::string& OutText, std::string& OutError)
{
	std::error_code Error;
	// Passing Error makes failures come back as a code instead of an exception.
	const std::filesystem::file_status Status = std::filesystem::status(Path, Error);
	if (Error || !std::filesystem::is_regular_file(Status))
	{
		// The leading space follows the caller's path and colon.
		OutError = " cannot open the file";
		return false;
	}
	if (std::filesystem::file_size(Path, Error) > MaxContentFileBytes || Error)
	{
		OutError = " the file is larger than a megabyte";
		return false;
	}
	std::ifstream File(Path, std::ios::binary);
	OutText.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	if (File.bad())
	{
		OutError = " cannot read the file";
		return false;
	}
	return true;
}
