// Content's side of the players' lives: it notices a death on the server,
// lets the dead pawn be respawned after a short wait (the pawn's own poll
// then asks the game mode), and starts health regeneration by name once a
// hurt player has been left alone for a while.
#include "MatchContent.h"

#include "EnemyKinds.h"
#include "ScriptAccess.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

namespace
{
constexpr double RespawnWaitSeconds = 3.0;
constexpr double RegenerationCalmSeconds = 4.0;
constexpr float RegenerationBelowHealth = 50.f;
}

void FMatchContent::TickLives()
{
	const double Time = Now();
	for (FMatchPlayer& Player : Players)
	{
		APawn* Pawn = ServerPawnOf(Player);
		if (Pawn != Player.WatchedPawn.Get())
		{
			// A new pawn during play after a death is a respawn; any other new
			// pawn comes from a move by the match state.
			if (Player.bDead && Pawn && Phase == EMatchPhase::Play)
			{
				++Events.Respawns;
				const TWeakObjectPtr<AActor>* SpawnPoint = ScriptAccess::FindMember<TWeakObjectPtr<AActor>>(Pawn, u"PlayerSpawnPoint");
				const AActor* Start = SpawnPoint ? SpawnPoint->Get() : nullptr;
				Events.Add(Time, Player.Name + " respawned" + (Start ? " at " + Start->GetName().ToUtf8() : std::string()));
			}
			if (Pawn && Player.bDead) { Player.LifeStartTime = Time; }
			Player.bDead = false;
			Player.bRespawnAllowed = false;
			Player.WatchedPawn = Pawn;
		}
		if (!Pawn) { continue; }
		if (!Player.bDead && ScriptAccess::ReadMember<bool>(Pawn, u"bDeathTriggered", false))
		{
			Player.bDead = true;
			Player.DeathTime = Time;
			Player.AliveSeconds += Time - Player.LifeStartTime;
			++Events.Deaths;
			Events.Add(Time, Player.Name + " was killed by a " + GetEnemyKind(Player.LastHitByKind).Name);
			continue;
		}
		if (Player.bDead)
		{
			if (!Player.bRespawnAllowed && Time - Player.DeathTime >= RespawnWaitSeconds)
			{
				ScriptAccess::WriteMember<bool>(Pawn, u"respawnPlayer", true);
				Player.bRespawnAllowed = true;
			}
			continue;
		}
		const float Health = ScriptAccess::GetIfPresent<float>(Pawn, u"GetHealth", 0.f);
		const bool bRegenerating = ScriptAccess::ReadMember<bool>(Pawn, u"bCanRegenHealth", true);
		if (Health > 0.f && Health < RegenerationBelowHealth && !bRegenerating && Time - Player.LastDamageTime >= RegenerationCalmSeconds)
		{
			ScriptAccess::CallIfPresent(Pawn, u"ServerHealthRegen");
			++Events.RegenerationsStarted;
		}
	}
}
