#pragma once

// What a durable save costs the disk alone, for the file benchmarks to stand
// beside: plain stdio moving ready bytes, with the same steps per save as the
// engine's atomic save (write a temporary file, flush it to disk, rename it
// over the target, flush the folder so the rename lasts) and no text
// conversion anywhere.

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace DurableStdio
{
inline std::string FolderOf(const std::string& Path)
{
	const size_t Slash = Path.find_last_of('/');
	return Slash == std::string::npos ? std::string(".") : Path.substr(0, Slash);
}

// False when any step fails; the benchmark then reports an error.
inline bool Save(const std::string& Path, const std::string& Bytes)
{
	const std::string Temporary = Path + ".stdio.tmp";
	std::FILE* File = std::fopen(Temporary.c_str(), "wb");
	if (!File) { return false; }
	const bool bWritten = std::fwrite(Bytes.data(), 1, Bytes.size(), File) == Bytes.size()
		&& std::fflush(File) == 0 && ::fsync(::fileno(File)) == 0;
	if (std::fclose(File) != 0 || !bWritten || std::rename(Temporary.c_str(), Path.c_str()) != 0) { return false; }
	const int Folder = ::open(FolderOf(Path).c_str(), O_RDONLY | O_DIRECTORY);
	if (Folder < 0) { return false; }
	const bool bFolderFlushed = ::fsync(Folder) == 0;
	::close(Folder);
	return bFolderFlushed;
}

inline std::string Read(const std::string& Path)
{
	std::string Bytes;
	std::FILE* File = std::fopen(Path.c_str(), "rb");
	if (!File) { return Bytes; }
	char Buffer[65536];
	for (size_t Read; (Read = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0;) { Bytes.append(Buffer, Read); }
	std::fclose(File);
	return Bytes;
}
}
