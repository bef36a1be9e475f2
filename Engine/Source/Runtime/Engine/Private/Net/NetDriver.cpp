/*
 * Creates the network drivers of server and client worlds and manages the connections between
 * them. A connection is a pair of UNetConnection objects, one per driver, that point at each other
 * through RemoteEnd. ConnectClient builds the pair, lets the game mode accept or refuse the player
 * and records the result in State; DisconnectClient logs the player out and closes both ends.
 * State also holds the incoming messages, the count of bytes sent and the table of object ids that
 * the getters read.
 */
#include "Engine/NetDriver.h"

#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "NetDriverState.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UnrealType.h"

#include <algorithm>

UNetDriver::UNetDriver()
{
	State = new FNetDriverState(*this);
}

UNetDriver::~UNetDriver()
{
	// State comes from a plain new in the constructor, so the driver owns it and must free it
	// itself.
	delete State;
}

UNetDriver* UNetDriver::CreateServerDriver(UWorld* ServerWorld)
{
	// A client world cannot act as server, so it gets no driver here.
	if (!ServerWorld || ServerWorld->GetNetMode() == NM_Client) { return nullptr; }
	UNetDriver* Driver = NewObject<UNetDriver>(ServerWorld, UNetDriver::StaticClass(), FName(TEXT("GameNetDriver")));
	Driver->World = ServerWorld;
	Driver->bIsServer = true;
	ServerWorld->SetNetDriver(Driver);
	return Driver;
}

UNetDriver* UNetDriver::CreateClientDriver(UWorld* ClientWorld)
{
	if (!ClientWorld) { return nullptr; }
	UNetDriver* Driver = NewObject<UNetDriver>(ClientWorld, UNetDriver::StaticClass(), FName(TEXT("GameNetDriver")));
	Driver->World = ClientWorld;
	Driver->bIsServer = false;
	ClientWorld->SetNetDriver(Driver);
	return Driver;
}

void UNetDriver::AddReferencedObjects(FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(Collector);
	// Runs after Super so that entries that have become null by then leave the list.
	ClientConnections.RemoveAll([](UNetConnection* Connection) { return Connection == nullptr; });
}

void UNetDriver::EnqueueMessage(FNetMessage&& Message)
{
	State->Incoming.push_back(std::move(Message));
}

bool UNetDriver::ConnectClient(UWorld* ClientWorld, FString& ErrorMessage, const FString& Options)
{
	AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
	if (!bIsServer || !ClientWorld || !GameMode)
	{
		ErrorMessage = FString(u"The server cannot take players.");
		return false;
	}
	// A client world that already has a driver keeps using it.
	UNetDriver* ClientDriver = ClientWorld->GetNetDriver() ? ClientWorld->GetNetDriver() : CreateClientDriver(ClientWorld);
	UNetConnection* ServerSide = NewObject<UNetConnection>(this, UNetConnection::StaticClass());
	UNetConnection* ClientSide = NewObject<UNetConnection>(ClientDriver, UNetConnection::StaticClass());
	ServerSide->Driver = this;
	ClientSide->Driver = ClientDriver;
	ServerSide->RemoteEnd = ClientSide;
	ClientSide->RemoteEnd = ServerSide;
	ClientDriver->ServerConnection = ClientSide;

	FScopedMachine Machine(World);
	GameMode->PreLogin(Options, ErrorMessage);
	APlayerController* Controller = nullptr;
	// A message left by PreLogin means refusal, and Login is not tried. Login can still refuse by
	// returning null.
	if (ErrorMessage.IsEmpty()) { Controller = GameMode->Login(ServerSide, ROLE_AutonomousProxy, FString(), Options, ErrorMessage); }
	if (!Controller)
	{
		// The server end has not entered Clients or ClientConnections yet, so a refusal leaves no
		// entry in either.
		ServerSide->bClosed = true;
		ClientSide->bClosed = true;
		ClientDriver->ServerConnection = nullptr;
		return false;
	}
	// Taken before push_back: with two entries present the new index is 2. DisconnectClient marks
	// entries closed without erasing them, so the indices of other clients stay right.
	ServerSide->ConnectionIndex = static_cast<int32>(State->Clients.size());
	State->Clients.push_back(FClientConnectionState{ServerSide, {}, false});
	ClientConnections.Add(ServerSide);
	Controller->SetReplicates(true);
	Controller->SetAutonomousProxy(true);
	// SetPlayer also stores the controller in ServerSide, where DisconnectClient looks for it. It
	// comes before PostLogin so that the game mode gets a controller with its connection attached.
	Controller->SetPlayer(ServerSide);
	GameMode->PostLogin(Controller);
	return true;
}

void UNetDriver::DisconnectClient(UWorld* ClientWorld)
{
	UNetConnection* ServerSide = nullptr;
	for (UNetConnection* Connection : ClientConnections)
	{
		// The client is known only by its world, which is reached through the far end of each
		// pair.
		if (Connection && Connection->RemoteEnd && Connection->RemoteEnd->Driver && Connection->RemoteEnd->Driver->World == ClientWorld)
		{
			ServerSide = Connection;
		}
	}
	if (!ServerSide) { return; }
	FScopedMachine Machine(World);
	if (APlayerController* Controller = ServerSide->PlayerController)
	{
		// Logout comes before Destroy so that the game mode is given a controller that has not
		// been destroyed yet.
		if (AGameModeBase* GameMode = World->GetAuthGameMode()) { GameMode->Logout(Controller); }
		Controller->Destroy();
	}
	ServerSide->bClosed = true;
	if (ServerSide->RemoteEnd)
	{
		ServerSide->RemoteEnd->bClosed = true;
		if (UNetDriver* ClientDriver = ServerSide->RemoteEnd->Driver) { ClientDriver->ServerConnection = nullptr; }
	}
	if (ServerSide->ConnectionIndex != INDEX_NONE)
	{
		FClientConnectionState& Client = State->Clients[static_cast<size_t>(ServerSide->ConnectionIndex)];
		Client.bClosed = true;
		Client.Channels.clear();
	}
	ClientConnections.Remove(ServerSide);
}

UNetConnection* UNetDriver::FindOwningConnection(const AActor* Actor) const
{
	return Actor ? Actor->GetNetConnection() : nullptr;
}

int32 UNetDriver::GetNumPendingMessages() const
{
	return static_cast<int32>(State->Incoming.size());
}

int64 UNetDriver::GetNumBytesSent() const
{
	return State->BytesSent;
}

uint32 UNetDriver::GetNetGUID(const UObject* Object) const
{
	return State->GUIDs.FindGUID(Object);
}

UObject* UNetDriver::FindObjectByNetGUID(uint32 NetGUID) const
{
	return State->GUIDs.FindObject(NetGUID);
}
