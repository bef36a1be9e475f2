/*
 * Checks the pawn's damage, death, regeneration and respawn on a simulated dedicated server with
 * two clients. Hits and health changes go through the pawn's functions by name, and the match is
 * then stepped so that the server's effects reach the clients before the copies are compared. The
 * fixture starts the match, finds the copies and can bring the match into play, which a respawn
 * needs. Fixtures built on it run tables of hits, regeneration starts and refused respawns. The
 * last test builds a bare world of its own, where a pawn dies without a game mode.
 */
#include "MatchStatesTestFixture.h"
#include "OnScreenLinesInThisBuild.h"

#include "Components/CapsuleComponent.h"
#include "TimerManager.h"
#include "UObject/GeneratedCodeHelpers.h"

using namespace GameModeTestSupport;
using namespace MatchStatesTestSupport;

namespace
{
const FString NoGameMode(u"Could not get Game Mode. Respawn failed...");

// Parameters are matched by their script names, so renaming one in ProcessDamage shows up when the
// tests run, not when they compile.
void DamageByName(ATarnelCharacter* Pawn, float Amount, AController* Instigator, bool bPointDamage)
{
	FScriptCall(Pawn, FName(u"ProcessDamage"))
		.Set<float>(u"totalDamage", Amount)
		.Set<AController*>(u"attackInstigator", Instigator)
		.Set<bool>(u"isPointDamage", bPointDamage)
		.Invoke();
}

float HealthOf(ATarnelCharacter* Pawn)
{
	return FScriptCall(Pawn, FName(u"GetHealth")).Invoke().Result<float>();
}

// Writes health without a death check, which comes only with damage, so a test can put a living
// pawn at zero or below.
void SetHealthByName(ATarnelCharacter* Pawn, float Value)
{
	FScriptCall(Pawn, FName(u"SetHealth")).Set<float>(u"val", Value).Invoke();
}

// Death makes the capsule ignore the pawn channel, so this response tells on each machine whether
// the death step has run.
bool IgnoresPawns(const ATarnelCharacter* Pawn)
{
	return Pawn->GetCapsuleComponent()->GetCollisionResponseToChannel(ECC_Pawn) == ECR_Ignore;
}

void BlockPawnsAgain(ATarnelCharacter* Pawn)
{
	Pawn->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
}
}

// A dedicated server and two clients, each player with a pawn of the game
// at a loading start.
class TarnelCharacterDamageTest : public MatchStatesTest
{
protected:
	void SetUp() override
	{
		MatchStatesTest::SetUp();
		ClearRecordedValidationFailures();
		StartMatch(FSimulatedMatch::Dedicated, 2);
		ASSERT_NE(Pawn(0), nullptr);
		ASSERT_NE(Pawn(1), nullptr);
	}

	// Player Index's pawn on the server.
	ATarnelCharacter* Pawn(int32 Index) const { return Cast<ATarnelCharacter>(Players()[Index]->GetPawn()); }

	// Player Index's pawn on the server, then its copy on each client.
	std::vector<ATarnelCharacter*> Everywhere(int32 Index) const
	{
		// Index 0 is the server and client N sits at N + 1; the tests index the result by this
		// order.
		std::vector<ATarnelCharacter*> Copies{Pawn(Index)};
		for (int32 Client = 0; Client < Match->NumClients(); ++Client) { Copies.push_back(Match->FindOnClient(Client, Pawn(Index))); }
		return Copies;
	}

	int32 DeathsOf(int32 Index) const { return StateOf(Players()[Index])->GetDeaths(); }

	// Team 0 and team 1 at their team starts, the match in play.
	void PlayTheMatch()
	{
		AssignTeams(TwoPlayer, {0, 0});
		// Content sets Team1, and two steps later the game mode must have moved on to InPlay;
		// outside that state a respawn is refused.
		SetStateByContent(ECurrentState::Team1);
		Match->Step(2);
		ASSERT_EQ(GameMode->GetGameCurrentState(), ECurrentState::InPlay);
	}
};

