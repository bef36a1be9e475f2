// Content's weapons: every living player carries an assault rifle and a
// rocket firing mode and fires at the enemies, at the records' fire rates
// and with their damage; the rocket's projectile deals area damage around
// its target. Shots, hits, kills and points go to the player's state.
#include "MatchContent.h"

#include "ContentClasses.h"
#include "EnemyKinds.h"
#include "ScriptAccess.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/SubclassOf.h"

#include <algorithm>

namespace
{
// The rifle's and the rocket's tuning, as content sets it on its weapon
// blueprints.
constexpr float RifleShotsPerMinute = 240.f;
// With 12 a hit a grunt of 30 health falls to the third hit (18, 6, -6) and a tank of 120 to the
// tenth.
constexpr float RifleDamage = 12.f;
constexpr float RocketsPerMinute = 6.f;
// One rocket kills a grunt or a drone outright, while a tank needs two and a mech of 300 health
// five.
constexpr float RocketDamage = 60.f;
constexpr float RocketRadius = 350.f;

// 240 shots a minute give 0.25 seconds and 6 give 10. A rate of zero or less gives a billion
// seconds, which in practice means no further shot, and avoids the division by zero.
float SecondsBetweenShots(float ShotsPerMinute)
{
	return ShotsPerMinute > 0.f ? 60.f / ShotsPerMinute : 1.0e9f;
}

// Writes the rocket's tuning on the projectile class's default object, so it is shared by all
// players and not held per weapon. A damage that already equals RocketDamage is taken as the sign
// that the set-up is done, which makes the call for each further player cheap.
void SetUpRocketDefaults()
{
	UClass* Rocket = FContentClasses::Get().Projectile;
	UObject* Defaults = Rocket ? Rocket->GetDefaultObject() : nullptr;
	if (!Defaults || ScriptAccess::GetIfPresent<float>(Defaults, u"GetDamageAmount", 0.f) == RocketDamage) { return; }
	ScriptAccess::SetIfPresent<float>(Defaults, u"SetDamageAmount", u"newDamage", RocketDamage);
	ScriptAccess::SetIfPresent<bool>(Defaults, u"SetWhetherProjectileDealsAOEDamage", u"doesAOEDamage", true);
	ScriptAccess::SetIfPresent<float>(Defaults, u"SetDamageAOERadius", u"newRadius", RocketRadius);
}

// Answers null without a class or a controller, so GiveWeapons must test the result before it
// tunes the actor.
AActor* SpawnOwnedBy(UClass* Class, APlayerController* Owner)
{
	if (!Class || !Owner) { return nullptr; }
	FActorSpawnParameters Parameters;
	Parameters.Owner = Owner;
	return Owner->GetWorld()->SpawnActor(Class, static_cast<const FTransform*>(nullptr), Parameters);
}

// Reads the projectile class back from the firing mode, so a projectile type changed there takes
// effect with the next rocket. Null when the mode cannot name one.
UObject* ProjectileDefaultsOf(AActor* FiringMode)
{
	if (!ScriptAccess::HasFunction(FiringMode, u"GetProjectileType")) { return nullptr; }
	const TSubclassOf<AActor> Projectile = FScriptCall(FiringMode, FName(u"GetProjectileType")).Invoke().Result<TSubclassOf<AActor>>();
	return Projectile.Get() ? Projectile.Get()->GetDefaultObject() : nullptr;
}

float Distance(const FEnemy& A, const FEnemy& B)
{
	return FMath::Sqrt((A.X - B.X) * (A.X - B.X) + (A.Y - B.Y) * (A.Y - B.Y));
}
}

// Spawns and tunes both weapons, each only if its actor could be made. bArmed is set in either
// case, so TickWeapons does not try again on the next frame. The rifle is ready at once, the first
// rocket only after 60 / 6 = 10 seconds.
void FMatchContent::GiveWeapons(FMatchPlayer& Player)
{
	APlayerController* Controller = Player.ServerController.Get();
	const FContentClasses& Classes = FContentClasses::Get();
	SetUpRocketDefaults();
	if (AActor* Rifle = SpawnOwnedBy(Classes.Weapon, Controller))
	{
		ScriptAccess::SetIfPresent<FString>(Rifle, u"SetGunName", u"newName", FString(u"Assault Rifle"));
		ScriptAccess::SetIfPresent<float>(Rifle, u"SetFireRate", u"newFireRate", RifleShotsPerMinute);
		ScriptAccess::SetIfPresent<float>(Rifle, u"SetNewDamageValue", u"newDamageNum", RifleDamage);
		ScriptAccess::SetIfPresent<bool>(Rifle, u"SetIfFullyAutomatic", u"isAuto", true);
		Player.Weapon = Rifle;
	}
	if (AActor* Mode = SpawnOwnedBy(Classes.FiringMode, Controller))
	{
		ScriptAccess::SetIfPresent<float>(Mode, u"SetFirRate", u"newFireRate", RocketsPerMinute);
		ScriptAccess::SetIfPresent<TSubclassOf<AActor>>(Mode, u"SetProjectileType", u"newProjectile", TSubclassOf<AActor>(Classes.Projectile));
		Player.FiringMode = Mode;
	}
	Player.bArmed = true;
	Player.NextShotTime = Now();
	Player.NextRocketTime = Now() + SecondsBetweenShots(RocketsPerMinute);
}

// Prefers the first enemy that hunts this player, else takes a random one. Player numbers start at
// 1 but TargetPlayer counts from 0, so player 2 looks for 1. The answer is an index into Enemies,
// or -1 when there are none, and holds only until an enemy is removed.
int32 FMatchContent::PickTargetFor(const FMatchPlayer& Player) const
{
	if (Enemies.empty()) { return -1; }
	const int32 Own = Player.Number - 1;
	for (size_t Index = 0; Index < Enemies.size(); ++Index)
	{
		if (Enemies[Index].TargetPlayer == Own) { return static_cast<int32>(Index); }
	}
	return FMath::RandHelper(static_cast<int32>(Enemies.size()));
}

