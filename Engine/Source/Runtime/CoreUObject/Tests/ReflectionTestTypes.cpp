/*
 * Gives the test types bodies simple enough that a test can work out each result by hand, and that
 * leave a visible trace in Count, Bumped or ConstructorRuns.
 */
#include "ReflectionTestTypes.h"

UTestThing::UTestThing()
{
	++ConstructorRuns;
}

void UTestThing::AddCount(int32 Amount)
{
	Count += Amount;
}

int32 UTestThing::GetCount() const
{
	return Count;
}

int32 UTestThing::ChooseNumber_Implementation(const FString& Why, UObject* Context)
{
	return Why.Len();
}

bool UTestThing::ServerSetCount_Validate(int32 NewCount)
{
	// Ignores the value, so a test decides acceptance through the flag alone.
	return !bRejectServerCalls;
}

void UTestThing::ServerSetCount_Implementation(int32 NewCount)
{
	Count = NewCount;
}

void UTestThing::MulticastBump_Implementation(float By)
{
	Bumped += By;
}

int32 UTestThing::Twice(int32 Value)
{
	return Value * 2;
}

bool UTestThing::SplitName(const FString& Full, FString& OutFirst)
{
	TArray<FString> Parts;
	Full.ParseIntoArray(Parts, u" ");
	// OutFirst is left untouched when there is nothing to split.
	if (Parts.IsEmpty()) { return false; }
	OutFirst = Parts[0];
	return true;
}

void UTestThing::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Only members named here are replicated; NotSent is left out on purpose for the tests.
	DOREPLIFETIME(UTestThing, Count);
}

int32 UTestSubThing::ChooseNumber_Implementation(const FString& Why, UObject* Context)
{
	return 100 + Super::ChooseNumber_Implementation(Why, Context);
}
