#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

#include <string>
#include <string_view>

// Whole-file text save and load. File names are FString paths, handed to the
// operating system as UTF-8.
struct FFileHelper
{
	// Saves Text with the automatic encoding: when every character is below
	// 0x80, one byte per character and no byte-order mark; otherwise FF FE
	// followed by UTF-16 little-endian. No terminator is written; an empty
	// text leaves a 0-byte file. Missing folders are created.
	//
	// The file is replaced atomically: the text goes to a temporary file in
	// the same folder, which is flushed to disk and then renamed over the
	// target. A save that fails at any point leaves the old file whole and
	// removes its temporary file. Temporary files that earlier saves of the
	// same target left behind when they were killed part-way are removed
	// first (those of saves still running in other processes are kept).
	// False when the file cannot be written (folder cannot be made, disk
	// full, target is a folder, ...), and false with the file left as it
	// was when a file stands there that cannot be opened for writing or is
	// write-protected (no write permission for anyone).
	static bool SaveStringToFile(const FString& Text, const TCHAR* Filename);

	// Saves Bytes as they are, replacing the file exactly as SaveStringToFile
	// does; FTextFileBuilder makes the bytes of a text in its encoding.
	static bool SaveBytesToFile(std::string_view Bytes, const TCHAR* Filename);

	// Reads a whole file into Result: FF FE starts UTF-16 little-endian,
	// FE FF UTF-16 big-endian, EF BB BF is skipped before UTF-8, and anything
	// else is read as UTF-8 (malformed sequences become U+FFFD). An odd last
	// byte of a UTF-16 file is not half a character and is dropped. A 0-byte
	// file gives an empty text and true. False, with Result unchanged, when
	// the file cannot be opened or read.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename);

	// The two halves of LoadFileToString, for readers that look at the bytes
	// before decoding them: the whole file's bytes (false, with Result
	// unchanged, when it cannot be opened or read), and the text those bytes
	// decode to by the rules above.
	static bool LoadFileToBytes(std::string& Result, const TCHAR* Filename);
	static FString DecodeText(std::string_view Bytes);

	// Test seam: called during each save after the temporary file is written
	// and flushed, with its name, just before it would replace the target.
	// Returning false abandons the save there, as an interruption would
	// (the temporary file is removed and the save reports false). Null, the
	// default, lets every save complete.
	using FSaveInterruptHook = bool (*)(const TCHAR* TemporaryFilename);
	static void SetSaveInterruptHookForTesting(FSaveInterruptHook Hook);
};
