/*
 * Implements an actor that records what reaches it over the network. Each call raises Runs on the
 * machine where it executes, then stores its argument or a summary of it. Only the listed members
 * replicate, so the counters on one machine are not affected by calls run on another.
 */
#include "NetGuardTestTypes.h"

#include <cstring>

ATestGuardedActor::ATestGuardedActor()
{
	// Without this the actor would stay on the server and the clients would have no copy to test.
	bReplicates = true;
}

void ATestGuardedActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// Keeps the inherited members in the list, among them Role, which one of the tests looks up by
	// name.
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ATestGuardedActor, Count);
	DOREPLIFETIME(ATestGuardedActor, TargetStart);
	DOREPLIFETIME(ATestGuardedActor, Referenced);
	DOREPLIFETIME(ATestGuardedActor, Label);
}

// The calls accept every value: what is under test is the net layer's own
// checks, before any validation.
bool ATestGuardedActor::ServerSetCount_Validate(int32 NewCount) { return true; }
// A null start is accepted as well, so a reference that was refused still shows as a run with
// null.
bool ATestGuardedActor::ServerTakeStart_Validate(APlayerStart* Start) { return true; }
bool ATestGuardedActor::ServerTakeStartClass_Validate(TSubclassOf<APlayerStart> StartClass) { return true; }
bool ATestGuardedActor::ServerTakeFlags_Validate(const TArray<uint8>& Flags) { return true; }
bool ATestGuardedActor::ServerTakeStarts_Validate(const TArray<APlayerStart*>& Starts) { return true; }
bool ATestGuardedActor::ServerTakeHolder_Validate(const FTestStartHolder& Holder) { return true; }
bool ATestGuardedActor::ServerTakeStartMap_Validate(const TMap<int32, APlayerStart*>& StartsByNumber) { return true; }
bool ATestGuardedActor::ServerTakeText_Validate(const FString& Text) { return true; }

void ATestGuardedActor::ServerSetCount_Implementation(int32 NewCount)
{
	++Runs;
	Count = NewCount;
}

void ATestGuardedActor::ServerTakeStart_Implementation(APlayerStart* Start)
{
	++Runs;
	TakenStart = Start;
}

// The copy relies on TSubclassOf beginning with its class pointer, since only the size of one
// pointer is taken.
void ATestGuardedActor::ServerTakeStartClass_Implementation(TSubclassOf<APlayerStart> StartClass)
{
	++Runs;
	// The pointer as it arrived: TSubclassOf would hide a wrong class itself.
	std::memcpy(&TakenStartClass, &StartClass, sizeof(TakenStartClass));
}

void ATestGuardedActor::ServerTakeFlags_Implementation(const TArray<uint8>& Flags)
{
	++Runs;
	NumTakenFlags = Flags.Num();
}

void ATestGuardedActor::ServerTakeStarts_Implementation(const TArray<APlayerStart*>& Starts)
{
	++Runs;
	for (APlayerStart* Start : Starts)
	{
		// Null elements are skipped, so an array of one refused reference gives Runs 1 and
		// NumTakenStarts 0.
		if (Start) { ++NumTakenStarts; }
	}
}

void ATestGuardedActor::ServerTakeHolder_Implementation(const FTestStartHolder& Holder)
{
	++Runs;
	if (Holder.Start) { ++NumTakenStarts; }
}

void ATestGuardedActor::ServerTakeStartMap_Implementation(const TMap<int32, APlayerStart*>& StartsByNumber)
{
	++Runs;
	for (const TPair<int32, APlayerStart*>& Entry : StartsByNumber)
	{
		// Only the values are looked at. The keys are plain numbers.
		if (Entry.Value) { ++NumTakenStarts; }
	}
}

void ATestGuardedActor::ServerTakeText_Implementation(const FString& Text)
{
	++Runs;
	TakenTextLength = Text.Len();
}

void ATestGuardedActor::ClientSetCount_Implementation(int32 NewCount)
{
	++Runs;
	Count = NewCount;
}

void ATestGuardedActor::MulticastSetCount_Implementation(int32 NewCount)
{
	++Runs;
	Count = NewCount;
}

// Has the same effect as the remote setters, so a message that wrongly reached it would show in
// Runs and Count.
void ATestGuardedActor::LocalSetCount(int32 NewCount)
{
	++Runs;
	Count = NewCount;
}
