#include "Online/TarnelGameMode_Base.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "TarnelPlayerStart.h"

namespace
{
// Tested in this order: a start tagged both "Team2" and "Loading" is a
// loading start.
const TCHAR* const FilingTagsInOrder[] = {u"Loading", u"Team1", u"Team2", u"Scoring"};
const TCHAR* const UntaggedStartTag = u"Thanks";
}

FString ATarnelGameMode::GetStartTagForState(ECurrentState State)
{
	switch (State)
	{
	case ECurrentState::Team1: return FString(u"Team1");
	case ECurrentState::Team2: return FString(u"Team2");
	case ECurrentState::Scoring: return FString(u"Scoring");
	case ECurrentState::Thanks: return FString(u"Thanks");
	// Starts chosen while the match is played come from the loading group.
	case ECurrentState::InPlay:
	case ECurrentState::Loading:
	default: return FString(u"Loading");
	}
}

FString ATarnelGameMode::GetFilingTag(const ATarnelPlayerStart& Start)
{
	for (const TCHAR* Tag : FilingTagsInOrder)
	{
		if (Start.ActorHasTag(FName(Tag)))
		{
			return FString(Tag);
		}
	}
	return FString(UntaggedStartTag);
}

void ATarnelGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	Super::InitGame(MapName, Options, ErrorMessage);
	UWorld* World = GetWorld();
	if (!World || World->IsTearingDown())
	{
		return;
	}
	for (TActorIterator<APlayerStart> It(World); It; ++It)
	{
		if (ATarnelPlayerStart* Start = Cast<ATarnelPlayerStart>(*It))
		{
			PlayerStartsByTag.FindOrAdd(GetFilingTag(*Start)).Add(Start);
		}
	}
}

FPlayerStartList ATarnelGameMode::CopyPlayerStartList(const FString& Tag) const
{
	const FPlayerStartList* List = PlayerStartsByTag.Find(Tag);
	return List ? *List : FPlayerStartList();
}

void ATarnelGameMode::RemovePlayerStartFromArray(FString key, APlayerStart* startToRemove)
{
	FPlayerStartList* List = PlayerStartsByTag.Find(key);
	ATarnelPlayerStart* Start = Cast<ATarnelPlayerStart>(startToRemove);
	if (!List || !Start)
	{
		return;
	}
	// By identity, so a start that is being destroyed can still be removed.
	List->Remove(TWeakObjectPtr<ATarnelPlayerStart>(Start));
}
