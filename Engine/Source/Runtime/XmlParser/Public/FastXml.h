#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"

class IFastXmlListener;

// A callback XML parser: the document is reported to a listener as it is
// read, and nothing of it is kept.
class FastXml
{
public:
	// Reads the XML file at FilePath and reports it to Listener (see
	// IFastXmlListener). The file is decoded as the engine loads text files
	// (FF FE: UTF-16 little-endian, FE FF: big-endian, EF BB BF skipped,
	// else UTF-8); an encoding named by its declaration is not consulted.
	//
	// True when the whole document was read and is well formed. False, with
	// OutErrorMessage and OutErrorLineNumber (1-based, 0 when no line was
	// read) filled, when Listener is none, FilePath is empty, the file cannot
	// be opened or read, holds no text, is not well formed, declares an
	// external entity, makes entity replacement grow far beyond its own size
	// (such a document fails early, in time and memory bounded by the
	// file's size), or when a listener call returned false. What the listener
	// was told before the failure stands.
	static bool ParseXmlFile(IFastXmlListener* Listener, const TCHAR* FilePath, FText& OutErrorMessage,
		int32& OutErrorLineNumber);
};
