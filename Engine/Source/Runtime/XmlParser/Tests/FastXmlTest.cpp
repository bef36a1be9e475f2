/*
 * Writes small XML files into the test's own folder, runs FastXml::ParseXmlFile over them and
 * checks the calls the listener received, each turned into a string. Parse joins the two sides: it
 * returns the outcome, message and line as one value, while the list of calls stays in the
 * listener. That list is not emptied between parses, so each parse gets a new listener.
 * WaveDocument and WaveDocumentCalls serve both the encoding test and the stopping test, so a
 * change to one needs the matching change to the other.
 */
#include "FastXml.h"
#include "IFastXmlListener.h"
#include "XmlTestFiles.h"

#include <string>
#include <vector>

namespace
{
// Writes every call down as one line of text, and answers false at the
// call numbered StopAt (counting from 1).
class FRecordingListener : public IFastXmlListener
{
public:
	bool OnXmlDeclaration(const TCHAR* DeclarationData, int32 XmlFileLineNumber) override
	{
		// The number after @ is the line the parser passed, so comparing strings checks line
		// numbers as well.
		return Record("declaration " + Utf8(DeclarationData) + " @" + std::to_string(XmlFileLineNumber));
	}
	bool OnXmlElement(const TCHAR* ElementName, const TCHAR* ElementData, int32 XmlFileLineNumber) override
	{
		return Record("element " + Utf8(ElementName) + " [" + Utf8(ElementData) + "] @" + std::to_string(XmlFileLineNumber));
	}
	bool OnXmlAttribute(const TCHAR* AttributeName, const TCHAR* AttributeValue) override
	{
		return Record("attribute " + Utf8(AttributeName) + "=" + Utf8(AttributeValue));
	}
	bool OnXmlElementClose(const TCHAR* ElementName) override { return Record("close " + Utf8(ElementName)); }
	bool OnXmlComment(const TCHAR* Comment) override { return Record("comment [" + Utf8(Comment) + "]"); }

	std::vector<std::string> Calls;
	// Zero never stops a parse, because Record compares after adding a call and the count is then
	// at least 1.
	size_t StopAt = 0;

private:
	// Makes a copy, which the recording needs: the parser's texts are valid only during the call.
	static std::string Utf8(const TCHAR* Text) { return FString(Text).ToUtf8(); }
	bool Record(std::string Call)
	{
		Calls.push_back(std::move(Call));
		// The call is stored before the answer is given, so the refused call is itself the last
		// entry of Calls.
		return Calls.size() != StopAt;
	}
};

struct FParseResult
{
	bool bParsed = false;
	FString ErrorMessage;
	// Starts at -1, which is neither a line nor the 0 that stands for no line read, so a parse
	// that leaves it unset fails the comparison.
	int32 ErrorLineNumber = -1;
};

FParseResult Parse(FRecordingListener& Listener, const FString& Path)
{
	FParseResult Result;
	FText ErrorMessage;
	Result.bParsed = FastXml::ParseXmlFile(&Listener, *Path, ErrorMessage, Result.ErrorLineNumber);
	Result.ErrorMessage = ErrorMessage.ToString();
	return Result;
}

// Kept as UTF-16 units so that one text can be written out in each encoding. It also holds text
// that must not be reported: "tail text" follows a child's close and the CDATA "x" follows an end
// tag, so neither belongs to a start tag.
const std::u16string WaveDocument =
	u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
	u"<!-- two waves -->\n"
	u"<Root>\n"
	u"  <Wave Delay=\"2.5\" Next=\"true\">  first &amp; only  <MiniWave Grunts=\"5/8\" Drones=\"1\"/>\n"
	u"  tail text</Wave>\n"
	u"  <Empty></Empty><![CDATA[x]]>\n"
	u"</Root>\n";

const std::vector<std::string> WaveDocumentCalls = {
	"declaration version=\"1.0\" encoding=\"UTF-8\" @1",
	"comment [ two waves ]",
	"element Root [] @3",
	"element Wave [first & only] @4",
	"attribute Delay=2.5",
	"attribute Next=true",
	"element MiniWave [] @4",
	"attribute Grunts=5/8",
	"attribute Drones=1",
	"close MiniWave",
	"close Wave",
	"element Empty [] @6",
	"close Empty",
	"close Root",
};
}

using FastXmlTest = FXmlTestFiles;

