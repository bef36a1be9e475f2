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
// keeps the casing of the first text that made it.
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

	friend bool operator==(FName A, FName B) { return A.Index == B.Index; }
	friend bool operator!=(FName A, FName B) { return A.Index != B.Index; }
	friend bool operator<(FName A, FName B) { return A.Index < B.Index; }
	friend uint32 GetTypeHash(FName Name) { return GetTypeHash(Name.Index); }

private:
	int32 Index = 0;
};

std::ostream& operator<<(std::ostream& Stream, FName Name);
