#include "XmlDocumentReader.h"

#include "IFastXmlListener.h"

#include <algorithm>
#include <limits>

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

// Expat's text is well-formed UTF-8, so no sequence needs checking here.
void AppendUtf8AsUtf16(std::u16string& Out, const char* Text, size_t Length)
{
	size_t Index = 0;
	while (Index < Length)
	{
		const uint8 Lead = static_cast<uint8>(Text[Index]);
		if (Lead < 0x80)
		{
			Out.push_back(static_cast<TCHAR>(Lead));
			++Index;
			continue;
		}
		const size_t Extra = Lead >= 0xF0 ? 3 : Lead >= 0xE0 ? 2 : 1;
		uint32 CodePoint = Lead & (0x3F >> Extra);
		for (size_t Offset = 1; Offset <= Extra && Index + Offset < Length; ++Offset)
		{
			CodePoint = (CodePoint << 6) | (static_cast<uint8>(Text[Index + Offset]) & 0x3F);
		}
		if (CodePoint < 0x10000)
		{
			Out.push_back(static_cast<TCHAR>(CodePoint));
		}
		else
		{
			CodePoint -= 0x10000;
			Out.push_back(static_cast<TCHAR>(0xD800 + (CodePoint >> 10)));
			Out.push_back(static_cast<TCHAR>(0xDC00 + (CodePoint & 0x3FF)));
		}
		Index += Extra + 1;
	}
}

void AssignUtf8AsUtf16(std::u16string& Out, const char* Text)
{
	Out.clear();
	AppendUtf8AsUtf16(Out, Text, std::char_traits<char>::length(Text));
}

bool IsXmlWhiteSpace(TCHAR Character)
{
	return Character == u' ' || Character == u'\t' || Character == u'\n' || Character == u'\r';
}

// Cuts trailing white space off Text and returns where the rest begins.
const TCHAR* TrimXmlWhiteSpace(std::u16string& Text)
{
	while (!Text.empty() && IsXmlWhiteSpace(Text.back())) { Text.pop_back(); }
	size_t Start = 0;
	while (Start < Text.size() && IsXmlWhiteSpace(Text[Start])) { ++Start; }
	return Text.c_str() + Start;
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

bool FXmlDocumentReader::Parse(std::string_view Document, FText& OutErrorMessage, int32& OutErrorLineNumber)
{
	size_t Offset = 0;
	do
	{
		const size_t Length = std::min(ChunkSize, Document.size() - Offset);
		const bool bFinal = Offset + Length == Document.size();
		if (XML_Parse(Parser, Document.data() + Offset, static_cast<int>(Length), bFinal) != XML_STATUS_OK)
		{
			OutErrorLineNumber = CurrentLineNumber();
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
	AssignUtf8AsUtf16(Reader.Scratch, Name);
	Reader.GoOnIf(Reader.Listener.OnXmlElementClose(Reader.Scratch.c_str()));
}

void XMLCALL FXmlDocumentReader::HandleCharacterData(void* UserData, const XML_Char* Text, int Length)
{
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	// Text after a child element or a comment is not the element's own.
	if (Reader.IsStopped() || !Reader.Pending.bWaiting) { return; }
	AppendUtf8AsUtf16(Reader.Pending.Text, Text, static_cast<size_t>(Length));
}

void XMLCALL FXmlDocumentReader::HandleComment(void* UserData, const XML_Char* Text)
{
	FXmlDocumentReader& Reader = ReaderOf(UserData);
	if (Reader.IsStopped() || !Reader.ReportPendingElement()) { return; }
	AssignUtf8AsUtf16(Reader.Scratch, Text);
	Reader.GoOnIf(Reader.Listener.OnXmlComment(Reader.Scratch.c_str()));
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
	AssignUtf8AsUtf16(Reader.Scratch, Data.c_str());
	Reader.GoOnIf(Reader.Listener.OnXmlDeclaration(Reader.Scratch.c_str(), Reader.CurrentLineNumber()));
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
	Pending.bWaiting = true;
	Pending.LineNumber = CurrentLineNumber();
	AssignUtf8AsUtf16(Pending.Name, Name);
	Pending.Text.clear();
	Pending.NumAttributeTexts = 0;
	// Expat lists the defaults of the document's own attribute declarations
	// after the attributes written in the tag; only those written count.
	const int NumSpecifiedTexts = XML_GetSpecifiedAttributeCount(Parser);
	for (const XML_Char** Attribute = Attributes; *Attribute && Attribute - Attributes < NumSpecifiedTexts; ++Attribute)
	{
		if (Pending.NumAttributeTexts == Pending.AttributeTexts.size()) { Pending.AttributeTexts.emplace_back(); }
		AssignUtf8AsUtf16(Pending.AttributeTexts[Pending.NumAttributeTexts++], *Attribute);
	}
}

bool FXmlDocumentReader::ReportPendingElement()
{
	if (!Pending.bWaiting) { return true; }
	Pending.bWaiting = false;
	bool bGoOn = Listener.OnXmlElement(Pending.Name.c_str(), TrimXmlWhiteSpace(Pending.Text), Pending.LineNumber);
	for (size_t Index = 0; bGoOn && Index + 1 < Pending.NumAttributeTexts; Index += 2)
	{
		bGoOn = Listener.OnXmlAttribute(Pending.AttributeTexts[Index].c_str(), Pending.AttributeTexts[Index + 1].c_str());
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

int32 FXmlDocumentReader::CurrentLineNumber() const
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
