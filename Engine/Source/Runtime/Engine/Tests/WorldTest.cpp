/*
 * Exercises a bare game world without the engine loop: spawning and destroying actors, garbage
 * collection, component transforms and timers. The WorldTest fixture gives each of its tests a
 * fresh world that is already in play, and TimerTest adds a way to advance that world's time in
 * fixed steps. The two plain tests create their own worlds, because they need other world types or
 * a world that has not yet initialised its actors.
 */
#include "EngineTestTypes.h"

#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/WorldSettings.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// The tolerance absorbs the rounding left by composing rotations through several parents.
bool Near(const FRotator& A, const FRotator& B)
{
	return A.Equals(B, 1e-3f);
}
}

// Each test owns World from SetUp to TearDown, so actors and timers left behind by one test can't
// reach the next.
class WorldTest : public ::testing::Test
{
protected:
	// Classes have to be registered before any world or actor is made from them; once per suite is
	// enough.
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }

	// The order matters: actors are initialised before play begins, and since play has begun by
	// the time a test runs, whatever it spawns begins play during the spawn call.
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
	}
	void TearDown() override
	{
		// The world goes first, so that the collection after it can reclaim the world's objects.
		World->DestroyWorld();
		CollectGarbage();
	}

	UWorld* World = nullptr;
};

TEST_F(WorldTest, SpawnedActorsBeginPlayAtOnceAndIterationSkipsTheDestroyed)
{
	ATestHolderActor* First = World->SpawnActor<ATestHolderActor>();
	ATestHolderActor* Second = World->SpawnActor<ATestHolderActor>();
	EXPECT_TRUE(First->HasActorBegunPlay());
	EXPECT_EQ(First->GetWorld(), World);
	Second->Destroy();

	TArray<ATestHolderActor*> Found;
	// Destroy takes effect for iteration at once, with no tick or collection in between: two
	// actors were spawned and one is found.
	for (TActorIterator<ATestHolderActor> It(World); It; ++It) { Found.Add(*It); }
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], First);
	EXPECT_NE(World->GetWorldSettings(), nullptr);
	EXPECT_EQ(World->GetActors()[0], World->GetWorldSettings()) << "the settings actor comes first";

	First->Tags.Add(FName(u"Team1"));
	EXPECT_TRUE(First->ActorHasTag(FName(u"team1")));
	// The empty name matches no tag, even on an actor that has tags.
	EXPECT_FALSE(First->ActorHasTag(FName()));
}

TEST_F(WorldTest, SpawnIsRefusedForBadClassesAndForbiddenCollisions)
{
	// The typed null picks the overload that takes a transform pointer.
	EXPECT_EQ(World->SpawnActor(nullptr, static_cast<const FTransform*>(nullptr)), nullptr);
	EXPECT_EQ(World->SpawnActor(UCameraComponent::StaticClass(), static_cast<const FTransform*>(nullptr)), nullptr);
	EXPECT_EQ(World->SpawnActor(AInfo::StaticClass(), static_cast<const FTransform*>(nullptr)), nullptr) << "abstract";

	const FVector Spot(100.f, 0.f, 50.f);
	// This character occupies Spot under the default collision handling and is the obstacle for
	// the next spawn.
	ASSERT_NE(World->SpawnActor<ATestCharacter>(ATestCharacter::StaticClass(), Spot, FRotator(0.f, 90.f, 0.f)), nullptr);
	FActorSpawnParameters Careful;
	Careful.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding;
	EXPECT_EQ(World->SpawnActor<ATestCharacter>(ATestCharacter::StaticClass(), Spot, FRotator(0.f, 0.f, 0.f), Careful), nullptr);
	// The same parameters succeed 500 units away, which shows that the refusal above came from the
	// overlap and not from the class or the parameters.
	EXPECT_NE(World->SpawnActor<ATestCharacter>(ATestCharacter::StaticClass(), Spot + FVector(500.f, 0.f, 0.f), FRotator(0.f, 0.f, 0.f), Careful), nullptr);

	FActorSpawnParameters WithFlags;
	// Or-ing keeps whatever flags the parameters start with.
	WithFlags.ObjectFlags |= RF_Transient;
	const FTransform Placed(FRotator(0.f, 45.f, 0.f), FVector(1.f, 2.f, 3.f));
	ATestCharacter* Transient = World->SpawnActor<ATestCharacter>(ATestCharacter::StaticClass(), Placed, WithFlags);
	ASSERT_NE(Transient, nullptr);
	EXPECT_TRUE(Transient->HasAnyFlags(RF_Transient));
	EXPECT_TRUE(Transient->GetActorLocation().Equals(FVector(1.f, 2.f, 3.f)));
	EXPECT_NEAR(Transient->GetActorRotation().Yaw, 45.f, 1e-3f);
	EXPECT_EQ(Transient->GetCapsuleComponent()->GetName().GetStdString(), u"CollisionCylinder");
	EXPECT_EQ(Transient->GetMesh()->GetName().GetStdString(), u"CharacterMesh0");

	// TearDown will call DestroyWorld again on this world, so the call has to tolerate being
	// repeated, and the world object must stay allocated until then.
	World->DestroyWorld();
	EXPECT_EQ(World->SpawnActor<ATestHolderActor>(), nullptr) << "a world being torn down takes no actors";
}

