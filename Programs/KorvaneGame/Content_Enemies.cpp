// Content's enemies: each goes for one living player and hurts that
// player's pawn through the pawn's damage entry, at its kind's pace.
#include "MatchContent.h"

#include "EnemyKinds.h"
#include "ScriptAccess.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"

APawn* FMatchContent::ServerPawnOf(const FMatchPlayer& Player)
{
	APlayerController* Controller = Player.ServerController.Get();
	return Controller ? Controller->GetPawn() : nullptr;
}

void FMatchContent::TickEnemies()
{
	if (Phase != EMatchPhase::Play) { return; }
	const double Time = Now();
	for (FEnemy& Enemy : Enemies)
	{
		if (Time < Enemy.NextAttackTime) { continue; }
		const FEnemyKindTuning& Kind = GetEnemyKind(Enemy.Kind);
		Enemy.NextAttackTime = Time + Kind.AttackSeconds * (0.75 + 0.5 * FMath::FRand());
		const bool bTargetLives = Enemy.TargetPlayer >= 0 && Enemy.TargetPlayer < static_cast<int32>(Players.size()) && !Players[static_cast<size_t>(Enemy.TargetPlayer)].bDead;
		if (!bTargetLives) { Enemy.TargetPlayer = PickLivingPlayer(); }
		if (Enemy.TargetPlayer < 0) { continue; }
		FMatchPlayer& Target = Players[static_cast<size_t>(Enemy.TargetPlayer)];
		APawn* Pawn = ServerPawnOf(Target);
		if (!ScriptAccess::HasFunction(Pawn, u"ProcessDamage")) { continue; }
		// Enemies have no controller of their own: the damage has no instigator.
		FScriptCall(Pawn, FName(u"ProcessDamage"))
			.Set<float>(u"totalDamage", Kind.Damage)
			.Set<AController*>(u"attackInstigator", nullptr)
			.Set<bool>(u"isPointDamage", true)
			.Invoke();
		Target.LastDamageTime = Time;
		Target.LastHitByKind = Enemy.Kind;
	}
}