struct FEncodingCase
{
	const char* Label;
	std::string Bytes;
};

TEST_F(FastXmlTest, ReportsTheDocumentInOrderWhateverTheFilesEncoding)
{
	const std::string Utf8 = FString(WaveDocument.c_str()).ToUtf8();
	const FEncodingCase Cases[] = {
		{"UTF-8", Utf8},
		{"UTF-8 with its mark", "\xEF\xBB\xBF" + Utf8},
		{"UTF-16 little-endian", Utf16Bytes(WaveDocument, false)},
		{"UTF-16 big-endian", Utf16Bytes(WaveDocument, true)},
	};
	for (const FEncodingCase& Case : Cases)
	{
		FRecordingListener Listener;
		const FParseResult Result = Parse(Listener, WriteFile("Waves.xml", Case.Bytes));
		EXPECT_TRUE(Result.bParsed) << Case.Label << ": " << Result.ErrorMessage;
		// The same list holds for all four files, so a byte-order mark must neither reach the
		// listener nor shift a line number.
		EXPECT_EQ(Listener.Calls, WaveDocumentCalls) << Case.Label;
	}
}

TEST_F(FastXmlTest, TextOutsideAsciiReachesTheListenerWhole)
{
	FRecordingListener Listener;
	// The characters take two, three and four bytes in UTF-8, and the last is a surrogate pair in
	// UTF-16, so each length of sequence is converted on the way in and back.
	const std::u16string Document = u"<R name=\"Z\u00F6e \u263A \U0001F600\">\u00E9t\u00E9</R>";
	ASSERT_TRUE(Parse(Listener, WriteFile("Wide.xml", Utf16Bytes(Document, false))).bParsed);
	const std::vector<std::string> Expected = {
		"element R [\xC3\xA9t\xC3\xA9] @1",
		"attribute name=Z\xC3\xB6" "e \xE2\x98\xBA \xF0\x9F\x98\x80",
		"close R",
	};
	EXPECT_EQ(Listener.Calls, Expected);
}

TEST_F(FastXmlTest, MalformedUtf8IsReadAsTextLoadingReadsIt)
{
	// A stray byte becomes the replacement character, as in any text file.
	FRecordingListener Listener;
	ASSERT_TRUE(Parse(Listener, WriteFile("Stray.xml", "<R a=\"x\xFFy\"/>")).bParsed);
	const std::vector<std::string> Expected = {"element R [] @1", "attribute a=x\xEF\xBF\xBDy", "close R"};
	EXPECT_EQ(Listener.Calls, Expected);
}

TEST_F(FastXmlTest, DeclaredEncodingDoesNotOverrideTheFilesOwn)
{
	FRecordingListener Listener;
	const std::u16string Document = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R a=\"\u00F6\"/>";
	// The bytes are UTF-8, where the letter is C3 B6. Obeying the declared encoding would turn
	// them into two characters.
	ASSERT_TRUE(Parse(Listener, WriteFile("Latin.xml", FString(Document.c_str()).ToUtf8())).bParsed);
	// Calls 0 and 1 are the declaration and element R.
	EXPECT_EQ(Listener.Calls[2], "attribute a=\xC3\xB6");
}

TEST_F(FastXmlTest, LinesEndAtLineFeedsCarriageReturnsOrBoth)
{
	FRecordingListener Listener;
	ASSERT_TRUE(Parse(Listener, WriteFile("Lines.xml", "<R>\r\n<A/>\r<B/>\n\r\n<C/>\r\r<D/></R>")).bParsed);
	const std::vector<std::string> Expected = {"element R [] @1", "element A [] @2", "close A", "element B [] @3", "close B",
		"element C [] @5", "close C", "element D [] @7", "close D", "close R"};
	EXPECT_EQ(Listener.Calls, Expected);

	FRecordingListener Faulty;
	EXPECT_EQ(Parse(Faulty, WriteFile("Faulty.xml", "<R>\r\n\r<A></B></R>")).ErrorLineNumber, 3);
}