TEST_F(WorldTest, AnActorDestroyedWhileHeldInAReflectedArrayReadsNoneAfterCollection)
{
	ATestHolderActor* Holder = World->SpawnActor<ATestHolderActor>();
	ATestHolderActor* Held = World->SpawnActor<ATestHolderActor>();
	Holder->Held.Add(Held);
	// Holder also lists itself, as a living entry to compare with the destroyed one.
	Holder->Held.Add(Holder);
	Held->Destroy();
	EXPECT_EQ(Holder->Held[0], Held) << "until the collection runs";
	CollectGarbage();
	// Collection clears the slot but does not remove it, so the count stays 2 and later entries
	// keep their indices. Code that walks such an array must expect null entries.
	ASSERT_EQ(Holder->Held.Num(), 2);
	EXPECT_EQ(Holder->Held[0], nullptr);
	EXPECT_EQ(Holder->Held[1], Holder);
}

TEST_F(WorldTest, AnAttachedCameraTurnsWithItsParents)
{
	ATestCharacter* Pawn = World->SpawnActor<ATestCharacter>(ATestCharacter::StaticClass(), FVector(0.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));
	USceneComponent* Pivot = NewObject<USceneComponent>(Pawn, USceneComponent::StaticClass(), FName(u"Pivot"));
	Pivot->AttachToComponent(Pawn->GetRootComponent());
	Pivot->SetRelativeRotation(FRotator(0.f, 30.f, 0.f));
	UCameraComponent* Camera = NewObject<UCameraComponent>(Pawn, UCameraComponent::StaticClass(), FName(u"Camera"));
	Camera->AttachToComponent(Pivot);
	Camera->SetRelativeLocation(FVector(10.f, 0.f, 64.f));
	Camera->SetRelativeRotation(FRotator(-20.f, 0.f, 0.f));

	// Yaw adds up along the chain, 90 from the pawn plus 30 from the pivot, while the pitch of -20
	// is the camera's own.
	EXPECT_TRUE(Near(Camera->GetComponentRotation(), FRotator(-20.f, 120.f, 0.f)));
	// The offset (10, 0, 64) turned by yaw 120 gives X = 10 * cos 120 = -5 and Y = 10 * sin 120 =
	// 8.66; Z is untouched because the parents only yaw.
	EXPECT_TRUE(Camera->GetComponentLocation().Equals(FVector(-5.f, 8.660254f, 64.f), 1e-3f));

	Camera->SetWorldRotation(FRotator(0.f, 10.f, 0.f));
	EXPECT_TRUE(Near(Camera->GetComponentRotation(), FRotator(0.f, 10.f, 0.f)));
	// Setting a world rotation is stored relative to the parent: 10 - 120 = -110, and the earlier
	// pitch is replaced.
	EXPECT_TRUE(Near(Camera->RelativeRotation, FRotator(0.f, -110.f, 0.f)));
}

