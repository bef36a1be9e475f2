/*
 * Checks how the pawn records the player start it is given, as a reference and a yaw that are
 * written together. Both the server call and the multicast take the start as their argument and
 * are sent by name. The standalone tests cover a start without a root, no start and a destroyed
 * one; the network tests place a start of the same name in each world and compare the server's
 * pawn with its client copies.
 */
#include "PawnTestFixture.h"

#include "TarnelPlayerStart.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptCall.h"

namespace
{
void SendSpawnPoint(ATarnelCharacter* Pawn, const TCHAR* Function, ATarnelPlayerStart* Start)
{
	FScriptCall(Pawn, FName(Function)).Set<ATarnelPlayerStart*>(u"theSpot", Start).Invoke();
}

ATarnelPlayerStart* PlaceStart(UWorld& World, float Yaw, const TCHAR* Name)
{
	FActorSpawnParameters Parameters;
	// The fixed name lets the clients find their own copy of the start when the server refers to
	// it.
	Parameters.Name = FName(Name);
	const FVector Location(500.f, 0.f, 0.f);
	const FRotator Rotation(0.f, Yaw, 0.f);
	return Cast<ATarnelPlayerStart>(World.SpawnActor(ATarnelPlayerStart::StaticClass(), &Location, &Rotation, Parameters));
}
}

TEST_F(PawnStandaloneTest, ServerCallRecordsTheStartAndItsWorldYaw)
{
	ATarnelPlayerStart* Start = PlaceStart(*World, 30.f, u"YawedStart");
	SendSpawnPoint(Pawn, u"ServerSetPlayerSpawnPoint", Start);
	EXPECT_EQ(Pawn->PlayerSpawnPoint.Get(), Start);
	EXPECT_FLOAT_EQ(Pawn->PlayerStartYaw, 30.f);
}

// An actor's rotation lives in its root component, so without one the recorded yaw is 0. The 99
// and the 45 recorded beforehand show that each 0 was really written.
TEST_F(PawnStandaloneTest, StartWithoutRootIsRecordedWithYawZeroAndNoneClearsTheRecord)
{
	ATarnelPlayerStart* Rootless = PlaceStart(*World, 30.f, u"RootlessStart");
	Rootless->SetRootComponent(nullptr);
	Pawn->PlayerStartYaw = 99.f;
	SendSpawnPoint(Pawn, u"ServerSetPlayerSpawnPoint", Rootless);
	EXPECT_EQ(Pawn->PlayerSpawnPoint.Get(), Rootless);
	EXPECT_EQ(Pawn->PlayerStartYaw, 0.f);

	SendSpawnPoint(Pawn, u"MulticastSetPlayerSpawnPoint", PlaceStart(*World, 45.f, u"OtherStart"));
	EXPECT_FLOAT_EQ(Pawn->PlayerStartYaw, 45.f);
	SendSpawnPoint(Pawn, u"ServerSetPlayerSpawnPoint", nullptr);
	EXPECT_EQ(Pawn->PlayerSpawnPoint.Get(), nullptr);
	EXPECT_EQ(Pawn->PlayerStartYaw, 0.f);
}

// The record is a weak reference: once the start is destroyed and collected, it reads as null
// instead of dangling.
TEST_F(PawnStandaloneTest, RecordDoesNotKeepTheStartAlive)
{
	ATarnelPlayerStart* Start = PlaceStart(*World, 10.f, u"DoomedStart");
	SendSpawnPoint(Pawn, u"ServerSetPlayerSpawnPoint", Start);
	Start->Destroy();
	CollectGarbage();
	EXPECT_EQ(Pawn->PlayerSpawnPoint.Get(), nullptr);
}

class PawnSpawnPointNetworkTest : public PawnNetworkTest
{
protected:
	// A start of the map, on every machine under the same name.
	FWorldLaunchSettings Settings() const override
	{
		FWorldLaunchSettings WithStart = PawnTestSupport::PawnSettings();
		WithStart.LoadMap = [](UWorld& World) { PlaceStart(World, 60.f, u"NetStart"); };
		return WithStart;
	}

	void SetUp() override
	{
		PawnNetworkTest::SetUp();
		Start = StartOf(Match->GetServer());
		ASSERT_NE(Start, nullptr);
	}

	static ATarnelPlayerStart* StartOf(UWorld* World)
	{
		for (AActor* Actor : World->GetActorsOfClass(ATarnelPlayerStart::StaticClass()))
		{
			if (Actor->GetName() == FString(u"NetStart")) { return Cast<ATarnelPlayerStart>(Actor); }
		}
		return nullptr;
	}

	// The server's object; a client's record must be compared with that client's own start.
	ATarnelPlayerStart* Start = nullptr;
};

TEST_F(PawnSpawnPointNetworkTest, RecordOnTheServerReachesEveryClientButNetFlaggedMembersStay)
{
	ATarnelCharacter* OnServer = ServerPawn(0);
	OnServer->PlayerDeathYaw = 25.f;
	OnServer->respawnPlayer = true;
	OnServer->bCanRegenHealth = true;
	OnServer->bAllowFiringWeapon = true;
	SendSpawnPoint(ServerPawn(0), u"ServerSetPlayerSpawnPoint", Start);
	Match->Step(2);
	for (int32 Client = 0; Client < 2; ++Client)
	{
		ATarnelCharacter* Copy = ClientCopy(Client, ServerPawn(0));
		ASSERT_NE(Copy, nullptr);
		EXPECT_FLOAT_EQ(Copy->PlayerStartYaw, 60.f);
		// Without this, two null pointers would pass the comparison below.
		ASSERT_NE(StartOf(Match->GetClient(Client)), nullptr);
		EXPECT_EQ(Copy->PlayerSpawnPoint.Get(), StartOf(Match->GetClient(Client)));
		EXPECT_EQ(Copy->PlayerDeathYaw, 0.f) << "net-flagged only: never sent";
		EXPECT_FALSE(Copy->respawnPlayer);
		EXPECT_FALSE(Copy->bCanRegenHealth);
		EXPECT_FALSE(Copy->bAllowFiringWeapon);
	}
}

TEST_F(PawnSpawnPointNetworkTest, MulticastRecordsOnEveryMachine)
{
	ATarnelCharacter* OwnersCopy = ClientCopy(0, ServerPawn(0));
	ASSERT_NE(OwnersCopy, nullptr);
	SendSpawnPoint(ServerPawn(0), u"MulticastSetPlayerSpawnPoint", Start);
	// The server runs its part of the multicast inside the call; the clients need a step to
	// receive it.
	EXPECT_FLOAT_EQ(ServerPawn(0)->PlayerStartYaw, 60.f);
	Match->Step(1);
	EXPECT_FLOAT_EQ(OwnersCopy->PlayerStartYaw, 60.f);
	EXPECT_FLOAT_EQ(ClientCopy(1, ServerPawn(0))->PlayerStartYaw, 60.f);
}
