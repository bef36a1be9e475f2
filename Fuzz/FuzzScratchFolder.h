#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace KorvaneFuzz
{
// A folder of this fuzzing process alone, in memory when the machine has a
// RAM disk: every input is written to a file in it and the project's savers
// flush each file to disk, which a real disk makes slow.
inline std::string MakeScratchFolder(const char* BaseName)
{
	const char* const Root = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
	std::string Template = std::string(Root) + "/" + BaseName + ".XXXXXX";
	if (::mkdtemp(Template.data()) == nullptr)
	{
		std::perror("mkdtemp");
		std::abort();
	}
	return Template;
}

// Replaces the file at Path with exactly these bytes.
inline void WriteBytes(const std::string& Path, const uint8_t* Data, size_t Size)
{
	FILE* const File = std::fopen(Path.c_str(), "wb");
	if (File == nullptr)
	{
		std::perror("fopen");
		std::abort();
	}
	if (Size > 0 && std::fwrite(Data, 1, Size, File) != Size)
	{
		std::perror("fwrite");
		std::abort();
	}
	std::fclose(File);
}
}
