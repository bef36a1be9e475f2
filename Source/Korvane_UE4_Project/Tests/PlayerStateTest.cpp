/*
 * Pins how a player state behaves on a single machine, from its starting values through counting,
 * rounding, reset and copying to the respawn turn. The fixture makes a fresh world for each test
 * and destroys it afterwards. Members closed to the tests are written through reflection, and
 * remote functions are called by name and take effect at once, as there is no network to cross.
 * The rotation fixture adds a local player whose controller owns the state, because only such a
 * controller is turned. Replication is checked by reading the class's property list, not by
 * sending anything.
 */
#include "Online/TarnelPlayerState.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes a member that only other game classes may write, as they would.
void SetIntMember(UObject* Object, const TCHAR* Name, int32 Value)
{
	// The name is looked up at run time, so a renamed member fails at the check below. The type is
	// not checked: the write treats the storage as an int32, so the named property has to be one.
	UProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
	// A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
	ASSERT_NE(Property, nullptr) << FString(Name).ToUtf8();
	*Property->ContainerPtrToValuePtr<int32>(Object) = Value;
}

// Keeps the order in which the actor lists its properties, so comparing two results pins the order
// as well as the names.
std::vector<std::string> ReplicatedNames(const AActor* Actor)
{
	TArray<FLifetimeProperty> List;
	Actor->GetLifetimeReplicatedProps(List);
	std::vector<std::string> Names;
	for (const FLifetimeProperty& Entry : List) { Names.push_back(Entry.Property->GetName().ToUtf8()); }
	return Names;
}
}

class PlayerStateTest : public ::testing::Test
{
protected:
	// Registers the compiled-in classes once, before the first world spawns actors of them.
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }

	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		State = World->SpawnActor<ATarnelPlayerState>();
		ASSERT_NE(State, nullptr);
	}

	void TearDown() override { World->DestroyWorld(); }

	// Kills, shots and hits are added to what the state already has, one call each, while deaths
	// are overwritten by name. The totals equal the arguments only on a state that has not counted
	// yet.
	void Count(int32 Kills, int32 Deaths, int32 Shots, int32 Hits)
	{
		for (int32 Index = 0; Index < Kills; ++Index) { State->AddToKills(); }
		SetIntMember(State, u"NumDeaths", Deaths);
		for (int32 Index = 0; Index < Shots; ++Index) { State->AddBulletsFired(); }
		for (int32 Index = 0; Index < Hits; ++Index) { State->AddSuccessfulShots(); }
	}

	// Plain pointers that SetUp fills anew for each test; the world owns the state, and neither
	// may be used once TearDown has destroyed it.
	UWorld* World = nullptr;
	ATarnelPlayerState* State = nullptr;
};

TEST_F(PlayerStateTest, StartsWithoutTeamCountersCalibrationOrCachedStart)
{
	// Minus 100 is the value for no team; the copy test expects it again from a state that was
	// never given one.
	EXPECT_EQ(State->GetTeamNum(), -100);
	EXPECT_EQ(State->GetKills(), 0);
	EXPECT_EQ(State->GetDeaths(), 0);
	EXPECT_EQ(State->GetNumBulletsFired(), 0);
	EXPECT_EQ(State->GetNumSuccessfulShots(), 0);
	// No shot has been fired, so this also shows that accuracy gives 0 instead of dividing by
	// zero.
	EXPECT_EQ(State->GetAccuracy(), 0);
	EXPECT_EQ(State->GetScore(), 0.f);
	EXPECT_FALSE(State->teamSet);
	EXPECT_FALSE(State->bStartSpotCached);
	EXPECT_EQ(State->CachedStartSpot.Get(), nullptr);
	EXPECT_EQ(State->initialPlayerControllerRotation, 0.f);
	EXPECT_EQ(State->RespawnRotationYaw, 0.f);

	const FPlayerCalibration& Calibration = State->CalibrationData;
	EXPECT_FALSE(Calibration.PlayerWeaponHand1);
	EXPECT_FALSE(Calibration.PlayerHand1IsRightHand);
	EXPECT_EQ(Calibration.StridoOffsetFromHMD, 0.f);
	EXPECT_EQ(Calibration.CustomHeight, 0.f);
	EXPECT_EQ(Calibration.CustomMeshScale, FVector(0.f, 0.f, 0.f));

	EXPECT_FALSE(State->Metrics.isWinner);
	EXPECT_TRUE(State->Metrics.GameTime.IsEmpty());
	EXPECT_EQ(State->Metrics.Score, 0);
	EXPECT_EQ(State->Metrics.ZoneCKills, 0);
}

