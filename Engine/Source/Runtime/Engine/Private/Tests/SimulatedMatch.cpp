/*
 * Runs a server and its clients as separate worlds in one process, for driving a match from code.
 * The server is launched first because each client connects to it, and teardown goes the other way
 * round. The lookup methods translate between machines: a client index leads to a world, and from
 * there to the matching connection, controller or actor.
 */
#include "EngineLoop.h"
#include "Tests/SimulatedMatch.h"

#include "Engine/Engine.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

FSimulatedMatch::FSimulatedMatch(EServerKind Kind, int32 NumClients, FWorldLaunchSettings InSettings) : Settings(std::move(InSettings))
{
	FEngineLoop::PreInit();
	Server = Loop.LaunchServer(Settings, Kind == Listen);
	for (int32 Index = 0; Index < NumClients; ++Index) { AddClient(); }
}

FSimulatedMatch::~FSimulatedMatch()
{
	// Ends because RemoveClient always shortens the list by one.
	while (!Clients.IsEmpty()) { RemoveClient(Clients.Num() - 1); }
	Loop.ShutdownWorld(Server);
}

TArray<UWorld*> FSimulatedMatch::GetMachines() const
{
	TArray<UWorld*> Machines;
	Machines.Add(Server);
	for (UWorld* Client : Clients) { Machines.Add(Client); }
	return Machines;
}

UWorld* FSimulatedMatch::AddClient()
{
	UWorld* Client = Loop.ConnectClient(Server, Settings);
	// A failed connection adds no entry, so there may be fewer clients than the constructor was
	// asked for.
	if (Client) { Clients.Add(Client); }
	return Client;
}

void FSimulatedMatch::RemoveClient(int32 Index)
{
	if (!Clients.IsValidIndex(Index)) { return; }
	UWorld* Client = Clients[Index];
	// Later clients move down: after removing index 0 of three, the former 1 and 2 become 0 and 1.
	Clients.RemoveAt(Index);
	Loop.DisconnectClient(Client);
}

APlayerController* FSimulatedMatch::GetServerController(int32 ClientIndex) const
{
	UWorld* Client = GetClient(ClientIndex);
	UNetDriver* ServerDriver = Server ? Server->GetNetDriver() : nullptr;
	if (!Client || !ServerDriver) { return nullptr; }
	for (UNetConnection* Connection : ServerDriver->GetClientConnections())
	{
		// Connections are matched by the world at their far end, so their order need not follow
		// that of Clients.
		if (Connection && Connection->RemoteEnd && Connection->RemoteEnd->Driver && Connection->RemoteEnd->Driver->GetWorld() == Client)
		{
			return Connection->PlayerController;
		}
	}
	return nullptr;
}

APlayerController* FSimulatedMatch::GetClientController(int32 ClientIndex) const
{
	UWorld* Client = GetClient(ClientIndex);
	return Client ? Client->GetFirstPlayerController() : nullptr;
}

AActor* FSimulatedMatch::FindOnClient(int32 ClientIndex, const AActor* ServerActor) const
{
	UWorld* Client = GetClient(ClientIndex);
	UNetDriver* ServerDriver = Server ? Server->GetNetDriver() : nullptr;
	UNetDriver* ClientDriver = Client ? Client->GetNetDriver() : nullptr;
	if (!ServerDriver || !ClientDriver || !ServerActor) { return nullptr; }
	// An actor that has no network id yet gives 0, and the result is null.
	const uint32 NetGUID = ServerDriver->GetNetGUID(ServerActor);
	return NetGUID ? Cast<AActor>(ClientDriver->FindObjectByNetGUID(NetGUID)) : nullptr;
}
