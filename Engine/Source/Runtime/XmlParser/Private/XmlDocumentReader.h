#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "XmlText.h"

#include <expat.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class IFastXmlListener;

// One parse of a UTF-8 document by expat, reported to a listener in the
// order IFastXmlListener promises. A start tag is held back until the text
// that follows it has been read, so that the element is reported with its
// text; the next piece of markup (or the end of the input) releases it.
class FXmlDocumentReader
{
public:
	explicit FXmlDocumentReader(IFastXmlListener& InListener);
	~FXmlDocumentReader();
	FXmlDocumentReader(const FXmlDocumentReader&) = delete;
	FXmlDocumentReader& operator=(const FXmlDocumentReader&) = delete;

	// Parses the whole document; false with the error and its line filled
	// when it is not well formed, is refused, or the listener stopped it.
	bool Parse(std::string_view Document, FText& OutErrorMessage, int32& OutErrorLineNumber);

private:
	enum class EStopReason
	{
		None,
		Listener,
		ExternalEntity,
	};

	// A start tag whose text is still being read.
	struct FPendingElement
	{
		bool bWaiting = false;
		int32 LineNumber = 0;
		FXmlText Name;
		FXmlText Text;
		// Only the first NumAttributes are in use; the rest keep their memory
		// for later elements. A name points into ConvertedNames or into its
		// fallback.
		std::vector<const TCHAR*> AttributeNames;
		std::vector<FXmlText> AttributeNameFallbacks;
		std::vector<FXmlText> AttributeValues;
		size_t NumAttributes = 0;
	};

	// Expat keeps one text of each attribute name for the whole parse, so
	// a name met again (the same text at the same address) is taken from
	// here already converted. An entry that the held start tag uses is not
	// given to another name until the tag is reported.
	struct FConvertedName
	{
		const XML_Char* Source = nullptr;
		std::string Utf8;
		FXmlText Text;
		uint64 HeldByElement = 0;
	};
	static constexpr size_t NumConvertedNames = 64;

	static void XMLCALL HandleStartElement(void* UserData, const XML_Char* Name, const XML_Char** Attributes);
	static void XMLCALL HandleEndElement(void* UserData, const XML_Char* Name);
	static void XMLCALL HandleCharacterData(void* UserData, const XML_Char* Text, int Length);
	static void XMLCALL HandleComment(void* UserData, const XML_Char* Text);
	static void XMLCALL HandleProcessingInstruction(void* UserData, const XML_Char* Target, const XML_Char* Data);
	static void XMLCALL HandleXmlDeclaration(void* UserData, const XML_Char* Version, const XML_Char* Encoding,
		int Standalone);
	static void XMLCALL HandleEntityDeclaration(void* UserData, const XML_Char* EntityName, int bIsParameterEntity,
		const XML_Char* Value, int ValueLength, const XML_Char* Base, const XML_Char* SystemId,
		const XML_Char* PublicId, const XML_Char* NotationName);

	void HoldStartElement(const XML_Char* Name, const XML_Char** Attributes);
	const TCHAR* ConvertAttributeName(const XML_Char* Name, FXmlText& Fallback);
	// Reports the held start tag, if any; false when the listener stopped.
	bool ReportPendingElement();
	// Stops the parser for good unless the listener let it go on.
	void GoOnIf(bool bListenerGoesOn);
	void Stop(EStopReason Reason);
	bool IsStopped() const { return StopReason != EStopReason::None; }
	// The line of the event being reported (1-based). Counted here from the
	// newlines passed since the last call, which costs less than expat's own
	// count of every position.
	int32 CurrentLineNumber();
	int32 CurrentLineNumberOfFault() const;
	FString DescribeFailure() const;

	IFastXmlListener& Listener;
	XML_Parser Parser;
	EStopReason StopReason = EStopReason::None;
	FPendingElement Pending;
	std::array<FConvertedName, NumConvertedNames> ConvertedNames;
	uint64 NumElementsHeld = 0;
	FXmlText Scratch;
	std::string_view Document;
	bool bDocumentHasCarriageReturns = false;
	size_t LineCountedUpTo = 0;
	int32 LineNumber = 1;
};
