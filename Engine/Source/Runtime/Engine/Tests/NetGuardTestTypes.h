#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerStart.h"
#include "Net/UnrealNetwork.h"
#include "NetGuardTestTypes.generated.h"

// A start held inside a structure, for references nested in parameters.
USTRUCT()
struct FTestStartHolder
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Number = 0;

	UPROPERTY()
	APlayerStart* Start = nullptr;
};

// A replicated actor whose remote calls of every kind and parameter type
// count where they run and keep what they received, so that a test can see
// whether a crafted message reached it.
UCLASS()
class ATestGuardedActor : public AActor
{
	GENERATED_BODY()

public:
	ATestGuardedActor();
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetCount(int32 NewCount);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTakeStart(APlayerStart* Start);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTakeStartClass(TSubclassOf<APlayerStart> StartClass);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTakeFlags(const TArray<uint8>& Flags);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTakeStarts(const TArray<APlayerStart*>& Starts);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTakeHolder(const FTestStartHolder& Holder);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTakeStartMap(const TMap<int32, APlayerStart*>& StartsByNumber);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTakeText(const FString& Text);

	UFUNCTION(Client, Reliable)
	void ClientSetCount(int32 NewCount);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastSetCount(int32 NewCount);

	UFUNCTION()
	void LocalSetCount(int32 NewCount);

	UPROPERTY(Replicated)
	int32 Count = 0;

	UPROPERTY(Replicated)
	APlayerStart* TargetStart = nullptr;

	UPROPERTY(Replicated)
	AActor* Referenced = nullptr;

	UPROPERTY(Replicated)
	FString Label;

	int32 Runs = 0;
	APlayerStart* TakenStart = nullptr;
	UClass* TakenStartClass = nullptr;
	int32 NumTakenFlags = 0;
	int32 NumTakenStarts = 0;
	int32 TakenTextLength = 0;
};