TEST_F(FastXmlTest, ManyAttributesReachTheListenerInOrderTagAfterTag)
{
	// More names than the parser keeps converted, on every tag, in another
	// order on the second: each still arrives whole with its own value.
	std::string Document = "<R>";
	std::vector<std::string> Expected = {"element R [] @1"};
	for (int Tag = 0; Tag < 2; ++Tag)
	{
		Document += "<T";
		Expected.push_back("element T [] @1");
		for (int Index = 0; Index < 150; ++Index)
		{
			// The second tag runs from 149 down to 0, so a converted name reused by position
			// instead of by its source would show up.
			const int Attribute = Tag == 0 ? Index : 149 - Index;
			const std::string Name = "attribute" + std::to_string(Attribute);
			// The tag number is part of the value, as in "1.149", so a value left over from the
			// first tag cannot pass for the second's.
			const std::string Value = std::to_string(Tag) + "." + std::to_string(Attribute);
			Document += " " + Name + "=\"" + Value + "\"";
			Expected.push_back("attribute " + Name + "=" + Value);
		}
		Document += "/>";
		Expected.push_back("close T");
	}
	Document += "</R>";
	Expected.push_back("close R");

	FRecordingListener Listener;
	ASSERT_TRUE(Parse(Listener, WriteFile("Many.xml", Document)).bParsed);
	EXPECT_EQ(Listener.Calls, Expected);
}

struct FFailureCase
{
	const char* Label;
	std::string Bytes;
	std::vector<std::string> CallsBeforeFailure;
	int32 ErrorLineNumber;
};

TEST_F(FastXmlTest, BadFilesFailAfterReportingWhatCameBefore)
{
	// An element is held until its text ends, yet a failure still releases it: "some text" is
	// reported although the input breaks off after it. A start tag that is itself cut short, like
	// A in the next case, is never reported.
	const FFailureCase Cases[] = {
		{"empty file", "", {}, 0},
		{"byte-order mark only", "\xFF\xFE", {}, 0},
		{"mismatched end tag", "<R>\n<A x=\"1\">\n</R>", {"element R [] @1", "element A [] @2", "attribute x=1"}, 3},
		{"unterminated text", "<R><A>some text", {"element R [] @1", "element A [some text] @1"}, 1},
		{"unterminated start tag", "<R><A x=\"1", {"element R [] @1"}, 1},
		{"two roots", "<R/><S/>", {"element R [] @1", "close R"}, 1},
		{"undefined entity", "<R>&nope;</R>", {"element R [] @1"}, 1},
		{"text only", "just text", {}, 1},
	};
	for (const FFailureCase& Case : Cases)
	{
		FRecordingListener Listener;
		const FParseResult Result = Parse(Listener, WriteFile("Bad.xml", Case.Bytes));
		EXPECT_FALSE(Result.bParsed) << Case.Label;
		EXPECT_FALSE(Result.ErrorMessage.IsEmpty()) << Case.Label;
		EXPECT_EQ(Result.ErrorLineNumber, Case.ErrorLineNumber) << Case.Label;
		EXPECT_EQ(Listener.Calls, Case.CallsBeforeFailure) << Case.Label;
	}
}

TEST_F(FastXmlTest, FilesThatCannotBeReadFailWithoutACall)
{
	std::filesystem::create_directory(Folder + "/Folder.xml");
	const FString Paths[] = {FString(), PathOf("Missing.xml"), PathOf("Folder.xml")};
	for (const FString& Path : Paths)
	{
		FRecordingListener Listener;
		const FParseResult Result = Parse(Listener, Path);
		EXPECT_FALSE(Result.bParsed) << Path;
		EXPECT_FALSE(Result.ErrorMessage.IsEmpty()) << Path;
		EXPECT_EQ(Result.ErrorLineNumber, 0) << Path;
		EXPECT_TRUE(Listener.Calls.empty()) << Path;
	}

	FText ErrorMessage;
	int32 ErrorLineNumber = -1;
	// The file is well formed, so only the null listener can cause the failure. The temporary path
	// lives until the call returns.
	EXPECT_FALSE(FastXml::ParseXmlFile(nullptr, *WriteFile("Fine.xml", "<R/>"), ErrorMessage, ErrorLineNumber));
}

