#include "XmlDocumentReader.h"

#include "IFastXmlListener.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Entity replacement may not make the parsed text more than this many times
// the size of the document once it passes ActivationThreshold bytes, so a
// document of nested entities fails after a bounded amount of work.
const float MaximumAmplification = 100.f;
const unsigned long long ActivationThreshold = 1024 * 1024;

// Expat hands over the document in pieces this size, so that any length of
// file fits its int-sized calls.
const size_t ChunkSize = 1024 * 1024;

// How many times Byte occurs in Text, sixteen bytes at a time where the
// processor allows: the lines are counted between every two start tags,
// and a line holds one line feed among many other bytes.
int64 CountByte(std::string_view Text, char Byte)
{
	int64 Count = 0;
	size_t Index = 0;
#if defined(__SSE2__)
	const __m128i Wanted = _mm_set1_epi8(Byte);
	for (; Index + 16 <= Text.size(); Index += 16)
	{
		const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text.data() + Index));
		// Few bytes match, so clearing one matching bit at a time is quick.
		for (unsigned Matches = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, Wanted))); Matches != 0;
			 Matches &= Matches - 1)
		{
			++Count;
		}
	}
#endif
	for (; Index < Text.size(); ++Index) { Count += Text[Index] == Byte ? 1 : 0; }
	return Count;
}

FXmlDocumentReader& ReaderOf(void* UserData)
{
	return *static_cast<FXmlDocumentReader*>(UserData);
}
}

FXmlDocumentReader::FXmlDocumentReader(IFastXmlListener& InListener)
	: Listener(InListener)
	// The document has been decoded to UTF-8 already, whatever encoding
	// its declaration names.
	, Parser(XML_ParserCreate("UTF-8"))
{
	if (!Parser) { return; }
	XML_SetUserData(Parser, this);
	XML_SetElementHandler(Parser, &HandleStartElement, &HandleEndElement);
	XML_SetCharacterDataHandler(Parser, &HandleCharacterData);
	XML_SetCommentHandler(Parser, &HandleComment);
	XML_SetProcessingInstructionHandler(Parser, &HandleProcessingInstruction);
	XML_SetXmlDeclHandler(Parser, &HandleXmlDeclaration);
	XML_SetEntityDeclHandler(Parser, &HandleEntityDeclaration);
	XML_SetBillionLaughsAttackProtectionMaximumAmplification(Parser, MaximumAmplification);
	XML_SetBillionLaughsAttackProtectionActivationThreshold(Parser, ActivationThreshold);
}

FXmlDocumentReader::~FXmlDocumentReader()
{
	XML_ParserFree(Parser);
}

bool FXmlDocumentReader::Parse(std::string_view InDocument, FText& OutErrorMessage, int32& OutErrorLineNumber)
{
	if (!Parser)
	{
		OutErrorLineNumber = 0;
		OutErrorMessage = FText::FromString(FString(u"The parser could not be made: out of memory."));
		return false;
	}
	Document = InDocument;
	bDocumentHasCarriageReturns = Document.find('\r') != std::string_view::npos;
	size_t Offset = 0;
	do
	{
		const size_t Length = std::min(ChunkSize, Document.size() - Offset);
		const bool bFinal = Offset + Length == Document.size();
		if (XML_Parse(Parser, Document.data() + Offset, static_cast<int>(Length), bFinal) != XML_STATUS_OK)
		{
			OutErrorLineNumber = CurrentLineNumberOfFault();
			OutErrorMessage = FText::FromString(DescribeFailure());
			// The start tag read last came before the fault in the document.
			if (!IsStopped()) { ReportPendingElement(); }
			return false;
		}
		Offset += Length;
	} while (Offset < Document.size());
	return true;
}

void XMLCALL FXmlDocumentReader::HandleStartElement(void* UserData, const XML_Char* Name, const XML_Char** Attributes)
{
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	if (Reader.IsStopped() || !Reader.ReportPendingElement()) { return; }
	Reader.HoldStartElement(Name, Attributes);
}

void XMLCALL FXmlDocumentReader::HandleEndElement(void* UserData, const XML_Char* Name)
{
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	if (Reader.IsStopped() || !Reader.ReportPendingElement()) { return; }
	Reader.Scratch.Assign(Name);
	Reader.GoOnIf(Reader.Listener.OnXmlElementClose(Reader.Scratch.GetData()));
}

void XMLCALL FXmlDocumentReader::HandleCharacterData(void* UserData, const XML_Char* Text, int Length)
{
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	// Text after a child element or a comment is not the element's own.
	if (Reader.IsStopped() || !Reader.Pending.bWaiting) { return; }
	Reader.Pending.Text.Append(Text, static_cast<size_t>(Length));
}

void XMLCALL FXmlDocumentReader::HandleComment(void* UserData, const XML_Char* Text)
{
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	if (Reader.IsStopped() || !Reader.ReportPendingElement()) { return; }
	Reader.Scratch.Assign(Text);
	Reader.GoOnIf(Reader.Listener.OnXmlComment(Reader.Scratch.GetData()));
}

void XMLCALL FXmlDocumentReader::HandleProcessingInstruction(void* UserData, const XML_Char* Target, const XML_Char* Data)
{
	// Not reported, but it ends the text of the element before it.
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	if (!Reader.IsStopped()) { Reader.ReportPendingElement(); }
}

void XMLCALL FXmlDocumentReader::HandleXmlDeclaration(void* UserData, const XML_Char* Version, const XML_Char* Encoding,
	int Standalone)
{
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	if (Reader.IsStopped() || !Version) { return; }
	std::string Data = std::string("version=\"") + Version + "\"";
	if (Encoding) { Data += std::string(" encoding=\"") + Encoding + "\""; }
	if (Standalone != -1) { Data += Standalone ? " standalone=\"yes\"" : " standalone=\"no\""; }
	Reader.Scratch.Assign(Data.c_str());
	Reader.GoOnIf(Reader.Listener.OnXmlDeclaration(Reader.Scratch.GetData(), Reader.CurrentLineNumber()));
}