// Only the team and the calibration travel; the counters and the respawn
// yaw are net-flagged so content sees them as replicated, but stay local.
TEST_F(PlayerStateTest, ReplicatesTheEnginesListThenTeamAndCalibrationOnly)
{
	// The first part is read from a live engine player state, so the expectation follows the
	// engine's list and only the two added names are fixed here.
	std::vector<std::string> Expected = ReplicatedNames(World->SpawnActor<APlayerState>());
	Expected.push_back("TeamNumber");
	Expected.push_back("CalibrationData");
	EXPECT_EQ(ReplicatedNames(State), Expected);

	UClass* Class = ATarnelPlayerState::StaticClass();
	for (const TCHAR* Name : {u"NumKills", u"NumDeaths", u"NumBulletsFired", u"NumSuccessfulHits", u"RespawnRotationYaw"})
	{
		UProperty* Property = Class->FindPropertyByName(FName(Name));
		ASSERT_NE(Property, nullptr);
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Net)) << FString(Name).ToUtf8();
	}
	EXPECT_TRUE(Class->FindPropertyByName(FName(u"TeamNumber"))->HasAllPropertyFlags(CPF_Net | CPF_Transient));
	// Both are plain C++ members without a reflected property, so neither content nor replication
	// can reach them.
	EXPECT_EQ(Class->FindPropertyByName(FName(u"bStartSpotCached")), nullptr);
	EXPECT_EQ(Class->FindPropertyByName(FName(u"CachedStartSpot")), nullptr);
}

TEST_F(PlayerStateTest, CountersAddOneEachAndAccuracyDividesFirstInSinglePrecision)
{
	// Accuracy is a whole percentage cut toward zero: 2 hits of 3 shots give 66, not 67. It is not
	// capped, so 5 of 4 give 125, and without shots it is 0 even when hits were counted.
	struct FCase
	{
		int32 Shots;
		int32 Hits;
		int32 Accuracy;
	};
	// 53 of 100 is 0.53 * 100 = 52.999996 in single precision.
	const FCase Cases[] = {{4, 3, 75}, {100, 53, 52}, {4, 5, 125}, {0, 5, 0}, {3, 1, 33}, {3, 2, 66}, {7, 0, 0}};
	for (const FCase& Case : Cases)
	{
		// Each row needs a fresh state, since the adders only count up.
		State = World->SpawnActor<ATarnelPlayerState>();
		Count(0, 0, Case.Shots, Case.Hits);
		EXPECT_EQ(State->GetNumBulletsFired(), Case.Shots);
		EXPECT_EQ(State->GetNumSuccessfulShots(), Case.Hits);
		EXPECT_EQ(State->GetAccuracy(), Case.Accuracy) << Case.Hits << " of " << Case.Shots;
	}
	// State is the last row's here, and Count gave it no kills, so two calls make exactly 2.
	State->AddToKills();
	State->AddToKills();
	EXPECT_EQ(State->GetKills(), 2);
}

TEST_F(PlayerStateTest, AccuracyOfHugeHitCountsStaysDefined)
{
	SetIntMember(State, u"NumBulletsFired", 1);
	// One shot with this many hits is about 214 billion percent, far above the int32 limit of
	// about 2.1 billion.
	SetIntMember(State, u"NumSuccessfulHits", 2147483647);
	// Beyond int32: the conversion gives the most negative value, never a trap.
	EXPECT_EQ(State->GetAccuracy(), -2147483647 - 1);
}

