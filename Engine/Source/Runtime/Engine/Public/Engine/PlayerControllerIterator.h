#pragma once

#include "CoreMinimal.h"

class AController;
class APlayerController;

// Walks a world's player controllers in the order they were made, skipping
// other controllers and those pending kill, without copying the list. It
// reads the list by position: a controller added meanwhile is reached too,
// and nothing is read past the end of a list that shrank.
class FConstPlayerControllerIterator
{
public:
	explicit FConstPlayerControllerIterator(const TArray<AController*>& InList) : List(&InList) { SkipToPlayerController(); }

	explicit operator bool() const { return Current != nullptr; }
	APlayerController* operator*() const { return Current; }
	APlayerController* operator->() const { return Current; }
	FConstPlayerControllerIterator& operator++()
	{
		++Index;
		SkipToPlayerController();
		return *this;
	}

private:
	void SkipToPlayerController();

	const TArray<AController*>* List;
	int32 Index = 0;
	APlayerController* Current = nullptr;
};
