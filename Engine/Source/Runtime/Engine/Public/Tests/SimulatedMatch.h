#pragma once

#include "CoreMinimal.h"
#include "EngineLoop.h"

#include <functional>

class AActor;
class APlayerController;
class UWorld;

// A networked match in one process, for tests: a dedicated or listen
// server and its clients over the loopback driver, stepped frame by frame.
// Makes the engine object when there is none yet. Tearing it down shuts
// every machine down (clients first).
//
//   FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2);
//   Match.Step();
//   APlayerController* OnServer = Match.GetServerController(0);
class FSimulatedMatch
{
public:
	enum EServerKind
	{
		Dedicated,
		Listen,
	};

	FSimulatedMatch(EServerKind Kind, int32 NumClients, FWorldLaunchSettings Settings = FWorldLaunchSettings());
	~FSimulatedMatch();
	FSimulatedMatch(const FSimulatedMatch&) = delete;
	FSimulatedMatch& operator=(const FSimulatedMatch&) = delete;

	UWorld* GetServer() const { return Server; }
	UWorld* GetClient(int32 Index) const { return Clients.IsValidIndex(Index) ? Clients[Index] : nullptr; }
	int32 NumClients() const { return Clients.Num(); }
	// Every machine: the server, then the clients.
	TArray<UWorld*> GetMachines() const;

	// Joins one more client (none when the server refuses it).
	UWorld* AddClient();
	// The client leaves and its world shuts down; later clients move up.
	void RemoveClient(int32 Index);

	// The server's controller of a client, and the client's own.
	APlayerController* GetServerController(int32 ClientIndex) const;
	APlayerController* GetClientController(int32 ClientIndex) const;
	// A client's copy of a replicated server actor, none when it has none.
	AActor* FindOnClient(int32 ClientIndex, const AActor* ServerActor) const;
	template <typename T>
	T* FindOnClient(int32 ClientIndex, const T* ServerActor) const
	{
		return static_cast<T*>(FindOnClient(ClientIndex, static_cast<const AActor*>(ServerActor)));
	}

	void Step(int32 Frames = 1) { Loop.RunFrames(Frames); }
	bool StepUntil(const std::function<bool()>& Condition, int32 MaxFrames = 600) { return Loop.RunUntil(Condition, MaxFrames); }
	FEngineLoop& GetLoop() { return Loop; }
	const FWorldLaunchSettings& GetSettings() const { return Settings; }

private:
	FEngineLoop Loop;
	FWorldLaunchSettings Settings;
	UWorld* Server = nullptr;
	TArray<UWorld*> Clients;
};