// Each component keeps its world transform: whatever moves a component or
// any component above it must reach the kept transforms below.
TEST_F(WorldTest, AMovedParentMovesItsChildrensKeptWorldTransforms)
{
	USceneComponent* Root = NewObject<USceneComponent>(nullptr, USceneComponent::StaticClass(), FName(u"Root"));
	USceneComponent* Arm = NewObject<USceneComponent>(nullptr, USceneComponent::StaticClass(), FName(u"Arm"));
	USceneComponent* Hand = NewObject<USceneComponent>(nullptr, USceneComponent::StaticClass(), FName(u"Hand"));
	Arm->AttachToComponent(Root);
	Arm->SetRelativeLocation(FVector(10.f, 0.f, 0.f));
	Hand->AttachToComponent(Arm);
	Hand->SetRelativeLocation(FVector(0.f, 5.f, 0.f));
	// Reads the location anew on each call, so every check below sees the hand as the latest
	// change left it.
	const auto HandAt = [Hand](const FVector& Expected) { return Hand->GetComponentLocation().Equals(Expected, 1e-3f); };
	EXPECT_TRUE(HandAt(FVector(10.f, 5.f, 0.f)));
	EXPECT_TRUE(HandAt(FVector(10.f, 5.f, 0.f))) << "asked again, unmoved";

	Root->SetRelativeLocation(FVector(100.f, 0.f, 0.f));
	EXPECT_TRUE(HandAt(FVector(110.f, 5.f, 0.f))) << "the grandparent moved";
	Root->SetRelativeRotation(FRotator(0.f, 90.f, 0.f));
	// The hand sits at (10, 5) from the root; a yaw of 90 turns that to (-5, 10), and adding the
	// root's X of 100 gives (95, 10).
	EXPECT_TRUE(HandAt(FVector(95.f, 10.f, 0.f))) << "the grandparent turned";
	EXPECT_TRUE(Near(Hand->GetComponentRotation(), FRotator(0.f, 90.f, 0.f)));
	// Writing the field bypasses the setter, so keeping world transforms current can't depend on
	// setters alone. The offset becomes (20, 5), turned to (-5, 20).
	Arm->RelativeLocation = FVector(20.f, 0.f, 0.f);
	EXPECT_TRUE(HandAt(FVector(95.f, 20.f, 0.f))) << "the parent's placement written directly";
	Root->SetRelativeScale3D(FVector(2.f, 2.f, 2.f));
	// Scale applies before rotation and translation: (20, 5) doubles to (40, 10), turns to (-10,
	// 40) and lands at (90, 40).
	EXPECT_TRUE(HandAt(FVector(90.f, 40.f, 0.f))) << "the grandparent scaled";

	Hand->AttachToComponent(Root);
	// Attaching keeps the relative location (0, 5, 0) rather than the world one. Under the root it
	// doubles to (0, 10), turns to (-10, 0) and lands at (90, 0).
	EXPECT_TRUE(HandAt(FVector(90.f, 0.f, 0.f))) << "attached elsewhere";
	Hand->DetachFromComponent();
	// With no parent, the kept relative location is the world location.
	EXPECT_TRUE(HandAt(FVector(0.f, 5.f, 0.f))) << "detached";
	Hand->SetWorldLocation(FVector(1.f, 2.f, 3.f));
	EXPECT_TRUE(HandAt(FVector(1.f, 2.f, 3.f)));
}

TEST(WorldTypeTest, APlayInEditorWorldReportsItself)
{
	ProcessNewlyLoadedUObjects();
	UWorld* Editor = UWorld::CreateWorld(EWorldType::PIE);
	UWorld* Game = UWorld::CreateWorld(EWorldType::Game, NM_DedicatedServer);
	EXPECT_TRUE(Editor->IsPlayInEditor());
	// A play-in-editor world counts as a game world too, so IsGameWorld alone can't tell the two
	// apart.
	EXPECT_TRUE(Editor->IsGameWorld());
	EXPECT_FALSE(Game->IsPlayInEditor());
	EXPECT_EQ(Game->GetNetMode(), NM_DedicatedServer);
	Editor->DestroyWorld();
	Game->DestroyWorld();
}

class TimerTest : public WorldTest
{
protected:
	// Ticks in whole steps, so time can overshoot: Run(1.05f) makes 11 ticks of 0.1, or 1.1 s. The
	// small margin stops rounding in the running sum from adding one tick too many when Seconds is
	// a multiple of Step.
	void Run(float Seconds, float Step = 0.1f)
	{
		for (float Elapsed = 0.f; Elapsed < Seconds - 1e-4f; Elapsed += Step) { World->Tick(LEVELTICK_All, Step); }
	}
	FTimerManager& Timers() { return World->GetTimerManager(); }
};

