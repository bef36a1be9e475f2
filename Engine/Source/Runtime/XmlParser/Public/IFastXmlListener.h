#pragma once

#include "CoreMinimal.h"

// What FastXml::ParseXmlFile reports while it reads a document: every call
// comes in document order, on the thread that called ParseXmlFile, before
// that call returns. The texts are valid only during the call that receives
// them; a listener copies what it keeps. Returning false from any call stops
// the parse there: no further call is made and ParseXmlFile returns false.
class IFastXmlListener
{
public:
	virtual ~IFastXmlListener() = default;

	// The XML declaration, as its pseudo-attributes were written
	// (version="1.0" encoding="UTF-8"), with the line it stands on.
	virtual bool OnXmlDeclaration(const TCHAR* DeclarationData, int32 XmlFileLineNumber) = 0;

	// A start tag, with the element's text: the characters from the end of
	// the start tag to the next tag, comment or processing instruction,
	// entities replaced and white space at both ends removed (empty for a
	// self-closing tag). The line is the one the start tag begins on. Its
	// attributes follow at once, then, for a self-closing tag, its close.
	virtual bool OnXmlElement(const TCHAR* ElementName, const TCHAR* ElementData, int32 XmlFileLineNumber) = 0;

	// One attribute of the element last reported, in the order written.
	virtual bool OnXmlAttribute(const TCHAR* AttributeName, const TCHAR* AttributeValue) = 0;

	// The end of an element: its end tag, or its self-closing start tag.
	virtual bool OnXmlElementClose(const TCHAR* ElementName) = 0;

	virtual bool OnXmlComment(const TCHAR* Comment) = 0;
};