// A hit of 100 on 100 health leaves exactly 0, which already counts as death. On the server
// bDeathTriggered lets the death step run once; the clients' copies do not set it, so they repeat
// the step on a later hit.
TEST_F(TarnelCharacterDamageTest, DamageEqualToHealthKillsOnceOnTheServerAndOnEveryHitOnAClient)
{
	ATarnelCharacter* Victim = Pawn(0);
	ASSERT_EQ(HealthOf(Victim), 100.f);
	DamageByName(Victim, 100.f, Players()[1], true);
	Match->Step(2);

	for (ATarnelCharacter* Copy : Everywhere(0))
	{
		EXPECT_EQ(HealthOf(Copy), 0.f);
		EXPECT_TRUE(IgnoresPawns(Copy));
		EXPECT_EQ(Copy->GetCapsuleComponent()->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block) << "only pawns pass through";
	}
	EXPECT_TRUE(Victim->bDeathTriggered);
	EXPECT_FALSE(Everywhere(0)[1]->bDeathTriggered) << "clients never set it";
	EXPECT_EQ(DeathsOf(0), 1);
	EXPECT_EQ(DeathsOf(1), 0);
	const FTimerHandle Poll = Victim->RespawnTimerHandle;
	EXPECT_TRUE(Victim->GetWorldTimerManager().IsTimerActive(Poll));
	EXPECT_EQ(Victim->GetController(), Players()[0]) << "the dead pawn keeps its controller";

	for (ATarnelCharacter* Copy : Everywhere(0)) { BlockPawnsAgain(Copy); }
	DamageByName(Victim, 10.f, Players()[1], true);
	Match->Step(2);

	EXPECT_EQ(DeathsOf(0), 1);
	EXPECT_EQ(Victim->RespawnTimerHandle, Poll);
	EXPECT_FALSE(IgnoresPawns(Victim)) << "the server's death step ran once";
	for (int32 Client = 1; Client <= 2; ++Client) { EXPECT_TRUE(IgnoresPawns(Everywhere(0)[Client])) << "client " << Client; }
}

// Each row: health before, the hit, whose controller it comes from, and
// the health afterwards on every machine; whether the hit reached the pawn
// shows in bCanRegenHealth, which every damage step clears.
struct FDamageCase
{
	const char* Label;
	float HealthBefore;
	float Amount;
	bool bFromOwnController;
	// Matters when the hit comes from the victim's own controller: point damage is then ignored,
	// area damage is not.
	bool bPointDamage;
	float HealthAfter;
	bool bApplied;
};

class TarnelCharacterDamageCaseTest : public TarnelCharacterDamageTest, public ::testing::WithParamInterface<FDamageCase>
{
};

TEST_P(TarnelCharacterDamageCaseTest, AppliesTheHitOnEveryMachine)
{
	const FDamageCase& Case = GetParam();
	SetHealthByName(Pawn(0), Case.HealthBefore);
	Match->Step(2);
	// The flag is not replicated, so it is set by hand on each copy; a copy that ignores the hit
	// keeps it true.
	for (ATarnelCharacter* Copy : Everywhere(0)) { Copy->bCanRegenHealth = true; }

	DamageByName(Pawn(0), Case.Amount, Players()[Case.bFromOwnController ? 0 : 1], Case.bPointDamage);
	Match->Step(2);

	for (ATarnelCharacter* Copy : Everywhere(0))
	{
		EXPECT_EQ(HealthOf(Copy), Case.HealthAfter);
		EXPECT_EQ(Copy->bCanRegenHealth, !Case.bApplied);
	}
	EXPECT_EQ(DeathsOf(0), 0);
}

// Health after is health before minus the amount: 100 - 30 = 70, and 100 - (-20) = 120, with no
// clamp at the maximum. At -1 the hit is dropped, so even 500 leaves -1.
INSTANTIATE_TEST_SUITE_P(Hits, TarnelCharacterDamageCaseTest,
	::testing::Values(FDamageCase{"Hurts", 100.f, 30.f, false, true, 70.f, true},
		FDamageCase{"ImmuneAtExactlyMinusOne", -1.f, 500.f, false, true, -1.f, false},
		FDamageCase{"NegativeHealsPastMaxHealth", 100.f, -20.f, false, false, 120.f, true},
		FDamageCase{"OwnPointDamageIgnored", 100.f, 30.f, true, true, 100.f, false},
		FDamageCase{"OwnAreaDamageHurts", 100.f, 30.f, true, false, 70.f, true}),
	[](const ::testing::TestParamInfo<FDamageCase>& Info) { return std::string(Info.param.Label); });

