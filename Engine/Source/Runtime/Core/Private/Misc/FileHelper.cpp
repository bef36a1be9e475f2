#include "Misc/FileHelper.h"

#include "Misc/TextFileBuilder.h"

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
FFileHelper::FSaveInterruptHook GSaveInterruptHook = nullptr;

FString DecodeUtf16(std::string_view Bytes, bool bBigEndian)
{
	std::u16string Text;
	Text.reserve((Bytes.size() - 2) / 2);
	for (size_t Index = 2; Index + 1 < Bytes.size(); Index += 2)
	{
		const uint8 First = static_cast<uint8>(Bytes[Index]);
		const uint8 Second = static_cast<uint8>(Bytes[Index + 1]);
		Text.push_back(static_cast<TCHAR>(bBigEndian ? (First << 8) | Second : (Second << 8) | First));
	}
	return FString(std::move(Text));
}

bool StartsWithBytes(std::string_view Bytes, std::string_view Mark)
{
	return Bytes.substr(0, Mark.size()) == Mark;
}

bool WriteAll(int FileDescriptor, std::string_view Bytes)
{
	size_t Written = 0;
	while (Written < Bytes.size())
	{
		const ssize_t Result = ::write(FileDescriptor, Bytes.data() + Written, Bytes.size() - Written);
		if (Result < 0 && errno == EINTR) { continue; }
		if (Result <= 0) { return false; }
		Written += static_cast<size_t>(Result);
	}
	return true;
}