void XMLCALL FXmlDocumentReader::HandleEntityDeclaration(void* UserData, const XML_Char* EntityName,
	int bIsParameterEntity, const XML_Char* Value, int ValueLength, const XML_Char* Base, const XML_Char* SystemId,
	const XML_Char* PublicId, const XML_Char* NotationName)
{
	// An external entity would make the parse reach outside the file.
	if (SystemId || PublicId) { ReaderOf(UserData).Stop(EStopReason::ExternalEntity); }
}

void FXmlDocumentReader::HoldStartElement(const XML_Char* Name, const XML_Char** Attributes)
{
	++NumElementsHeld;
	Pending.bWaiting = true;
	Pending.LineNumber = CurrentLineNumber();
	Pending.Name.Assign(Name);
	Pending.Text.Clear();
	Pending.NumAttributes = 0;
	// Expat lists the defaults of the document's own attribute declarations
	// after the attributes written in the tag; only those written count.
	const int NumSpecifiedTexts = XML_GetSpecifiedAttributeCount(Parser);
	for (const XML_Char** Attribute = Attributes; *Attribute && Attribute - Attributes < NumSpecifiedTexts; Attribute += 2)
	{
		const size_t Index = Pending.NumAttributes++;
		if (Index == Pending.AttributeValues.size())
		{
			Pending.AttributeNames.emplace_back();
			Pending.AttributeNameFallbacks.emplace_back();
			Pending.AttributeValues.emplace_back();
		}
		Pending.AttributeNames[Index] = ConvertAttributeName(Attribute[0], Pending.AttributeNameFallbacks[Index]);
		Pending.AttributeValues[Index].Assign(Attribute[1]);
	}
}

const TCHAR* FXmlDocumentReader::ConvertAttributeName(const XML_Char* Name, FXmlText& Fallback)
{
	const uintptr_t Address = reinterpret_cast<uintptr_t>(Name);
	FConvertedName& Entry = ConvertedNames[((Address >> 3) ^ (Address >> 9)) % NumConvertedNames];
	if (Entry.Source == Name && std::strcmp(Entry.Utf8.c_str(), Name) == 0)
	{
		Entry.HeldByElement = NumElementsHeld;
		return Entry.Text.GetData();
	}
	if (Entry.HeldByElement == NumElementsHeld)
	{
		Fallback.Assign(Name);
		return Fallback.GetData();
	}
	Entry.Source = Name;
	Entry.Utf8 = Name;
	Entry.Text.Assign(Name);
	Entry.HeldByElement = NumElementsHeld;
	return Entry.Text.GetData();
}

bool FXmlDocumentReader::ReportPendingElement()
{
	if (!Pending.bWaiting) { return true; }
	Pending.bWaiting = false;
	bool bGoOn = Listener.OnXmlElement(Pending.Name.GetData(), Pending.Text.TrimWhiteSpace(), Pending.LineNumber);
	for (size_t Index = 0; bGoOn && Index < Pending.NumAttributes; ++Index)
	{
		bGoOn = Listener.OnXmlAttribute(Pending.AttributeNames[Index], Pending.AttributeValues[Index].GetData());
	}
	GoOnIf(bGoOn);
	return bGoOn;
}

void FXmlDocumentReader::GoOnIf(bool bListenerGoesOn)
{
	if (!bListenerGoesOn) { Stop(EStopReason::Listener); }
}

void FXmlDocumentReader::Stop(EStopReason Reason)
{
	if (IsStopped()) { return; }
	StopReason = Reason;
	// Outside a parse (a held start tag released after a fault) there is
	// nothing left to stop.
	XML_StopParser(Parser, XML_FALSE);
}

int32 FXmlDocumentReader::CurrentLineNumber()
{
	const XML_Index Position = XML_GetCurrentByteIndex(Parser);
	if (Position < 0 || static_cast<size_t>(Position) <= LineCountedUpTo || static_cast<size_t>(Position) > Document.size())
	{
		return LineNumber;
	}
	const std::string_view Passed = Document.substr(LineCountedUpTo, static_cast<size_t>(Position) - LineCountedUpTo);
	int64 NumLineBreaks = CountByte(Passed, '\n');
	if (bDocumentHasCarriageReturns)
	{
		// A carriage return ends a line too, unless a line feed follows it.
		for (size_t Index = 0; Index < Passed.size(); ++Index)
		{
			const size_t Next = LineCountedUpTo + Index + 1;
			NumLineBreaks += Passed[Index] == '\r' && (Next >= Document.size() || Document[Next] != '\n') ? 1 : 0;
		}
	}
	LineCountedUpTo = static_cast<size_t>(Position);
	LineNumber = static_cast<int32>(std::min<int64>(LineNumber + NumLineBreaks, std::numeric_limits<int32>::max()));
	return LineNumber;
}

int32 FXmlDocumentReader::CurrentLineNumberOfFault() const
{
	const XML_Size Line = XML_GetCurrentLineNumber(Parser);
	return static_cast<int32>(std::min<XML_Size>(Line, std::numeric_limits<int32>::max()));
}

FString FXmlDocumentReader::DescribeFailure() const
{
	switch (StopReason)
	{
	case EStopReason::Listener: return FString(u"The parse was stopped by its listener.");
	case EStopReason::ExternalEntity: return FString(u"The document declares an external entity, which is not read.");
	case EStopReason::None: break;
	}
	return FString(XML_ErrorString(XML_GetErrorCode(Parser)));
}
