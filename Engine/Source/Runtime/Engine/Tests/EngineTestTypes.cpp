/*
 * Gives the test actors behaviour that leaves a trace: remote calls and input bindings change
 * counters and arrays that a test reads afterwards. The network actor also picks the members it
 * replicates, and the game mode makes the character the default pawn, which is how its bindings
 * come into play.
 */
#include "EngineTestTypes.h"

#include "Components/InputComponent.h"

ATestNetActor::ATestNetActor()
{
	bReplicates = true;
}

void ATestNetActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ATestNetActor, Listed);
	DOREPLIFETIME(ATestNetActor, Referenced);
	DOREPLIFETIME(ATestNetActor, Label);
}

bool ATestNetActor::ServerSetListed_Validate(int32 NewValue)
{
	return NewValue >= 0;
}

void ATestNetActor::ServerSetListed_Implementation(int32 NewValue)
{
	++ServerCallRuns;
	Listed = NewValue;
}

void ATestNetActor::MulticastCount_Implementation(int32 Amount)
{
	MulticastRuns += Amount;
}

void ATestCharacter::SetupPlayerInputBindings(UInputComponent* PlayerInputComponent)
{
	++InputSetups;
	PlayerInputComponent->BindAxis(FName(u"MoveForward"), this, &ATestCharacter::MoveForward);
	PlayerInputComponent->BindAxis(FName(u"Turn"), this, &ATestCharacter::Turn);
	PlayerInputComponent->BindAction(FName(u"ResetVR"), IE_Pressed, this, &ATestCharacter::ResetView);
}

void ATestCharacter::MoveForward(float Value)
{
	// Axis bindings are called every frame, even with a sum of 0, so only frames with movement add
	// an entry.
	if (Value != 0.f) { ForwardValues.Add(Value); }
}

void ATestCharacter::Turn(float Value)
{
	AddControllerYawInput(Value);
}

ATestGameMode::ATestGameMode()
{
	DefaultPawnClass = ATestCharacter::StaticClass();
}