TEST_F(PlayerStateTest, RoundUpAddsMultipleLessRemainderIn32BitArithmetic)
{
	struct FCase
	{
		int32 Number;
		int32 Multiple;
		int32 Result;
	};
	// Written as a subtraction because 2147483648 does not fit an int32, so it cannot be negated
	// as one.
	const int32 Min = -2147483647 - 1;
	// The result is number + multiple - number % multiple, and a C++ remainder takes the sign of
	// the number: 7 and 5 give 7 + 5 - 2 = 10, but -7 and 5 give -7 + 5 + 2 = 0. An exact multiple
	// stays, so 10 does not become 15, and a multiple of 0 returns the number. 2147483647 with 2
	// passes the top by one and wraps to Min. Min with -1 needs care because that remainder
	// overflows in plain C++.
	const FCase Cases[] = {
		{7, 5, 10}, {10, 5, 10}, {7, 0, 7}, {-7, 5, 0}, {-3, 5, 5}, {7, -5, 0}, {-7, -5, -10},
		{2147483647, 2, Min}, {Min, -1, Min}, {Min, 0, Min}, {0, 3, 0}, {Min, 3, Min + 5},
	};
	for (const FCase& Case : Cases)
	{
		// By name, as content calls it.
		const int32 Result = FScriptCall(State, FName(u"RoundUp"))
			.Set<int32>(u"numToRound", Case.Number)
			.Set<int32>(u"multiple", Case.Multiple)
			.Invoke()
			.Result<int32>();
		EXPECT_EQ(Result, Case.Result) << "RoundUp(" << Case.Number << ", " << Case.Multiple << ")";
	}
}

TEST_F(PlayerStateTest, ResetZeroesTheCountersAndStartCacheButKeepsTeamAndCalibration)
{
	Count(3, 2, 5, 4);
	State->Score = 40.f;
	SetIntMember(State, u"TeamNumber", 1);
	State->teamSet = true;
	State->bStartSpotCached = true;
	State->CalibrationData.StridoOffsetFromHMD = 12.5f;
	State->Metrics.Kills = 9;
	State->initialPlayerControllerRotation = 70.f;
	State->RespawnRotationYaw = 70.f;

	// All values set above are non-zero or true, so each expectation below tells a cleared member
	// from a kept one.
	State->Reset();

	EXPECT_EQ(State->GetScore(), 0.f);
	EXPECT_EQ(State->GetKills(), 0);
	EXPECT_EQ(State->GetDeaths(), 0);
	EXPECT_EQ(State->GetNumBulletsFired(), 0);
	EXPECT_EQ(State->GetNumSuccessfulShots(), 0);
	EXPECT_FALSE(State->teamSet);
	EXPECT_FALSE(State->bStartSpotCached);
	// Only the teamSet flag is cleared; the number stays, so after a reset the state has team 1
	// with teamSet false.
	EXPECT_EQ(State->GetTeamNum(), 1);
	EXPECT_EQ(State->CalibrationData.StridoOffsetFromHMD, 12.5f);
	EXPECT_EQ(State->Metrics.Kills, 9);
	EXPECT_EQ(State->initialPlayerControllerRotation, 70.f);
	EXPECT_EQ(State->RespawnRotationYaw, 70.f);

	// The next round's accuracy counts the next round's hits only.
	State->AddBulletsFired();
	// One shot and no hit. Had the four old hits survived, this would be 400.
	EXPECT_EQ(State->GetAccuracy(), 0);
}

TEST_F(PlayerStateTest, CopyCarriesTheTeamAloneIntoAnotherOfOurs)
{
	SetIntMember(State, u"TeamNumber", 1);
	Count(5, 5, 5, 5);
	State->Score = 30.f;
	State->teamSet = true;
	State->CalibrationData.CustomHeight = 180.f;

	ATarnelPlayerState* Target = World->SpawnActor<ATarnelPlayerState>();
	// The target gets a kill of its own, so taking over the source's 5 or being zeroed would both
	// show.
	Target->AddToKills();
	State->CopyProperties(Target);
	EXPECT_EQ(Target->GetTeamNum(), 1);
	// The score arrives with the engine's part of the copy, not with the team.
	EXPECT_EQ(Target->GetScore(), 30.f);
	EXPECT_EQ(Target->GetKills(), 1);
	EXPECT_EQ(Target->GetDeaths(), 0);
	EXPECT_FALSE(Target->teamSet);
	EXPECT_EQ(Target->CalibrationData.CustomHeight, 0.f);

	// A player without a team takes a target back to none.
	World->SpawnActor<ATarnelPlayerState>()->CopyProperties(Target);
	// The -100 is copied like any other team number, not skipped as unset.
	EXPECT_EQ(Target->GetTeamNum(), -100);

	// The engine's values still reach a target of the engine's class.
	APlayerState* EngineTarget = World->SpawnActor<APlayerState>();
	State->CopyProperties(EngineTarget);
	EXPECT_EQ(EngineTarget->Score, 30.f);
	// A null target has to be accepted; there is nothing to compare, so getting past the call is
	// the check.
	State->CopyProperties(nullptr);
}

