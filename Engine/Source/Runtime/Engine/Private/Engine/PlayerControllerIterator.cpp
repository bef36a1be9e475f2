/*
 * Advances the iterator to the next valid player controller; past the end it holds null.
 */
#include "Engine/PlayerControllerIterator.h"

#include "GameFramework/PlayerController.h"

void FConstPlayerControllerIterator::SkipToPlayerController()
{
	for (; Index < List->Num(); ++Index)
	{
		Current = Cast<APlayerController>((*List)[Index]);
		if (IsValid(Current)) { return; }
	}
	Current = nullptr;
}
