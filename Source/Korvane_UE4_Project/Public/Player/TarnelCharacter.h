#pragma once

#include "Camera/CameraComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MotionControllerComponent.h"
#include "Player/HMDType.h"
#include "StridoControllerComponent.h"
#include "TarnelPlayerStart.h"
#include "TimerManager.h"
#include "UObject/WeakObjectPtr.h"
#include "TarnelCharacter.generated.h"

class AController;
class UInputComponent;

// The pawn of every human player: a camera rig that follows the headset, a
// chain of scene components and a mesh per hand, two motion controllers, a
// second body mesh and the treadmill controller component. It walks along
// the treadmill's heading once a treadmill has been found, otherwise
// relative to its camera; look input by controller passes only while there
// is no treadmill, or in developer mode. It has health, dies at zero, asks
// the game mode for a respawn once content allows it and regenerates below
// half health.
UCLASS(config = Game)
class KORVANE_UE4_PROJECT_API ATarnelCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	// Builds the component tree; also runs for the class default object.
	ATarnelCharacter();

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// The engine's begin play (content's event sees Health still 0), then the
	// display kind, health, camera rotation mode and treadmill flags.
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void PostInitializeComponents() override;
	// Binds "MoveForward", "MoveRight", "ResetVR", "Turn" and "LookUp".
	void SetupPlayerInputBindings(UInputComponent* PlayerInputComponent) override;
	// Look input reaches the controller only without a treadmill, or in
	// developer mode.
	void AddControllerPitchInput(float Val) override;
	void AddControllerYawInput(float Val) override;

	// None without a controller; otherwise the kind of this machine's own
	// display, whoever the controller is.
	UFUNCTION(BlueprintCallable, Category = "HMD")
	TEnumAsByte<EHMDType> GetCurrentHMDType();

	// Stores the kind here; a copy without authority also sends it to the
	// server, which replicates it to every machine.
	UFUNCTION(BlueprintCallable, Category = "HMD")
	void SetHMDMode(TEnumAsByte<EHMDType> _HMDMode);

	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "HMD")
	void ServerSetHMDMode(TEnumAsByte<EHMDType> _HMDMode);

	// Whether the controller is the world's first player controller (also
	// true when there is neither).
	UFUNCTION(BlueprintCallable, Category = "Player")
	bool IsLocalPlayer();

	// True only in a play-in-editor world.
	UFUNCTION(BlueprintCallable, Category = "Player")
	bool IsRunningInEditor();

	// Records the start at which the pawn was placed, and the start's world
	// yaw (0 for a start without a root component; none records none and 0).
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Spawn")
	void ServerSetPlayerSpawnPoint(ATarnelPlayerStart* theSpot);

	// The same record, on the server and on every client.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSetPlayerSpawnPoint(ATarnelPlayerStart* theSpot);

protected:
	// Resets the treadmill's step count once per process, whichever pawn
	// calls first; reached by name only.
	UFUNCTION()
	void OnInitStridoDone();

public:
	// Content's damage: applied on every machine by the server, or on this
	// machine alone without authority. Point damage from the pawn's own
	// controller is ignored; a pawn without a controller ignores all damage.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void ProcessDamage(float totalDamage, AController* attackInstigator, bool isPointDamage);

	UFUNCTION(NetMulticast, Reliable)
	void ApplyDamageMulticast(float totalDamage);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerHealthRegen();

	UFUNCTION(NetMulticast, Reliable)
	void HealthRegenMulticast();

	UFUNCTION(BlueprintCallable, Category = "Health")
	float GetHealth();

	// Sets Health and nothing else: no bounds, no death.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetHealth(float val);

	UFUNCTION(BlueprintPure, Category = "Health")
	bool GetWhetherPlayerCanTakeDamage();

	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetWhetherPlayerCanTakeDamage(bool takesDamage);

	// Content's own: raised and implemented by content only.
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Health")
	void K2_PlayerIsDying();

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "UI")
	void K2_InitializePlayerUI();

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Camera")
	USceneComponent* VRCameraBase = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Mesh")
	USceneComponent* CharacterMeshOffset = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Mesh")
	USkeletalMeshComponent* CharacterSkelMesh = nullptr;

	// The player's point of view; the game mode's respawn reads its yaw.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Camera")
	UCameraComponent* FirstPersonCameraComponent = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	UMotionControllerComponent* SteamVRControllerRight = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	UMotionControllerComponent* SteamVRControllerLeft = nullptr;

	// The left hand's chain, top down.
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USceneComponent* SteamVRHand2_CameraOffset = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USceneComponent* SteamVRHand2_Base = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USceneComponent* SteamVRLeft_LocalOffset = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USkeletalMeshComponent* SteamVRLeft_SkeletalMesh = nullptr;

	// The right hand's chain, top down.
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USceneComponent* SteamVRHand1_CameraOffset = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USceneComponent* SteamVRHand1_Base = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USceneComponent* SteamVRRight_LocalOffset = nullptr;

	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Hands")
	USkeletalMeshComponent* SteamVRRight_SkeletalMesh = nullptr;

	// For content: no code of the game turns by rate.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Camera")
	float BaseTurnRate = 45.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Camera")
	float BaseLookUpRate = 45.f;

	// The display kind of the player who controls the pawn.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Replicated, Category = "HMD")
	TEnumAsByte<EHMDType> HMDMode = EHMDType::None;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "StridoSDK")
	UStridoControllerComponent* StridoControllerComponent = nullptr;