TEST_F(FastXmlTest, AListenerAnsweringFalseStopsTheParseAtThatCall)
{
	const FString Path = WriteFile("Waves.xml", FString(WaveDocument.c_str()).ToUtf8());
	// Runs up to and including the last call: refusing even the final close must fail the parse,
	// though nothing is left to read.
	for (size_t StopAt = 1; StopAt <= WaveDocumentCalls.size(); ++StopAt)
	{
		FRecordingListener Listener;
		Listener.StopAt = StopAt;
		const FParseResult Result = Parse(Listener, Path);
		EXPECT_FALSE(Result.bParsed) << "stopped at call " << StopAt;
		EXPECT_FALSE(Result.ErrorMessage.IsEmpty());
		const std::vector<std::string> Expected(WaveDocumentCalls.begin(), WaveDocumentCalls.begin() + StopAt);
		EXPECT_EQ(Listener.Calls, Expected) << "stopped at call " << StopAt;
	}
}

// Ten levels of ten references each: a thousand million copies of "lol".
std::string NestedEntities(const std::string& Use)
{
	std::string Document = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
	// Each level multiplies by ten: lol1 is 10 copies, lol2 is 100 and lol9 is 10^9, about 3 GB of
	// text from a document of under a thousand bytes.
	for (int Level = 1; Level <= 9; ++Level)
	{
		Document += "<!ENTITY lol" + std::to_string(Level) + " \"";
		for (int Copy = 0; Copy < 10; ++Copy) { Document += "&lol" + std::to_string(Level - 1) + ";"; }
		Document += "\">\n";
	}
	return Document + "]>\n" + Use + "\n";
}

TEST_F(FastXmlTest, DocumentsThatReachBeyondTheirOwnBytesAreRefused)
{
	// The last case never uses its entity, so the declaration alone must be enough for refusal.
	const FEncodingCase Cases[] = {
		{"entities nested in text", NestedEntities("<lolz>&lol9;</lolz>")},
		{"entities nested in an attribute", NestedEntities("<lolz a=\"&lol9;\"/>")},
		{"external entity", "<!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><R>&x;</R>"},
		{"public external entity", "<!DOCTYPE R [<!ENTITY x PUBLIC \"-//X//Y\" \"x.ent\">]><R>&x;</R>"},
		{"external parameter entity", "<!DOCTYPE R [<!ENTITY % p SYSTEM \"p.dtd\"> %p;]><R/>"},
		{"unparsed entity", "<!DOCTYPE R [<!NOTATION n SYSTEM \"n\"><!ENTITY x SYSTEM \"x\" NDATA n>]><R/>"},
	};
	for (const FEncodingCase& Case : Cases)
	{
		FRecordingListener Listener;
		const FParseResult Result = Parse(Listener, WriteFile("Refused.xml", Case.Bytes));
		EXPECT_FALSE(Result.bParsed) << Case.Label;
		EXPECT_FALSE(Result.ErrorMessage.IsEmpty()) << Case.Label;
		// Two calls leave room for the XML declaration and the lolz element; more would mean the
		// parse went on past the refused part.
		EXPECT_LE(Listener.Calls.size(), 2u) << Case.Label;
	}
}

TEST_F(FastXmlTest, InternalEntitiesWithinBoundsAreReplaced)
{
	FRecordingListener Listener;
	const FParseResult Result = Parse(Listener, WriteFile("Entities.xml",
		"<!DOCTYPE R [<!ENTITY grunts \"5/8\"><!ENTITY two \"&grunts;&grunts;\">]><R a=\"&two;\">&grunts;</R>"));
	ASSERT_TRUE(Result.bParsed) << Result.ErrorMessage;
	// "two" expands to "5/8" twice with nothing between, hence 5/85/8.
	const std::vector<std::string> Expected = {"element R [5/8] @1", "attribute a=5/85/8", "close R"};
	EXPECT_EQ(Listener.Calls, Expected);
}

TEST_F(FastXmlTest, OnlyTheAttributesWrittenInATagAreReported)
{
	// A default from the document's own declarations is not in the tag:
	// a wave file cannot gain an attribute its elements do not carry.
	FRecordingListener Listener;
	// Expat hands defaulted attributes to the start handler after the written ones, so
	// VariationKey="2" would follow b unless the reader stops at the written count.
	const FParseResult Result = Parse(Listener, WriteFile("Defaults.xml",
		"<!DOCTYPE R [<!ATTLIST W VariationKey CDATA \"2\" b CDATA #IMPLIED>]><R><W b=\"1\"/></R>"));
	ASSERT_TRUE(Result.bParsed) << Result.ErrorMessage;
	const std::vector<std::string> Expected = {"element R [] @1", "element W [] @1", "attribute b=1", "close W", "close R"};
	EXPECT_EQ(Listener.Calls, Expected);
}