// Victim[1] is client 0's copy. Damage called there stays on that machine: 100 - 30 = 70, while
// the server and client 1 keep 100, and three steps bring no correction.
TEST_F(TarnelCharacterDamageTest, DamageReportedOnAClientHurtsOnlyThatClientsCopy)
{
	const std::vector<ATarnelCharacter*> Victim = Everywhere(0);
	DamageByName(Victim[1], 30.f, Match->GetClientController(1), true);
	Match->Step(3);
	EXPECT_EQ(HealthOf(Victim[0]), 100.f);
	EXPECT_EQ(HealthOf(Victim[1]), 70.f);
	EXPECT_EQ(HealthOf(Victim[2]), 100.f);
}

TEST_F(TarnelCharacterDamageTest, APawnWithoutAControllerIgnoresDamage)
{
	// Gathered before UnPossess, because Pawn(0) goes through the controller and would find
	// nothing afterwards.
	const std::vector<ATarnelCharacter*> Victim = Everywhere(0);
	Players()[0]->UnPossess();
	DamageByName(Victim[0], 100.f, Players()[1], true);
	Match->Step(2);
	for (ATarnelCharacter* Copy : Victim) { EXPECT_EQ(HealthOf(Copy), 100.f); }
	EXPECT_FALSE(Victim[0]->bDeathTriggered);
}

// The setter does not look for death; the damage step does. A hit of 0 on 0 health still leaves 0
// and so triggers it, at once on the server, without a step of the match.
TEST_F(TarnelCharacterDamageTest, HealthSetToZeroKillsNobodyUntilTheNextDamage)
{
	SetHealthByName(Pawn(0), 0.f);
	Match->Step(2);
	EXPECT_FALSE(Pawn(0)->bDeathTriggered);
	EXPECT_EQ(DeathsOf(0), 0);

	DamageByName(Pawn(0), 0.f, Players()[1], true);
	EXPECT_TRUE(Pawn(0)->bDeathTriggered);
	EXPECT_EQ(DeathsOf(0), 1);
}

// Each row: health before the first step, then after the loop has run out
// on every machine (it ends at 50 or above).
struct FRegenCase
{
	const char* Label;
	float HealthBefore;
	float HealthAfter;
};

class TarnelCharacterRegenTest : public TarnelCharacterDamageTest, public ::testing::WithParamInterface<FRegenCase>
{
};

TEST_P(TarnelCharacterRegenTest, StepsEveryHalfSecondUntilFiftyOnEveryMachine)
{
	const FRegenCase& Case = GetParam();
	ATarnelCharacter* Regenerating = Pawn(0);
	// The ceiling is a fixed 50, not a share of MaxHealth.
	Regenerating->MaxHealth = 40.f;
	SetHealthByName(Regenerating, Case.HealthBefore);
	Match->Step(2);

	FScriptCall(Regenerating, FName(u"ServerHealthRegen")).Invoke();
	Match->Step(2);
	for (ATarnelCharacter* Copy : Everywhere(0))
	{
		// The first step adds 5 at once and leaves a timer running, even when 45 + 5 has already
		// reached 50; the limit is looked at when the next step starts.
		EXPECT_EQ(HealthOf(Copy), Case.HealthBefore + 5.f);
		EXPECT_TRUE(Copy->bCanRegenHealth);
		EXPECT_TRUE(Copy->RegenTimerHandle.IsValid());
	}

	// 90 frames at 0.011 seconds are 0.99 seconds, enough for the timer to fire, find 50 or more
	// and clear both itself and the flag.
	Match->Step(90);
	for (ATarnelCharacter* Copy : Everywhere(0))
	{
		EXPECT_EQ(HealthOf(Copy), Case.HealthAfter);
		EXPECT_FALSE(Copy->bCanRegenHealth);
		EXPECT_FALSE(Copy->RegenTimerHandle.IsValid());
	}
	EXPECT_TRUE(GetRecordedValidationFailures().IsEmpty());
}

