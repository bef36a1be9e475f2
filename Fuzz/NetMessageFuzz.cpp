// Messages as a misbehaving peer may send them, handed to the receiving side
// of a dedicated server with two clients. The input is a list of messages,
// each led by five bytes:
//   route    % 3: to the server from client 0, to the server from client 1,
//            or to client 0 from the server
//   type     % 4: open a channel, update an actor, close a channel, remote call
//   target   which id the message names: one the receiving machine knows
//            (target % its number of ids), or 0xFF an id nobody knows
//   length   two bytes, little-endian: the message bytes that follow
// A client can change nothing of the server's actors (none appears, none
// goes, none changes its id), and the client that was sent nothing hostile
// keeps seeing exactly the server's players.
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "Net/NetDriverState.h"
#include "Tests/SimulatedMatch.h"
#include "UObject/GarbageCollection.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr uint8 UnknownTarget = 0xFF;
constexpr uint32 UnknownNetGUID = 0x7FFFFFF0;
constexpr int32 NumRoutes = 3;
constexpr int32 ToClient = 2;

[[noreturn]] void Fail(const char* What)
{
	std::fprintf(stderr, "%s\n", What);
	std::abort();
}

FWorldLaunchSettings MatchSettings()
{
	FWorldLaunchSettings Settings;
	Settings.LoadMap = [](UWorld& World) {
		FActorSpawnParameters SpawnInfo;
		SpawnInfo.Name = FName(u"StartA");
		World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.f, 0.f, 100.f), FRotator(0.f, 0.f, 0.f), SpawnInfo);
	};
	return Settings;
}

// Every actor of a world with the id its machine knows it by.
std::vector<std::pair<AActor*, uint32>> KnownIds(UWorld* World)
{
	std::vector<std::pair<AActor*, uint32>> Ids;
	for (AActor* Actor : World->GetActors())
	{
		if (const uint32 NetGUID = World->GetNetDriver()->GetNetGUID(Actor)) { Ids.emplace_back(Actor, NetGUID); }
	}
	return Ids;
}

uint32 PickTarget(uint8 Target, const std::vector<std::pair<AActor*, uint32>>& Ids)
{
	if (Target == UnknownTarget || Ids.empty()) { return UnknownNetGUID; }
	return Ids[Target % Ids.size()].second;
}

void Deliver(FSimulatedMatch& Match, int32 Route, ENetMessageType Type, uint8 Target, std::vector<uint8> Bytes)
{
	if (Route == ToClient)
	{
		UNetDriver* Driver = Match.GetClient(0)->GetNetDriver();
		Driver->EnqueueMessage(FNetMessage{Type, PickTarget(Target, KnownIds(Match.GetClient(0))), std::move(Bytes), Driver->GetServerConnection()});
		return;
	}
	UNetConnection* From = Cast<UNetConnection>(Match.GetServerController(Route)->Player);
	Match.GetServer()->GetNetDriver()->EnqueueMessage(FNetMessage{Type, PickTarget(Target, KnownIds(Match.GetServer())), std::move(Bytes), From});
}

void CheckServerUnchanged(FSimulatedMatch& Match, const std::vector<std::pair<AActor*, uint32>>& Before)
{
	const std::vector<std::pair<AActor*, uint32>> After = KnownIds(Match.GetServer());
	if (After != Before) { Fail("a client changed which actors the server has, or their ids"); }
}

void CheckBystanderSeesTheServersPlayers(FSimulatedMatch& Match)
{
	const int32 ServerPlayers = Match.GetServer()->GetGameState()->PlayerArray.Num();
	UWorld* Bystander = Match.GetClient(1);
	if (Bystander->GetActorsOfClass(APlayerState::StaticClass()).Num() != ServerPlayers ||
		Bystander->GetGameState()->PlayerArray.Num() != ServerPlayers)
	{
		Fail("a client sees a different number of players than the server has");
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	{
		FSimulatedMatch Match(FSimulatedMatch::Dedicated, 2, MatchSettings());
		Match.Step();
		const std::vector<std::pair<AActor*, uint32>> ServerIds = KnownIds(Match.GetServer());

		size_t Offset = 0;
		while (Offset + 5 <= Size)
		{
			const int32 Route = Data[Offset] % NumRoutes;
			const ENetMessageType Type = static_cast<ENetMessageType>(Data[Offset + 1] % 4);
			const uint8 Target = Data[Offset + 2];
			const size_t Length = std::min<size_t>(Data[Offset + 3] | (Data[Offset + 4] << 8), Size - Offset - 5);
			Offset += 5;
			Deliver(Match, Route, Type, Target, std::vector<uint8>(Data + Offset, Data + Offset + Length));
			Offset += Length;
			Match.Step();
		}
		Match.Step(2);
		CheckServerUnchanged(Match, ServerIds);
		CheckBystanderSeesTheServersPlayers(Match);
	}
	CollectGarbage();
	return 0;
}
