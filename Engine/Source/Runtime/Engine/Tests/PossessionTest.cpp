/*
 * Launches a standalone world and follows one controller as it leaves its first pawn for a second,
 * drives that pawn and finally lets it go. The steps build on each other: the second pawn must be
 * possessed before its input can count, and the first pawn, by then released, serves to show that
 * input from an unpossessed pawn goes nowhere. Movement and look input are only gathered by the
 * calls here and take effect in Loop.Tick.
 */
#include "EngineTestTypes.h"

#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(PossessionTest, TakingAPawnReleasesTheOldOneAndMovementInputWalksTheCapsule)
{
	ProcessNewlyLoadedUObjects();
	FEngineLoop Loop;
	FWorldLaunchSettings Settings;
	Settings.GameModeClass = ATestGameMode::StaticClass();
	UWorld* World = Loop.LaunchStandalone(Settings);
	APlayerController* Controller = World->GetFirstPlayerController();
	ATestCharacter* First = Cast<ATestCharacter>(Controller->GetPawn());
	ASSERT_NE(First, nullptr);
	// Yaw 90 gives the later control rotation check a value that a zero view could not pass by
	// chance.
	ATestCharacter* Second = World->SpawnActor<ATestCharacter>(ATestCharacter::StaticClass(), FVector(300.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));

	Controller->Possess(Second);
	EXPECT_EQ(Controller->GetPawn(), Second);
	EXPECT_EQ(Second->GetController(), Controller);
	EXPECT_EQ(Second->GetOwner(), Controller);
	EXPECT_EQ(Second->PlayerState, Controller->PlayerState);
	EXPECT_EQ(Second->InputSetups, 1);
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 90.f, 1e-3f) << "the view starts along the new pawn";
	EXPECT_EQ(First->GetController(), nullptr);
	EXPECT_EQ(First->GetOwner(), nullptr);
	EXPECT_EQ(First->InputComponent, nullptr) << "its input bindings are gone";

	// Movement input is consumed by the movement component each frame; 0 adds nothing.
	Second->AddMovementInput(FVector(1.f, 0.f, 0.f), 0.f);
	EXPECT_TRUE(Second->GetPendingMovementInputVector().Equals(FVector(0.f, 0.f, 0.f)));
	Second->AddMovementInput(FVector(1.f, 0.f, 0.f), 0.5f);
	Loop.Tick(0.1f);
	const float Speed = Second->GetCharacterMovement()->MaxWalkSpeed;
	// One 0.1 s frame at half input covers 0.05 of MaxWalkSpeed, so a ramp up to speed would fail
	// this check.
	EXPECT_NEAR(Second->GetActorLocation().X, 300.f + 0.5f * Speed * 0.1f, 1e-2f);
	EXPECT_TRUE(Second->GetPendingMovementInputVector().Equals(FVector(0.f, 0.f, 0.f)));

	// Look input reaches only a locally controlled player controller, and never 0.
	const FRotator Before = Controller->GetControlRotation();
	Second->AddControllerPitchInput(0.f);
	// First lost its controller in Possess, so its 4 must not turn the view that Second now owns.
	First->AddControllerPitchInput(4.f);
	Loop.Tick();
	EXPECT_TRUE(Controller->GetControlRotation().Equals(Before, 1e-3f));
	Second->AddControllerPitchInput(4.f);
	Loop.Tick();
	// The raw input is multiplied by InputPitchScale, whose sign therefore decides which way the
	// view tilts.
	EXPECT_NEAR(Controller->GetControlRotation().Pitch, Before.Pitch + 4.f * Controller->InputPitchScale, 1e-3f);

	Controller->UnPossess();
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Second->GetController(), nullptr);
	EXPECT_EQ(Second->PlayerState, nullptr);
}