void FMatchContent::FireRifle(FMatchPlayer& Player)
{
	AActor* Rifle = Player.Weapon.Get();
	// The next shot is set before a target is sought, so a player with nothing to shoot at still
	// waits a full interval. It counts from now and not from the time that was due, so a late
	// frame's shots are not made up.
	Player.NextShotTime = Now() + SecondsBetweenShots(ScriptAccess::GetIfPresent<float>(Rifle, u"GetFireRate", RifleShotsPerMinute));
	const int32 Target = PickTargetFor(Player);
	if (Target < 0) { return; }
	APlayerState* State = Player.ServerController->PlayerState;
	ScriptAccess::CallIfPresent(State, u"AddBulletsFired");
	// Aim is the chance to hit: at 0.7 about seven shots in ten pass this test. A miss has already
	// been counted as fired.
	if (FMath::FRand() >= Player.Aim) { return; }
	ScriptAccess::CallIfPresent(State, u"AddSuccessfulShots");
	Enemies[static_cast<size_t>(Target)].Health -= ScriptAccess::GetIfPresent<float>(Rifle, u"GetDamage", RifleDamage);
	RemoveDeadEnemies(Player);
}

void FMatchContent::FireRocket(FMatchPlayer& Player)
{
	AActor* Mode = Player.FiringMode.Get();
	Player.NextRocketTime = Now() + SecondsBetweenShots(ScriptAccess::GetIfPresent<float>(Mode, u"GetFireRate", RocketsPerMinute));
	const int32 Target = PickTargetFor(Player);
	if (Target < 0) { return; }
	UObject* Rocket = ProjectileDefaultsOf(Mode);
	const float Damage = ScriptAccess::GetIfPresent<float>(Rocket, u"GetDamageAmount", RocketDamage);
	const bool bArea = ScriptAccess::GetIfPresent<bool>(Rocket, u"GetWhetherProjectileDealsAOE", true);
	const float Radius = ScriptAccess::GetIfPresent<float>(Rocket, u"GetDamageAOERadius", RocketRadius);
	APlayerState* State = Player.ServerController->PlayerState;
	ScriptAccess::CallIfPresent(State, u"AddBulletsFired");
	if (FMath::FRand() >= Player.Aim) { return; }
	ScriptAccess::CallIfPresent(State, u"AddSuccessfulShots");
	// The copy keeps the point of impact fixed for the distance test. The loop only lowers health
	// and leaves removal to the call after it, so Target and Index stay valid throughout.
	const FEnemy Impact = Enemies[static_cast<size_t>(Target)];
	for (size_t Index = 0; Index < Enemies.size(); ++Index)
	{
		// The target is struck even when the projectile deals no area damage. Others within the
		// radius, its edge included, take the full damage with no falloff.
		const bool bStruck = static_cast<int32>(Index) == Target || (bArea && Distance(Enemies[Index], Impact) <= Radius);
		if (bStruck) { Enemies[Index].Health -= Damage; }
	}
	RemoveDeadEnemies(Player);
}

// Every enemy at 0 health or below is the shooter's kill, worth its kind's points.
void FMatchContent::RemoveDeadEnemies(FMatchPlayer& Shooter)
{
	APlayerState* State = Shooter.ServerController->PlayerState;
	std::vector<int32> WavesHit;
	// Walks from the back because a dead enemy's slot is filled with the last one, which has then
	// already been looked at. With A, B, C, D and B dead, D moves to B's slot and the walk goes on
	// with A; a forward walk would skip D.
	for (size_t Index = Enemies.size(); Index-- > 0;)
	{
		if (Enemies[Index].Health > 0.f) { continue; }
		WavesHit.push_back(Enemies[Index].Wave);
		const FEnemyKindTuning& Kind = GetEnemyKind(Enemies[Index].Kind);
		ScriptAccess::SetIfPresent<int32>(State, u"ScoreAIKill", u"Points", Kind.Points);
		++Events.Kills;
		if (Enemies[Index].Kind >= Tank) { Events.Add(Now(), Shooter.Name + " destroyed a " + Kind.Name + " (+" + std::to_string(Kind.Points) + ")"); }
		Enemies[Index] = Enemies.back();
		Enemies.pop_back();
	}
	// One rocket can kill several enemies of a wave, and std::unique only drops equal neighbours,
	// so the numbers are sorted first: 3, 2, 3 becomes 2, 3. Each wave is thus credited once, and
	// only after the dead have left Enemies, where IsWaveCleared would still find them.
	std::sort(WavesHit.begin(), WavesHit.end());
	WavesHit.erase(std::unique(WavesHit.begin(), WavesHit.end()), WavesHit.end());
	for (const int32 Wave : WavesHit)
	{
		if (IsWaveCleared(Wave)) { CreditClearedWave(Wave); }
	}
}

void FMatchContent::TickWeapons()
{
	if (Phase != EMatchPhase::Play) { return; }
	const double Time = Now();
	for (FMatchPlayer& Player : Players)
	{
		// The firing methods use ServerController without a check of their own, so this test must
		// come before them.
		if (Player.bDead || !Player.ServerController.IsValid() || !ServerPawnOf(Player)) { continue; }
		if (!Player.bArmed) { GiveWeapons(Player); }
		if (Time >= Player.NextShotTime) { FireRifle(Player); }
		// The rifle goes first. If it kills the last enemy, a rocket due in the same frame finds
		// no target but still starts a new interval.
		if (Time >= Player.NextRocketTime) { FireRocket(Player); }
	}
}
