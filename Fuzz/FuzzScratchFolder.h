#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace KorvaneFuzz
{
// The folder made by MakeScratchFolder, removed when the run ends normally;
// a run that stops on a finding keeps it for a look.
inline std::string& ScratchFolderToRemove()
{
	static std::string Folder;
	return Folder;
}

inline void RemoveScratchFolder()
{
	std::error_code Ignored;
	std::filesystem::remove_all(ScratchFolderToRemove(), Ignored);
}

// The one scratch folder of this fuzzing process, in memory when the machine
// has a RAM disk: every input is written to a file in it and the project's
// savers flush each file to disk, which a real disk makes slow.
inline std::string MakeScratchFolder(const char* BaseName)
{
	const char* const Root = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
	std::string Template = std::string(Root) + "/" + BaseName + ".XXXXXX";
	if (::mkdtemp(Template.data()) == nullptr)
	{
		std::perror("mkdtemp");
		std::abort();
	}
	ScratchFolderToRemove() = Template;
	std::atexit(&RemoveScratchFolder);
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
