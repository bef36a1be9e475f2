#include "Misc/FileHelper.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
FFileHelper::FSaveInterruptHook GSaveInterruptHook = nullptr;

bool IsAllBelow0x80(const FString& Text)
{
	for (TCHAR Character : Text)
	{
		if (Character >= 0x80) { return false; }
	}
	return true;
}

std::string EncodeAutomatically(const FString& Text)
{
	const size_t Length = static_cast<size_t>(Text.Len());
	const TCHAR* Characters = *Text;
	if (IsAllBelow0x80(Text))
	{
		std::string Bytes(Length, '\0');
		for (size_t Index = 0; Index < Length; ++Index) { Bytes[Index] = static_cast<char>(Characters[Index]); }
		return Bytes;
	}
	std::string Bytes(2 + 2 * Length, '\0');
	Bytes[0] = static_cast<char>(0xFF);
	Bytes[1] = static_cast<char>(0xFE);
	for (size_t Index = 0; Index < Length; ++Index)
	{
		Bytes[2 + 2 * Index] = static_cast<char>(Characters[Index] & 0xFF);
		Bytes[3 + 2 * Index] = static_cast<char>(Characters[Index] >> 8);
	}
	return Bytes;
}

FString DecodeUtf16(const std::string& Bytes, bool bBigEndian)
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

bool StartsWithBytes(const std::string& Bytes, std::string_view Mark)
{
	return Bytes.size() >= Mark.size() && std::string_view(Bytes).substr(0, Mark.size()) == Mark;
}

FString DecodeFile(const std::string& Bytes)
{
	if (StartsWithBytes(Bytes, "\xFF\xFE")) { return DecodeUtf16(Bytes, false); }
	if (StartsWithBytes(Bytes, "\xFE\xFF")) { return DecodeUtf16(Bytes, true); }
	if (StartsWithBytes(Bytes, "\xEF\xBB\xBF")) { return FString::FromUtf8(std::string_view(Bytes).substr(3)); }
	return FString::FromUtf8(Bytes);
}

bool WriteAll(int FileDescriptor, const std::string& Bytes)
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

bool ReadAll(int FileDescriptor, std::string& OutBytes)
{
	char Buffer[65536];
	for (;;)
	{
		const ssize_t Result = ::read(FileDescriptor, Buffer, sizeof(Buffer));
		if (Result < 0 && errno == EINTR) { continue; }
		if (Result < 0) { return false; }
		if (Result == 0) { return true; }
		OutBytes.append(Buffer, static_cast<size_t>(Result));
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

// Creates a fresh temporary file beside Target; returns its descriptor (or -1)
// and its name. The name is hidden and unique to this process and save.
int CreateTemporaryBeside(const std::string& Target, std::string& OutName)
{
	static uint64 Counter = 0;
	const size_t Slash = Target.find_last_of('/');
	const std::string Folder = Slash == std::string::npos ? std::string() : Target.substr(0, Slash + 1);
	// Cut so that a long file name still leaves room for the decoration.
	const std::string Name = (Slash == std::string::npos ? Target : Target.substr(Slash + 1)).substr(0, 200);
	for (int32 Attempt = 0; Attempt < 16; ++Attempt)
	{
		OutName = Folder + "." + Name + "." + std::to_string(::getpid()) + "." + std::to_string(++Counter) + ".tmp";
		const int FileDescriptor = ::open(OutName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (FileDescriptor >= 0 || errno != EEXIST) { return FileDescriptor; }
	}
	return -1;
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

bool WriteTemporary(int FileDescriptor, const std::string& Target, const std::string& Bytes)
{
	CopyPermissions(Target, FileDescriptor);
	const bool bWritten = WriteAll(FileDescriptor, Bytes) && ::fsync(FileDescriptor) == 0;
	const bool bClosed = ::close(FileDescriptor) == 0;
	return bWritten && bClosed;
}
}

bool FFileHelper::SaveStringToFile(const FString& Text, const TCHAR* Filename)
{
	if (!Filename || !*Filename) { return false; }
	const std::string Target = FString(Filename).ToUtf8();
	if (Target.back() == '/' || !MakeFolders(FolderOf(Target))) { return false; }

	std::string Temporary;
	const int FileDescriptor = CreateTemporaryBeside(Target, Temporary);
	if (FileDescriptor < 0) { return false; }

	const bool bReplaced = WriteTemporary(FileDescriptor, Target, EncodeAutomatically(Text))
		&& (!GSaveInterruptHook || GSaveInterruptHook(*FString::FromUtf8(Temporary)))
		&& ::rename(Temporary.c_str(), Target.c_str()) == 0;
	if (!bReplaced)
	{
		::unlink(Temporary.c_str());
		return false;
	}
	FlushFolder(FolderOf(Target));
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
	if (!Filename || !*Filename) { return false; }
	const int FileDescriptor = ::open(FString(Filename).ToUtf8().c_str(), O_RDONLY | O_CLOEXEC);
	if (FileDescriptor < 0) { return false; }
	std::string Bytes;
	const bool bRead = ReadAll(FileDescriptor, Bytes);
	::close(FileDescriptor);
	if (!bRead) { return false; }
	Result = DecodeFile(Bytes);
	return true;
}

void FFileHelper::SetSaveInterruptHookForTesting(FSaveInterruptHook Hook)
{
	GSaveInterruptHook = Hook;
}
