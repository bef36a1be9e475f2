#include "Engine/NetDriver.h"

#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "UObject/GarbageCollection.h"

class FNetDriverState
{
};

UNetDriver::UNetDriver() = default;

UNetDriver::~UNetDriver()
{
	delete State;
}

UNetDriver* UNetDriver::CreateServerDriver(UWorld* ServerWorld)
{
	return nullptr;
}

UNetDriver* UNetDriver::CreateClientDriver(UWorld* ClientWorld)
{
	return nullptr;
}

void UNetDriver::AddReferencedObjects(FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(Collector);
}

bool UNetDriver::ConnectClient(UWorld* ClientWorld, FString& ErrorMessage, const FString& Options)
{
	return false;
}

void UNetDriver::DisconnectClient(UWorld* ClientWorld)
{
}

void UNetDriver::TickFlush(float DeltaSeconds)
{
}

void UNetDriver::TickDispatch(float DeltaSeconds)
{
}

void UNetDriver::ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parms)
{
}

UNetConnection* UNetDriver::FindOwningConnection(const AActor* Actor) const
{
	return nullptr;
}

int32 UNetDriver::GetNumPendingMessages() const
{
	return 0;
}

int64 UNetDriver::GetNumBytesSent() const
{
	return 0;
}