// The limit is tested before adding and the sum is not clamped, so 48 + 5 ends at 53.
INSTANTIATE_TEST_SUITE_P(From, TarnelCharacterRegenTest,
	::testing::Values(FRegenCase{"FortyFive", 45.f, 50.f}, FRegenCase{"FortyEightPassesFifty", 48.f, 53.f}),
	[](const ::testing::TestParamInfo<FRegenCase>& Info) { return std::string(Info.param.Label); });

// The multicast is called directly here. The flag ends up set on each copy, though no health is
// added and no timer is left to carry on.
TEST_F(TarnelCharacterDamageTest, ARegenerationStepAtZeroOrBelowAddsNothingAndStartsNoTimer)
{
	for (float Health : {0.f, -5.f})
	{
		SetHealthByName(Pawn(0), Health);
		Match->Step(2);
		FScriptCall(Pawn(0), FName(u"HealthRegenMulticast")).Invoke();
		Match->Step(2);
		for (ATarnelCharacter* Copy : Everywhere(0))
		{
			EXPECT_EQ(HealthOf(Copy), Health);
			EXPECT_TRUE(Copy->bCanRegenHealth);
			EXPECT_FALSE(Copy->RegenTimerHandle.IsValid());
		}
	}
}

// A server call is carried out only for the client that owns the pawn. Client 1's request for
// player 0's pawn is dropped, so health stays 20; client 0's gets through and gives 20 + 5 = 25 on
// all machines.
TEST_F(TarnelCharacterDamageTest, OnlyTheOwningClientsRegenerationRequestReachesTheServer)
{
	SetHealthByName(Pawn(0), 20.f);
	Match->Step(2);
	FScriptCall(Match->FindOnClient(1, Pawn(0)), FName(u"ServerHealthRegen")).Invoke();
	Match->Step(3);
	EXPECT_EQ(HealthOf(Pawn(0)), 20.f);

	FScriptCall(Match->FindOnClient(0, Pawn(0)), FName(u"ServerHealthRegen")).Invoke();
	Match->Step(3);
	for (ATarnelCharacter* Copy : Everywhere(0)) { EXPECT_EQ(HealthOf(Copy), 25.f); }
}

TEST_F(TarnelCharacterDamageTest, WithTheFlagSetBeforeDeathThePollAsksForTheRespawnAfterOnePeriod)
{
	PlayTheMatch();
	ATarnelCharacter* Victim = Pawn(0);
	Victim->PlayerRespawnTime = 0.5f;
	Victim->respawnPlayer = true;
	DamageByName(Victim, 200.f, Players()[1], true);

	// 40 frames are 0.44 seconds.
	Match->Step(40);
	EXPECT_EQ(Pawn(0), Victim);
	// 50 frames make 0.55 seconds, just past the 0.5 second period: the new pawn is there and the
	// old one destroyed.
	Match->Step(10);
	ASSERT_NE(Pawn(0), Victim);
	EXPECT_FALSE(IsValid(Victim));
	EXPECT_EQ(GroupAt(Pawn(0)), FString(u"Team1"));
}

// Each row leaves the dead pawn where it is: no poll at all, or a poll
// that stops on its first look at the flag because the game mode refuses.
struct FNoRespawnCase
{
	const char* Label;
	// Period of the respawn poll; zero or less sets no timer.
	float RespawnTime;
	bool bInPlay;
	bool bPollRuns;
};

class TarnelCharacterNoRespawnTest : public TarnelCharacterDamageTest, public ::testing::WithParamInterface<FNoRespawnCase>
{
};

TEST_P(TarnelCharacterNoRespawnTest, TheDeadPawnStays)
{
	const FNoRespawnCase& Case = GetParam();
	if (Case.bInPlay) { PlayTheMatch(); }
	ATarnelCharacter* Victim = Pawn(0);
	Victim->PlayerRespawnTime = Case.RespawnTime;
	Victim->respawnPlayer = true;
	DamageByName(Victim, 200.f, Players()[1], true);
	EXPECT_TRUE(Victim->bDeathTriggered);
	EXPECT_EQ(Victim->RespawnTimerHandle.IsValid(), Case.bPollRuns);

	Match->Step(90);
	EXPECT_EQ(Pawn(0), Victim);
	EXPECT_FALSE(Victim->RespawnTimerHandle.IsValid()) << "a poll that saw the flag has stopped";
}

