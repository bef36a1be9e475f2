/*
 * Pairs a display string with its namespace and key, and gives macros that build one from
 * literals.
 */
#pragma once

#include "Containers/UnrealString.h"

// Display text with the localisation namespace and key it was declared under.
class FText
{
public:
	FText() = default;
	FText(FString InNamespace, FString InKey, FString InSourceString)
		: Namespace(std::move(InNamespace)), Key(std::move(InKey)), SourceString(std::move(InSourceString))
	{
	}

	static FText FromString(FString Text) { return FText(FString(), FString(), std::move(Text)); }
	static FText GetEmpty() { return FText(); }

	const FString& ToString() const { return SourceString; }
	const FString& GetNamespace() const { return Namespace; }
	const FString& GetKey() const { return Key; }
	bool IsEmpty() const { return SourceString.IsEmpty(); }

	// Compares the source text only, and case counts, because Equals defaults to case-sensitive,
	// unlike FString's ==.
	bool EqualTo(const FText& Other) const { return SourceString.Equals(Other.SourceString); }

private:
	FString Namespace;
	FString Key;
	FString SourceString;
};

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FText(FString(TEXT(InNamespace)), FString(TEXT(InKey)), FString(TEXT(InTextLiteral)))
// LOCTEXT_NAMESPACE must be defined as a string literal wherever this is used; TEXT expands it
// before adding the u prefix.
#define LOCTEXT(InKey, InTextLiteral) FText(FString(TEXT(LOCTEXT_NAMESPACE)), FString(TEXT(InKey)), FString(TEXT(InTextLiteral)))