TEST_F(TimerTest, RateLoopAndFirstDelay)
{
	struct FCase
	{
		float Rate;
		bool bLoop;
		float FirstDelay;
		float RunFor;
		int32 ExpectedCalls;
	};
	// A negative first delay means the first call comes after one full rate. With rate 1 and delay
	// 0.5, calls fall at 0.5, 1.5 and 2.5, so there are 3 within the run; with delay 0 the first
	// tick already calls. A rate of zero or less sets no timer, even when a first delay is given.
	const FCase Cases[] = {
		{1.0f, false, -1.f, 3.0f, 1},
		{1.0f, true, -1.f, 3.05f, 3},
		{1.0f, true, 0.5f, 3.05f, 3},
		{1.0f, true, 0.0f, 0.05f, 1},
		{1.0f, true, 0.0f, 1.05f, 2},
		{0.0f, true, -1.f, 3.0f, 0},
		{-1.f, false, 0.5f, 3.0f, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(::testing::Message() << "rate " << Case.Rate << " loop " << Case.bLoop << " delay " << Case.FirstDelay);
		int32 Calls = 0;
		FTimerHandle Handle;
		Timers().SetTimer(Handle, FTimerDelegate::CreateLambda([&Calls]() { ++Calls; }), Case.Rate, Case.bLoop, Case.FirstDelay);
		EXPECT_EQ(Handle.IsValid(), Case.Rate > 0.f);
		Run(Case.RunFor);
		EXPECT_EQ(Calls, Case.ExpectedCalls);
		// The lambda refers to this round's Calls, so a loop left running would write to a dead
		// variable during the next case.
		Timers().ClearTimer(Handle);
		EXPECT_FALSE(Handle.IsValid());
	}
}

TEST_F(TimerTest, ALoopClearedInsideItsCallStopsAndADestroyedActorsTimersNeverFire)
{
	int32 Calls = 0;
	FTimerHandle Handle;
	Timers().SetTimer(Handle, FTimerDelegate::CreateLambda([&]() {
		++Calls;
		// Clearing the timer from its own callback must be allowed and must also reset the handle;
		// left alone, the loop would run about ten times in these 5 s.
		if (Calls == 2) { Timers().ClearTimer(Handle); }
	}), 0.5f, true);
	Run(5.f);
	EXPECT_EQ(Calls, 2);
	EXPECT_FALSE(Handle.IsValid());

	ATestHolderActor* Actor = World->SpawnActor<ATestHolderActor>();
	FTimerHandle ActorHandle;
	Timers().SetTimer(ActorHandle, Actor, &ATestHolderActor::OnTimer, 0.5f, true);
	Run(1.05f);
	EXPECT_EQ(Actor->TimerCalls, 2);
	Actor->Destroy();
	// Two more seconds would bring four more calls if the timer outlived its actor.
	Run(2.f);
	EXPECT_EQ(Actor->TimerCalls, 2);
	EXPECT_FALSE(Timers().IsTimerActive(ActorHandle));

	// A loop that fell behind catches up once per period.
	int32 Behind = 0;
	FTimerHandle BehindHandle;
	Timers().SetTimer(BehindHandle, FTimerDelegate::CreateLambda([&Behind]() { ++Behind; }), 0.25f, true);
	// A single tick of 1.0 s spans four periods of 0.25 s, and each gets its own call.
	World->Tick(LEVELTICK_All, 1.0f);
	EXPECT_EQ(Behind, 4);
}

// Stays outside the fixture, whose SetUp would already have initialised the actors.
TEST(WorldBeforePlayTest, EventsReachNoActorUntilTheWorldInitialisesItsActors)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	ATestNetActor* Actor = World->SpawnActor<ATestNetActor>();
	AGameModeBase* GameMode = World->SpawnActor<AGameModeBase>();
	World->SpawnActor<APlayerStart>();
	ASSERT_NE(Actor, nullptr);
	ASSERT_NE(GameMode, nullptr);

	Actor->MulticastCount(1);
	EXPECT_EQ(Actor->MulticastRuns, 0);
	// A player start has been spawned, yet it isn't found until the actors are initialised.
	EXPECT_EQ(GameMode->FindPlayerStart(nullptr, FString()), nullptr);

	World->InitializeActorsForPlay();
	Actor->MulticastCount(1);
	// One run, not two: the event sent before initialisation was dropped, not queued.
	EXPECT_EQ(Actor->MulticastRuns, 1);
	EXPECT_NE(GameMode->FindPlayerStart(nullptr, FString()), nullptr);
	World->DestroyWorld();
	CollectGarbage();
}
