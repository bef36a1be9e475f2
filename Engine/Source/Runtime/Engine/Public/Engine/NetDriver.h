#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NetDriver.generated.h"

class AActor;
class UNetConnection;
class UWorld;
class FNetDriverState;
struct FNetMessage;

// A world's side of the loopback network. A server driver replicates its
// world's actors to every client connection after each server frame and
// routes remote calls; a client driver applies what the server sends.
// Everything travels as bytes through the reflection (object references as
// network ids, map actors by their stable names) and is delivered, in the
// order sent, in the frame's network step.
UCLASS(transient)
class UNetDriver : public UObject
{
	GENERATED_BODY()

public:
	UNetDriver();
	~UNetDriver() override;

	// A driver for World, which keeps it.
	static UNetDriver* CreateServerDriver(UWorld* ServerWorld);
	static UNetDriver* CreateClientDriver(UWorld* ClientWorld);

	bool IsServer() const { return bIsServer; }
	UWorld* GetWorld() const override { return World; }
	void AddReferencedObjects(FReferenceCollector& Collector) override;

	// Joins ClientWorld to this server: the client gets its own driver, the
	// server logs the player in (login, post-login). False with ErrorMessage
	// when the game mode refuses the player.
	bool ConnectClient(UWorld* ClientWorld, FString& ErrorMessage, const FString& Options = FString());
	// The client leaves: its controller (with its player state and pawn)
	// is destroyed on the server and the link is closed.
	void DisconnectClient(UWorld* ClientWorld);

	// Server: sends every change of the frame to every client.
	void TickFlush(float DeltaSeconds);
	// Delivers what arrived since the last call, oldest first.
	void TickDispatch(float DeltaSeconds);

	// Remote-call routing (called by the actor's CallRemoteFunction).
	void ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parms);

	const TArray<UNetConnection*>& GetClientConnections() const { return ClientConnections; }
	UNetConnection* GetServerConnection() const { return ServerConnection; }
	// The connection that owns Actor (through its owning player controller).
	UNetConnection* FindOwningConnection(const AActor* Actor) const;

	// The network id this machine knows Object by (0: none), and back.
	uint32 GetNetGUID(const UObject* Object) const;
	UObject* FindObjectByNetGUID(uint32 NetGUID) const;

	// Messages waiting for delivery into this driver's world (for tests and
	// the benchmark).
	int32 GetNumPendingMessages() const;
	// Bytes sent by this driver so far.
	int64 GetNumBytesSent() const;
	// Queues a message for this driver's next dispatch (from the loopback).
	void EnqueueMessage(FNetMessage&& Message);

private:
	friend class FNetDriverState;

	UPROPERTY(Transient)
	UWorld* World = nullptr;

	UPROPERTY(Transient)
	TArray<UNetConnection*> ClientConnections;

	UPROPERTY(Transient)
	UNetConnection* ServerConnection = nullptr;

	bool bIsServer = false;
	FNetDriverState* State = nullptr;
};
