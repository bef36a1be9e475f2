#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

enum EName
{
	NAME_None = 0,
};

enum EFindName
{
	FNAME_Find,
	FNAME_Add,
};

// Interned name: one table entry per text, compared ignoring case. The entry
// keeps the spelling it was made with: names that differ only in case are
// equal, and each shows the letters it was written with.
class FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Text, EFindName FindType = FNAME_Add);
	explicit FName(const FString& Text, EFindName FindType = FNAME_Add) : FName(*Text, FindType) {}
	explicit FName(const char* Text, EFindName FindType = FNAME_Add) : FName(*FString(Text), FindType) {}

	bool IsNone() const { return Index == 0; }
	FString ToString() const;
	int32 GetComparisonIndex() const { return Index; }
	int32 GetDisplayIndex() const { return DisplayIndex; }

	friend bool operator==(FName A, FName B) { return A.Index == B.Index; }
	friend bool operator!=(FName A, FName B) { return A.Index != B.Index; }
	friend bool operator<(FName A, FName B) { return A.Index < B.Index; }
	friend uint32 GetTypeHash(FName Name) { return GetTypeHash(Name.Index); }

private:
	// Index of the name ignoring case, and of this exact spelling.
	int32 Index = 0;
	int32 DisplayIndex = 0;
};

std::ostream& operator<<(std::ostream& Stream, FName Name);
