#pragma once

#include "CoreMinimal.h"

#include <cstddef>
#include <vector>

// A text converted from expat's UTF-8 for the listener, in memory kept
// from one use to the next: reading a document converts every name and
// value it holds, so the conversion makes no allocation once the buffer
// has grown to the longest text.
class FXmlText
{
public:
	FXmlText() { Units.resize(64, 0); }

	// Expat's texts are well-formed UTF-8; nothing here checks them.
	void Assign(const char* NullTerminatedUtf8);
	void Append(const char* Utf8, size_t Length);
	void Clear();

	// The text, ending in a null.
	const TCHAR* GetData() const { return Units.data(); }
	// The text without XML white space at either end (cut off at the end).
	const TCHAR* TrimWhiteSpace();

private:
	std::vector<TCHAR> Units;
	size_t Length = 0;
};
