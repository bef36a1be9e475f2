/*
 * Declares the reflected types the tests examine, chosen so that the member kinds, function kinds
 * and specifiers they check each appear on a small class. UTestThing carries most of them,
 * UTestSubThing overrides its native event, and the linked pair makes two class records depend on
 * each other. Names, order, default values and specifiers are all compared literally in the tests,
 * so a change here has to be matched there.
 */
#pragma once

#include "CoreMinimal.h"
#include "Net/UnrealNetwork.h"
#include "UObject/Object.h"
#include "ReflectionTestTypes.generated.h"

UENUM(BlueprintType)
enum class ETestPhase : uint8
{
	Waiting,
	Running UMETA(DisplayName = "Running"),
	Done = 5,
};

UENUM()
enum ETestPlain : uint8
{
	First,
	Second,
};

USTRUCT(BlueprintType)
struct FTestRecord
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	UObject* Target = nullptr;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestCountDelegate, int32, NewCount);

UCLASS(config = Game, notplaceable)
class UTestThing : public UObject
{
	GENERATED_BODY()

public:
	UTestThing();

	UFUNCTION(BlueprintCallable, Category = "Test")
	void AddCount(int32 Amount);

	UFUNCTION(BlueprintPure)
	int32 GetCount() const;

	// Callers use ChooseNumber, which runs a script override if the class has one and otherwise
	// ChooseNumber_Implementation.
	UFUNCTION(BlueprintNativeEvent)
	int32 ChooseNumber(const FString& Why, UObject* Context);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void K2_Ping();

	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable)
	void ServerSetCount(int32 NewCount);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastBump(float By);

	UFUNCTION(Exec, BlueprintImplementableEvent)
	void SetCheat(int32 Value);

	UFUNCTION(BlueprintCallable)
	static int32 Twice(int32 Value);

	UFUNCTION(BlueprintCallable)
	bool SplitName(const FString& Full, FString& OutFirst);

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Replicated)
	int32 Count = 0;

	// Carries the net flag but is missing from GetLifetimeReplicatedProps, so it does not appear
	// among the replicated properties.
	UPROPERTY(Replicated)
	float NotSent = 0.f;

	UPROPERTY(Transient)
	TArray<UObject*> Held;

	UPROPERTY()
	TMap<int32, UObject*> HeldByKey;

	UPROPERTY()
	FTestRecord Record;

	UPROPERTY()
	ETestPhase Phase = ETestPhase::Waiting;

	UPROPERTY()
	TEnumAsByte<ETestPlain> Plain;

	// Weak, so it does not keep its object alive through a collection, unlike Held, HeldByKey and
	// Record.Target.
	UPROPERTY()
	TWeakObjectPtr<UObject> Watched;

	// This and the next two members have no UPROPERTY, so they are plain C++ state outside the
	// class record.
	bool bRejectServerCalls = false;
	float Bumped = 0.f;
	int32 ConstructorRuns = 0;

protected:
	UPROPERTY(VisibleAnywhere)
	int32 Hidden = 7;
};

UCLASS()
class UTestSubThing : public UTestThing
{
	GENERATED_BODY()

public:
	int32 ChooseNumber_Implementation(const FString& Why, UObject* Context) override;
};

// Needed because the parent's Child member names this type before it is defined.
class UTestLinkedChild;

// A member of the super names the subclass, so the subclass's record is built
// while the super's is still gaining members.
UCLASS()
class UTestLinkedParent : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UTestLinkedChild* Child = nullptr;

	UPROPERTY()
	int32 AfterChild = 0;
};

UCLASS()
class UTestLinkedChild : public UTestLinkedParent
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 OwnValue = 0;
};