private:
	// 0 until begin play fills it; exactly -1 makes the pawn immune.
	UPROPERTY(Replicated)
	float Health = 0.f;

public:
	// For content; no code of the game writes it.
	UPROPERTY(BlueprintReadOnly, Category = "Health")
	int32 currentPlayerHealth = 0;

	// The fields below marked Replicated but left out of the replication list
	// never travel: each machine keeps its own.
	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Health")
	bool bCanRegenHealth = false;

	UPROPERTY(BlueprintReadOnly, Replicated, Category = "Weapons")
	bool bAllowFiringWeapon = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Health")
	float MaxHealth = 100.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Health")
	float RegenAmount = 5.f;

	// Seconds between two looks of the respawn poll.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "Respawn")
	float PlayerRespawnTime = 0.2f;

	// Content sets it, on the server's copy, once the dead pawn may respawn.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Respawn")
	bool respawnPlayer = false;

	// Refreshed at begin play and at every non-zero movement input.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	bool isStridoFound = false;

	// Look input by controller also while a treadmill has been found.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	bool isDeveloperModeOn = false;

	// Written by content; the game mode's respawn turns the player by it.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Respawn")
	float PlayerDeathYaw = 0.f;

	// Read and written by content through its accessors only.
	bool bPlayerCanTakeDamage = true;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Health")
	bool bDeathTriggered = false;

	// Content's materials; the pawn does not keep them alive.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Mesh")
	TWeakObjectPtr<UMaterialInstanceDynamic> UE4Body_Mat_Inst;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Mesh")
	TWeakObjectPtr<UMaterialInstanceDynamic> UE4Logo_Mat_Inst;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Mesh")
	TWeakObjectPtr<UMaterialInstanceDynamic> UE4NoHead_Body_Mat_Inst;

	// The start at which the pawn was placed (not kept alive by the pawn),
	// and its world yaw. For content: no code of the game reads them.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Replicated, Category = "Spawn")
	TWeakObjectPtr<ATarnelPlayerStart> PlayerSpawnPoint;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Replicated, Category = "Spawn")
	float PlayerStartYaw = 0.f;

	FTimerHandle RegenDelayTimerHandle;
	FTimerHandle RegenTimerHandle;
	FTimerHandle RespawnTimerHandle;

protected:
	// Movement input: along the treadmill's heading once a treadmill has been
	// found, otherwise relative to the camera. 0 does nothing.
	void MoveForward(float Value);
	void MoveRight(float Value);
	// Resets the headset's orientation and position (only while enabled).
	void OnResetVR();

	// The death step: other pawns pass through; on the server the death is
	// counted and the respawn poll starts.
	void KillPlayer();
	// One look of the respawn poll.
	void OnRespawnTimer();
	// One regeneration step, below half health.
	void RegenerateHealth();
	// The regeneration timer ran out: ask the server for the next step.
	void OnRegenTimer();

private:
	// Sub-object names of one hand's chain, top down.
	struct FHandChainNames
	{
		const TCHAR* CameraOffset;
		const TCHAR* Base;
		const TCHAR* LocalOffset;
		const TCHAR* Mesh;
	};
	void CreateHandChain(const FHandChainNames& Names, USceneComponent*& CameraOffset, USceneComponent*& Base,
		USceneComponent*& LocalOffset, USkeletalMeshComponent*& Mesh);
	void StoreSpawnPoint(ATarnelPlayerStart* theSpot);

	// Set by the first OnInitStridoDone of the process, never cleared.
	static bool bStridoStepResetDone;
};