// Reads straight into the text's own memory, sized from the file when it
// tells its size, so a large file is neither copied twice nor regrown.
bool ReadAll(int FileDescriptor, std::string& OutBytes)
{
	const size_t MinimumRoom = 65536;
	struct stat Info;
	size_t Used = OutBytes.size();
	if (::fstat(FileDescriptor, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size > 0)
	{
		// One byte more, so that the read finding the end needs no room made.
		OutBytes.resize(Used + static_cast<size_t>(Info.st_size) + 1);
	}
	for (;;)
	{
		if (Used == OutBytes.size()) { OutBytes.resize(std::max(OutBytes.size() * 2, Used + MinimumRoom)); }
		const ssize_t Result = ::read(FileDescriptor, OutBytes.data() + Used, OutBytes.size() - Used);
		if (Result < 0 && errno == EINTR) { continue; }
		if (Result < 0) { return false; }
		if (Result == 0)
		{
			OutBytes.resize(Used);
			return true;
		}
		Used += static_cast<size_t>(Result);
	}
}

std::string FolderOf(const std::string& Path)
{
	const size_t Slash = Path.find_last_of('/');
	if (Slash == std::string::npos) { return std::string("."); }
	return Slash == 0 ? std::string("/") : Path.substr(0, Slash);
}

bool MakeFolders(const std::string& Folder)
{
	std::error_code Error;
	std::filesystem::create_directories(Folder, Error);
	return std::filesystem::is_directory(Folder, Error);
}

constexpr size_t MaxKeptNameLength = 200;
constexpr const char* TemporarySuffix = ".tmp";

uint64 HashOfName(const std::string& Name)
{
	uint64 Hash = 14695981039346656037ull;
	for (const char Character : Name)
	{
		Hash = (Hash ^ static_cast<uint8>(Character)) * 1099511628211ull;
	}
	return Hash;
}

// What every temporary name of Target starts with, folder excluded: a hidden
// name made from the target's own. A long name is cut so that the decoration
// still fits, and then carries a hash of the whole name, so that two long
// names sharing their start never share their temporaries.
std::string TemporaryPrefixOf(const std::string& FileName)
{
	if (FileName.size() <= MaxKeptNameLength) { return "." + FileName + "."; }
	char Hash[17];
	std::snprintf(Hash, sizeof(Hash), "%016llx", static_cast<unsigned long long>(HashOfName(FileName)));
	std::string Prefix(".");
	Prefix.append(FileName, 0, MaxKeptNameLength - 20);
	Prefix += '~';
	Prefix += Hash;
	Prefix += '.';
	return Prefix;
}

std::string FileNameOf(const std::string& Path)
{
	const size_t Slash = Path.find_last_of('/');
	return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

std::string FolderPrefixOf(const std::string& Path)
{
	const size_t Slash = Path.find_last_of('/');
	return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

// The temporaries this process is writing right now; another save of the same
// file must not take them for leftovers.
std::mutex GSavesInFlightLock;
std::set<std::string> GSavesInFlight;
std::atomic<uint64> GTemporaryCounter{0};

void MarkInFlight(const std::string& Temporary, bool bInFlight)
{
	std::lock_guard<std::mutex> Lock(GSavesInFlightLock);
	if (bInFlight) { GSavesInFlight.insert(Temporary); }
	else { GSavesInFlight.erase(Temporary); }
}

bool IsInFlightHere(const std::string& Temporary)
{
	std::lock_guard<std::mutex> Lock(GSavesInFlightLock);
	return GSavesInFlight.count(Temporary) != 0;
}

// Reads a run of decimal digits; false on anything else, on nothing, or on a run too long for 64 bits.
bool ParseDigits(std::string_view Text, uint64& OutValue)
{
	if (Text.empty() || Text.size() > 19) { return false; }
	OutValue = 0;
	for (const char Character : Text)
	{
		if (Character < '0' || Character > '9') { return false; }
		OutValue = OutValue * 10 + static_cast<uint64>(Character - '0');
	}
	return true;
}

// Whether Entry (a name in the target's folder) is a temporary of this target
// whose save can no longer finish: "<prefix><process>.<counter>.tmp", written
// by a process that is gone, or by this one but not in flight.
bool IsLeftoverOf(const std::string& Prefix, const std::string& Folder, const std::string& Entry)
{
	std::string_view Rest(Entry);
	const std::string_view Suffix(TemporarySuffix);
	if (Rest.size() <= Prefix.size() + Suffix.size() || Rest.substr(0, Prefix.size()) != Prefix) { return false; }
	if (Rest.substr(Rest.size() - Suffix.size()) != Suffix) { return false; }
	Rest = Rest.substr(Prefix.size(), Rest.size() - Prefix.size() - Suffix.size());
	const size_t Dot = Rest.find('.');
	uint64 Process = 0;
	uint64 Counter = 0;
	if (Dot == std::string_view::npos || !ParseDigits(Rest.substr(0, Dot), Process) || !ParseDigits(Rest.substr(Dot + 1), Counter))
	{
		return false;
	}
	if (Process == static_cast<uint64>(::getpid())) { return !IsInFlightHere(Folder + Entry); }
	if (Process == 0 || Process > static_cast<uint64>(std::numeric_limits<pid_t>::max())) { return true; }
	return ::kill(static_cast<pid_t>(Process), 0) != 0 && errno == ESRCH;
}

// A save that was killed part-way leaves its temporary beside the target; the
// next save of the same target removes those, and nothing else.
void RemoveLeftoverTemporaries(const std::string& Target)
{
	const std::string Folder = FolderPrefixOf(Target);
	const std::string Prefix = TemporaryPrefixOf(FileNameOf(Target));
	DIR* Listing = ::opendir(Folder.empty() ? "." : Folder.c_str());
	if (!Listing) { return; }
	std::vector<std::string> Leftovers;
	while (const dirent* Entry = ::readdir(Listing))
	{
		if (IsLeftoverOf(Prefix, Folder, Entry->d_name)) { Leftovers.emplace_back(Folder + Entry->d_name); }
	}
	::closedir(Listing);
	for (const std::string& Leftover : Leftovers)
	{
		struct stat Status;
		if (::lstat(Leftover.c_str(), &Status) == 0 && S_ISREG(Status.st_mode)) { ::unlink(Leftover.c_str()); }
	}
}

// Creates a fresh temporary file beside Target; returns its descriptor (or -1)
// and its name. The name is hidden and unique to this process and save.
int CreateTemporaryBeside(const std::string& Target, std::string& OutName)
{
	const std::string Start = FolderPrefixOf(Target) + TemporaryPrefixOf(FileNameOf(Target)) + std::to_string(::getpid()) + ".";
	for (int32 Attempt = 0; Attempt < 16; ++Attempt)
	{
		OutName = Start + std::to_string(++GTemporaryCounter) + TemporarySuffix;
		MarkInFlight(OutName, true);
		const int FileDescriptor = ::open(OutName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (FileDescriptor >= 0) { return FileDescriptor; }
		MarkInFlight(OutName, false);
		if (errno != EEXIST) { return -1; }
	}
	return -1;
}

// A file that stands at Target but may not be written (write-protected, or
// owned by someone else) is not replaced behind its owner's back, even by a
// user whom the folder would let rename over it.
bool IsWriteProtected(const std::string& Target)
{
	struct stat Existing;
	if (::stat(Target.c_str(), &Existing) != 0 || !S_ISREG(Existing.st_mode)) { return false; }
	if ((Existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) { return true; }
	const int FileDescriptor = ::open(Target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
	if (FileDescriptor < 0) { return errno == EACCES || errno == EPERM || errno == EROFS; }
	::close(FileDescriptor);
	return false;
}

// The replacement keeps the permissions of the file it replaces.
void CopyPermissions(const std::string& Target, int FileDescriptor)
{
	struct stat Existing;
	if (::stat(Target.c_str(), &Existing) == 0 && S_ISREG(Existing.st_mode))
	{
		::fchmod(FileDescriptor, Existing.st_mode & 07777);
	}
}

// Makes the rename itself durable; a failure here does not undo the save.
void FlushFolder(const std::string& Folder)
{
	const int FolderDescriptor = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (FolderDescriptor < 0) { return; }
	::fsync(FolderDescriptor);
	::close(FolderDescriptor);
}

bool WriteTemporary(int FileDescriptor, const std::string& Target, std::string_view Bytes)
{
	CopyPermissions(Target, FileDescriptor);
	const bool bWritten = WriteAll(FileDescriptor, Bytes) && ::fsync(FileDescriptor) == 0;
	const bool bClosed = ::close(FileDescriptor) == 0;
	return bWritten && bClosed;
}
}

bool FFileHelper::SaveStringToFile(const FString& Text, const TCHAR* Filename)
{
	FTextFileBuilder Builder;
	Builder.Reserve(Text.Len());
	Builder.Append(Text);
	return SaveBytesToFile(Builder.GetBytes(), Filename);
}

bool FFileHelper::SaveBytesToFile(std::string_view Bytes, const TCHAR* Filename)
{
	if (!Filename || !*Filename) { return false; }
	const std::string Target = FString(Filename).ToUtf8();
	if (Target.back() == '/' || !MakeFolders(FolderOf(Target))) { return false; }
	if (IsWriteProtected(Target)) { return false; }
	RemoveLeftoverTemporaries(Target);

	std::string Temporary;
	const int FileDescriptor = CreateTemporaryBeside(Target, Temporary);
	if (FileDescriptor < 0) { return false; }

	const bool bReplaced = WriteTemporary(FileDescriptor, Target, Bytes)
		&& (!GSaveInterruptHook || GSaveInterruptHook(*FString::FromUtf8(Temporary)))
		&& ::rename(Temporary.c_str(), Target.c_str()) == 0;
	if (!bReplaced) { ::unlink(Temporary.c_str()); }
	MarkInFlight(Temporary, false);
	if (!bReplaced) { return false; }
	FlushFolder(FolderOf(Target));
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!LoadFileToBytes(Bytes, Filename)) { return false; }
	Result = DecodeText(Bytes);
	return true;
}

bool FFileHelper::LoadFileToBytes(std::string& Result, const TCHAR* Filename)
{
	if (!Filename || !*Filename) { return false; }
	const int FileDescriptor = ::open(FString(Filename).ToUtf8().c_str(), O_RDONLY | O_CLOEXEC);
	if (FileDescriptor < 0) { return false; }
	std::string Bytes;
	const bool bRead = ReadAll(FileDescriptor, Bytes);
	::close(FileDescriptor);
	if (!bRead) { return false; }
	Result = std::move(Bytes);
	return true;
}

FString FFileHelper::DecodeText(std::string_view Bytes)
{
	if (StartsWithBytes(Bytes, "\xFF\xFE")) { return DecodeUtf16(Bytes, false); }
	if (StartsWithBytes(Bytes, "\xFE\xFF")) { return DecodeUtf16(Bytes, true); }
	if (StartsWithBytes(Bytes, "\xEF\xBB\xBF")) { return FString::FromUtf8(Bytes.substr(3)); }
	return FString::FromUtf8(Bytes);
}

void FFileHelper::SetSaveInterruptHookForTesting(FSaveInterruptHook Hook)
{
	GSaveInterruptHook = Hook;
}
