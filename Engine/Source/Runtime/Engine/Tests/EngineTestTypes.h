#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameMode.h"
#include "Net/UnrealNetwork.h"
#include "EngineTestTypes.generated.h"

// A replicated actor with one listed member, one net-flagged member left
// out of the list, a reference, and remote calls that count where they run.
UCLASS()
class ATestNetActor : public AActor
{
	GENERATED_BODY()

public:
	ATestNetActor();
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetListed(int32 NewValue);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastCount(int32 Amount);

	UPROPERTY(Replicated)
	int32 Listed = 0;

	UPROPERTY(Replicated)
	int32 NetFlaggedOnly = 0;

	UPROPERTY(Replicated)
	AActor* Referenced = nullptr;

	UPROPERTY(Replicated)
	FString Label;

	int32 MulticastRuns = 0;
	int32 ServerCallRuns = 0;
};

// Holds actors in a reflected array.
UCLASS()
class ATestHolderActor : public AActor
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<AActor*> Held;

	int32 TimerCalls = 0;
	void OnTimer() { ++TimerCalls; }
};

UCLASS()
class ATestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	void SetupPlayerInputBindings(UInputComponent* PlayerInputComponent) override;
	void MoveForward(float Value);
	void Turn(float Value);
	void ResetView() { ++ResetViewPresses; }

	TArray<float> ForwardValues;
	int32 InputSetups = 0;
	int32 ResetViewPresses = 0;
};

UCLASS()
class ATestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ATestGameMode();
};
