#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "XmlText.h"

#include <expat.h>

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
		// Names and values in turn; only the first NumAttributeTexts are in
		// use, the rest keep their memory for later elements.
		std::vector<FXmlText> AttributeTexts;
		size_t NumAttributeTexts = 0;
	};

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
	FXmlText Scratch;
	std::string_view Document;
	bool bDocumentHasCarriageReturns = false;
	size_t LineCountedUpTo = 0;
	int32 LineNumber = 1;
};
