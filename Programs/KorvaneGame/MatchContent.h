#pragma once

#include "CoreMinimal.h"
#include "MatchEvents.h"
#include "UObject/WeakObjectPtr.h"

#include <string>
#include <vector>

class AActor;
class APawn;
class APlayerController;
class UClass;
class UWorld;
struct FMatchPlans;

// The phases content walks the match through, by its own clock.
enum class EMatchPhase
{
	Lobby,
	Play,
	Scoring,
	Thanks,
	Over,
};

// One human player as content tracks them on the server.
struct FMatchPlayer
{
	int32 Number = 0;
	std::string Name;
	TWeakObjectPtr<APlayerController> ServerController;
	// The pawn content last saw, to notice deaths and respawns.
	TWeakObjectPtr<APawn> WatchedPawn;
	TWeakObjectPtr<AActor> Weapon;
	TWeakObjectPtr<AActor> FiringMode;
	// How well this player aims: the chance that a shot hits.
	float Aim = 0.5f;
	double NextShotTime = 0.0;
	double NextRocketTime = 0.0;
	bool bDead = false;
	double DeathTime = 0.0;
	double LastDamageTime = -1.0e9;
	int32 LastHitByKind = 0;
	bool bRespawnAllowed = false;
	bool bArmed = false;
	// Seconds alive, summed over lives, for the metrics record.
	double AliveSeconds = 0.0;
	double LifeStartTime = 0.0;
};

// One enemy of a mini wave, simulated by content on the server.
struct FEnemy
{
	int32 Kind = 0;
	float Health = 0.f;
	int32 TargetPlayer = 0;
	double NextAttackTime = 0.0;
	float X = 0.f;
	float Y = 0.f;
	// The number of the wave that sent it.
	int32 Wave = 0;
};

// Everything content keeps during one match, on the server. The script
// classes reach the match being played through Get(); one match at a time.
class FMatchContent
{
public:
	struct FSettings
	{
		int32 NumPlayers = 1;
		// 0: the game mode's own limit.
		double TimeLimitSeconds = 0.0;
		std::string MapName;
		std::string LeaderboardFile;
		bool bWriteRecords = true;
	};

	FMatchContent(const FSettings& InSettings, FMatchPlans& InPlans, FMatchEvents& InEvents);
	~FMatchContent();
	FMatchContent(const FMatchContent&) = delete;
	FMatchContent& operator=(const FMatchContent&) = delete;

	static FMatchContent* Get();

	// Content's events, from the script classes.
	void OnPostLogin(APlayerController* NewPlayer);
	void OnServerTick(AActor* GameMode, float DeltaSeconds);
	void OnStartTaken(AActor* Start);

	double Now() const;
	bool IsOver() const { return Phase == EMatchPhase::Over; }
	EMatchPhase GetPhase() const { return Phase; }

	const FSettings Settings;
	FMatchPlans& Plans;
	FMatchEvents& Events;
	UWorld* Server = nullptr;
	TWeakObjectPtr<AActor> GameMode;
	std::vector<FMatchPlayer> Players;
	std::vector<FEnemy> Enemies;
	EMatchPhase Phase = EMatchPhase::Lobby;
	double PhaseStartTime = 0.0;
	double TimeLimitSeconds = 0.0;
	int32 LastSeenState = -1;
	// The wave being sent (0 before the first), and how far into it.
	int32 WaveNumber = 0;
	int32 NextMiniWave = 0;
	double NextMiniWaveTime = 0.0;
	int32 WavesCleared = 0;
	std::vector<std::string> RecordFiles;
	// The team with the most points when the scoring began; -1 for a draw.
	int32 WinningTeam = -1;

private:
	// Content per concern, each in its own source.
	void TickStates();
	void EnterPhase(EMatchPhase NewPhase);
	void RequestGameState(uint8 State);
	// Notes the game mode's match state when it changed since last seen.
	void NoteGameModeState();
	void StartWaves();
	void StartWave(int32 Number, double Delay);
	void TickWaves();
	void SpawnMiniWave(int32 WaveIndex, int32 MiniWaveIndex);
	void TickEnemies();
	void TickWeapons();
	void GiveWeapons(FMatchPlayer& Player);
	void FireRifle(FMatchPlayer& Player);
	void FireRocket(FMatchPlayer& Player);
	void RemoveDeadEnemies(FMatchPlayer& Shooter);
	// Wave Number has been sent whole and none of its enemies is left.
	bool IsWaveCleared(int32 Number) const;
	void CreditClearedWave(int32 Number);
	void TickLives();
	void WriteRecords();
	void WriteMetrics(int32 WinningTeam);
	void WriteLeaderboard();

	FMatchPlayer* FindPlayer(const APlayerController* Controller);
	static APawn* ServerPawnOf(const FMatchPlayer& Player);
	int32 PickTargetFor(const FMatchPlayer& Player) const;
	int32 PickLivingPlayer() const;
};