TEST_F(PlayerStateTest, CalibrationMulticastAddsTheTurnToTheHeadingOffset)
{
	State->CalibrationData.StridoOffsetFromHMD = 5.f;
	FScriptCall(State, FName(u"MulticastSetCalibrationData")).Set<float>(u"OffsetYawToBeAdded", 10.f).Invoke();
	FScriptCall(State, FName(u"MulticastSetCalibrationData")).Set<float>(u"OffsetYawToBeAdded", 10.f).Invoke();
	EXPECT_EQ(State->CalibrationData.StridoOffsetFromHMD, 25.f);
	FScriptCall(State, FName(u"MulticastSetCalibrationData")).Set<float>(u"OffsetYawToBeAdded", -30.f).Invoke();
	// 25 - 30 = -5: the sum is kept as it is, not wrapped into 0 to 360.
	EXPECT_EQ(State->CalibrationData.StridoOffsetFromHMD, -5.f);
}

// A standalone machine: one game instance with one local player.
class PlayerStateRotationTest : public PlayerStateTest
{
protected:
	void SetUp() override
	{
		// Has to come first, as the lines below use the world and the state it creates.
		PlayerStateTest::SetUp();
		GameInstance = NewObject<UGameInstance>();
		GameInstance->SetWorld(World);
		World->SetGameInstance(GameInstance);
		LocalController = World->SpawnActor<APlayerController>();
		// Being spawned does not make a controller local; it becomes the first local player's
		// through this link.
		LocalController->SetPlayer(GameInstance->CreateLocalPlayer(0));
		State->SetOwner(LocalController);
	}

	// On one machine the server request and the turn it causes are done when Invoke returns, so
	// the rotation can be read at once. The result is the local controller's, whoever owns the
	// state.
	FRotator TurnOnRespawn(float Yaw)
	{
		FScriptCall(State, FName(u"ServerSetControllerRotationOnRespawn")).Set<float>(u"yaw", Yaw).Invoke();
		return LocalController->GetControlRotation();
	}

	UGameInstance* GameInstance = nullptr;
	APlayerController* LocalController = nullptr;
};

TEST_F(PlayerStateRotationTest, TurnsTheLocalOwnerToYawWithLevelPitchAndRoll)
{
	// Pitch and roll start away from zero, so the level result shows that they are overwritten and
	// not kept.
	LocalController->SetControlRotation(FRotator(20.f, 5.f, 3.f));
	EXPECT_EQ(TurnOnRespawn(135.f), FRotator(0.f, 135.f, 0.f));
}

TEST_F(PlayerStateRotationTest, LeavesControllersAloneThatAreNotTheFirstLocalPlayers)
{
	// A controller of a remote player, seen on this machine.
	APlayerController* Remote = World->SpawnActor<APlayerController>();
	// It owns the state below but has no local player, so ownership alone must not be enough to
	// turn it.
	Remote->SetControlRotation(FRotator(0.f, 10.f, 0.f));
	State->SetOwner(Remote);
	TurnOnRespawn(90.f);
	EXPECT_EQ(Remote->GetControlRotation(), FRotator(0.f, 10.f, 0.f));

	// An owner that is not a player controller.
	State->SetOwner(World->SpawnActor<AActor>());
	LocalController->SetControlRotation(FRotator(0.f, 10.f, 0.f));
	// The local controller is still the first local player's, but no longer the owner, so it must
	// stay at 10.
	TurnOnRespawn(90.f);
	EXPECT_EQ(LocalController->GetControlRotation(), FRotator(0.f, 10.f, 0.f));

	// No local player at all, as on a dedicated server.
	State->SetOwner(LocalController);
	// The owner is again the controller that turns in the test above; only its local player is
	// gone, which alone must stop the turn.
	GameInstance->RemoveLocalPlayer(GameInstance->GetFirstGamePlayer());
	TurnOnRespawn(90.f);
	EXPECT_EQ(LocalController->GetControlRotation(), FRotator(0.f, 10.f, 0.f));
}