INSTANTIATE_TEST_SUITE_P(Cases, TarnelCharacterNoRespawnTest,
	::testing::Values(FNoRespawnCase{"ZeroPeriod", 0.f, true, false}, FNoRespawnCase{"NegativePeriod", -1.f, true, false},
		FNoRespawnCase{"NotInPlay", 0.2f, false, true}),
	[](const ::testing::TestParamInfo<FNoRespawnCase>& Info) { return std::string(Info.param.Label); });

// Damage on the server, the death counted, content setting the flag later,
// a new pawn at a team start and the heading corrected on every machine.
TEST_F(TarnelCharacterDamageTest, ADeadPlayerRespawnsAtItsTeamsStartOnceContentAllowsIt)
{
	PlayTheMatch();
	ATarnelCharacter* Victim = Pawn(0);
	Victim->PlayerDeathYaw = 30.f;
	DamageByName(Victim, 60.f, Players()[1], true);
	// 100 - 60 = 40 survives, then 40 - 60 = -20 kills, so two hits make one death.
	DamageByName(Victim, 60.f, Players()[1], true);
	EXPECT_EQ(DeathsOf(0), 1);

	Match->Step(60);
	EXPECT_EQ(Pawn(0), Victim) << "the poll waits for content";
	// The dead pawn has waited 60 frames, or 0.66 seconds; 30 more give the poll another look, now
	// with the flag set.
	Victim->respawnPlayer = true;
	Match->Step(30);

	ATarnelCharacter* Respawned = Pawn(0);
	ASSERT_NE(Respawned, Victim);
	EXPECT_EQ(GroupAt(Respawned), FString(u"Team1"));
	EXPECT_EQ(HealthOf(Respawned), 100.f);
	EXPECT_EQ(Match->GetClientController(0)->GetPawn(), Match->FindOnClient(0, Respawned));
	ATarnelPlayerState* State = StateOf(Players()[0]);
	EXPECT_NEAR(State->CalibrationData.StridoOffsetFromHMD, 60.f, 1e-3f);
	for (int32 Client = 0; Client < 2; ++Client)
	{
		EXPECT_NEAR(Match->FindOnClient(Client, State)->CalibrationData.StridoOffsetFromHMD, 60.f, 1e-3f) << "client " << Client;
	}
}

// A world without a game mode: the pawn says so when it dies, and its poll
// still stops once the flag is set.
TEST(TarnelCharacterDeathWithoutGameModeTest, ShowsTheMessageOnceAndStopsThePollAtTheFlag)
{
	SetUpPlacementSuite();
	FOnScreenDebugMessages::Clear();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	World->InitializeActorsForPlay(FString(u"NoRules"));
	World->BeginPlay();
	APlayerController* Controller = World->SpawnActor<APlayerController>();
	ATarnelCharacter* Victim = World->SpawnActor<ATarnelCharacter>();
	Controller->Possess(Victim);
	ASSERT_EQ(Victim->GetController(), Controller);
	ASSERT_EQ(HealthOf(Victim), 100.f);

	// A null instigator is accepted: the hit still counts and kills.
	DamageByName(Victim, 100.f, nullptr, true);
	EXPECT_TRUE(Victim->bDeathTriggered);
	if (LinesShownInThisBuild()) { EXPECT_EQ(NumMessages(NoGameMode), 1); }
	ASSERT_TRUE(Victim->RespawnTimerHandle.IsValid());

	World->Tick(LEVELTICK_All, 0.3f);
	EXPECT_TRUE(Victim->RespawnTimerHandle.IsValid());
	Victim->respawnPlayer = true;
	// The flag alone ends the poll: with no game mode to ask for a respawn, the handle is cleared
	// and the message is not shown again.
	World->Tick(LEVELTICK_All, 0.3f);
	EXPECT_FALSE(Victim->RespawnTimerHandle.IsValid());
	if (LinesShownInThisBuild()) { EXPECT_EQ(NumMessages(NoGameMode), 1); }
	World->DestroyWorld();
}
