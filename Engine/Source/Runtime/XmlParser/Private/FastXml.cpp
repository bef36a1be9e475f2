/*
 * Checks the arguments, loads the whole file as UTF-8 and passes it to a new FXmlDocumentReader,
 * which calls the listener while it parses.
 */
#include "FastXml.h"

#include "IFastXmlListener.h"
#include "XmlDocumentReader.h"
#include "XmlFileText.h"

#include <string>

namespace
{
bool Fail(const TCHAR* Message, FText& OutErrorMessage, int32& OutErrorLineNumber)
{
	OutErrorMessage = FText::FromString(FString(Message));
	OutErrorLineNumber = 0;
	return false;
}
}

bool FastXml::ParseXmlFile(IFastXmlListener* Listener, const TCHAR* FilePath, FText& OutErrorMessage,
	int32& OutErrorLineNumber)
{
	if (!Listener) { return Fail(u"No listener was given.", OutErrorMessage, OutErrorLineNumber); }
	if (!FilePath || !*FilePath) { return Fail(u"No file was named.", OutErrorMessage, OutErrorLineNumber); }

	std::string Document;
	if (!LoadXmlFileAsUtf8(FilePath, Document))
	{
		return Fail(*(FString(u"The file could not be read: ") + FilePath), OutErrorMessage, OutErrorLineNumber);
	}
	// Caught before parsing so that the message can name the file.
	if (Document.empty())
	{
		return Fail(*(FString(u"The file is empty: ") + FilePath), OutErrorMessage, OutErrorLineNumber);
	}

	FXmlDocumentReader Reader(*Listener);
	return Reader.Parse(Document, OutErrorMessage, OutErrorLineNumber);
}
