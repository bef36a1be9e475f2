#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "Player/HMDType.h"
#include "TarnelPlayerController.generated.h"

// The controller of every human player. It reports this machine's kind of
// head-mounted display, applies look input to the control rotation without
// the engine's input scales, and carries two flags for content.
UCLASS(config = Game, NotPlaceable)
class KORVANE_UE4_PROJECT_API ATarnelPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	void BeginPlay() override;
	void PostInitializeComponents() override;

	// Lowers the pending pitch by exactly Val: no input scale, and applied
	// also while look input is ignored.
	UFUNCTION(BlueprintCallable, Category = "Input")
	virtual void AddPitchInput(float Val) override;

	// Raises the pending yaw by exactly Val: no input scale, and applied also
	// while look input is ignored.
	UFUNCTION(BlueprintCallable, Category = "Input")
	virtual void AddYawInput(float Val) override;

	// The kind of this machine's own display device, enabled or not; None
	// without a device or for a kind the game does not tell apart. The
	// controller's player plays no part, so on a server a remote player's
	// controller reports the server's display.
	UFUNCTION(BlueprintCallable, Category = "HMD")
	TEnumAsByte<EHMDType> GetCurrentHMDType();

	// Stores state in bPlayerInMapTransitionState on the server; from the
	// owning client it travels there.
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Map")
	void ServerSetPlayerMapTransitionState(bool state);

	// For content; no code of the game reads or writes it.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Respawn")
	bool bIsRespawning = false;

	// Whether the player is in a map transition; reaches the owning client.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Map")
	bool bPlayerInMapTransitionState = true;
};
