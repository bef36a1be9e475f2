/*
 * Builds the player's pawn for headset play, sets its starting values and remembers where it
 * spawned. The constructor hangs the camera, the body and two hand chains from the capsule.
 * BeginPlay finds the display type, and a client sends its own to the server, from where HMDMode
 * replicates. Spawn points arrive from the game mode and end in StoreSpawnPoint, which fills two
 * replicated fields. Health is filled here and spent by the damage code of the same class.
 */
#include "Player/TarnelCharacter.h"

#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HMDTypeOfThisMachine.h"
#include "HeadMountedDisplayFunctionLibrary.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MotionControllerComponent.h"
#include "Net/UnrealNetwork.h"
#include "Player/TarnelPlayerController.h"
#include "StridoControllerComponent.h"
#include "StridoControllerPluginFunctionLibrary.h"
#include "TarnelPlayerStart.h"

ATarnelCharacter::ATarnelCharacter()
{
	UCapsuleComponent* Capsule = GetCapsuleComponent();
	Capsule->InitCapsuleSize(42.f, 96.f);

	VRCameraBase = CreateDefaultSubobject<USceneComponent>(TEXT("VRCameraPivot"));
	VRCameraBase->SetupAttachment(Capsule);

	FirstPersonCameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("FirstPersonCamera"));
	FirstPersonCameraComponent->SetupAttachment(VRCameraBase);
	// Relative to the capsule's centre, which lies 96 above its bottom, so the camera starts 160
	// units above the bottom.
	FirstPersonCameraComponent->SetRelativeLocation(FVector(0.f, 0.f, 64.f));
	// Only the starting value: BeginPlay sets it again, depending on whether a headset is enabled.
	FirstPersonCameraComponent->bUsePawnControlRotation = true;

	CharacterMeshOffset = CreateDefaultSubobject<USceneComponent>(TEXT("Character Mesh Offset"));
	CharacterMeshOffset->SetupAttachment(Capsule);

	CharacterSkelMesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Character Body Common"));
	CharacterSkelMesh->SetupAttachment(CharacterMeshOffset);

	// The left hand fills the Hand2 members and the right hand the Hand1 members; swapping them
	// would exchange the hands for whatever reads these fields.
	CreateHandChain({TEXT("Left Controller Camera Offset"), TEXT("Left Controller Base Node"), TEXT("Left Controller Local Offset"),
						TEXT("Left Controller Mesh")},
		SteamVRHand2_CameraOffset, SteamVRHand2_Base, SteamVRLeft_LocalOffset, SteamVRLeft_SkeletalMesh);
	CreateHandChain({TEXT("Right Controller Camera Offset"), TEXT("Right Controller Base Node"), TEXT("Right Controller Local Offset"),
						TEXT("Right Controller Mesh")},
		SteamVRHand1_CameraOffset, SteamVRHand1_Base, SteamVRRight_LocalOffset, SteamVRRight_SkeletalMesh);

	StridoControllerComponent = CreateDefaultSubobject<UStridoControllerComponent>(TEXT("StridoControllerComponent"));

	// The motion controllers hang from nothing: tracking alone places them.
	SteamVRControllerRight = CreateDefaultSubobject<UMotionControllerComponent>(TEXT("SteamVR Controller Right"));
	SteamVRControllerRight->Hand = EControllerHand::Right;
	SteamVRControllerLeft = CreateDefaultSubobject<UMotionControllerComponent>(TEXT("SteamVR Controller Left"));
	SteamVRControllerLeft->Hand = EControllerHand::Left;
}

// The pointers are passed by reference so that the caller's members receive the new components.
// Call it only from the constructor, the one place where the engine allows default subobjects to
// be created.
void ATarnelCharacter::CreateHandChain(const FHandChainNames& Names, USceneComponent*& CameraOffset, USceneComponent*& Base,
	USceneComponent*& LocalOffset, USkeletalMeshComponent*& Mesh)
{
	// The chain is made whole first, then linked from the top down.
	CameraOffset = CreateDefaultSubobject<USceneComponent>(Names.CameraOffset);
	Base = CreateDefaultSubobject<USceneComponent>(Names.Base);
	LocalOffset = CreateDefaultSubobject<USceneComponent>(Names.LocalOffset);
	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(Names.Mesh);
	CameraOffset->SetupAttachment(GetCapsuleComponent());
	Base->SetupAttachment(CameraOffset);
	LocalOffset->SetupAttachment(Base);
	Mesh->SetupAttachment(LocalOffset);
}

void ATarnelCharacter::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ATarnelCharacter, Health);
	DOREPLIFETIME(ATarnelCharacter, HMDMode);
	DOREPLIFETIME(ATarnelCharacter, PlayerSpawnPoint);
	DOREPLIFETIME(ATarnelCharacter, PlayerStartYaw);
}

void ATarnelCharacter::BeginPlay()
{
	// 1. The engine's begin play raises content's event before anything here.
	Super::BeginPlay();

	// 2. A play-in-editor session has no display worth reporting.
	if (!IsRunningInEditor())
	{
		HMDMode = GetCurrentHMDType();
		if (GetLocalRole() < ROLE_Authority)
		{
			// The assignment above changes this client's copy only; the server has to hold the
			// value before it can replicate to others. For a pawn this client does not own, the
			// engine drops the call.
			ServerSetHMDMode(HMDMode);
		}
	}

	// 3.
	Health = MaxHealth;

	// 4. With a headset on, the headset turns the camera.
	FirstPersonCameraComponent->bUsePawnControlRotation = !UHeadMountedDisplayFunctionLibrary::IsHeadMountedDisplayEnabled();

	// 5. and 6.
	UStridoControllerPluginFunctionLibrary::IsStridoFound(isStridoFound);
	isDeveloperModeOn = StridoControllerComponent->IsDeveloperMode();
}

void ATarnelCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void ATarnelCharacter::PostInitializeComponents()
{
	Super::PostInitializeComponents();
}

TEnumAsByte<EHMDType> ATarnelCharacter::GetCurrentHMDType()
{
	// A pawn that nobody possesses yet gives None, even on a machine with a headset.
	if (!GetController())
	{
		return EHMDType::None;
	}
	// The controller's answer is this machine's display, whatever the
	// controller; the same holds for a controller of another class.
	if (ATarnelPlayerController* PlayerController = Cast<ATarnelPlayerController>(GetController()))
	{
		return PlayerController->GetCurrentHMDType();
	}
	return GetHMDTypeOfThisMachine();
}

// On a client this sets the local copy at once and forwards the value. The server's implementation
// calls this method again, and there the role test fails, which ends the round trip.
void ATarnelCharacter::SetHMDMode(TEnumAsByte<EHMDType> _HMDMode)
{
	HMDMode = _HMDMode;
	if (GetLocalRole() < ROLE_Authority)
	{
		ServerSetHMDMode(_HMDMode);
	}
}

bool ATarnelCharacter::ServerSetHMDMode_Validate(TEnumAsByte<EHMDType> _HMDMode)
{
	return true;
}

void ATarnelCharacter::ServerSetHMDMode_Implementation(TEnumAsByte<EHMDType> _HMDMode)
{
	SetHMDMode(_HMDMode);
}

// Compares with the first player controller only, so the pawn of a second local player gives
// false.
bool ATarnelCharacter::IsLocalPlayer()
{
	const UWorld* World = GetWorld();
	const APlayerController* FirstPlayerController = World ? World->GetFirstPlayerController() : nullptr;
	return GetController() == FirstPlayerController;
}

bool ATarnelCharacter::IsRunningInEditor()
{
	const UWorld* World = GetWorld();
	return World && World->IsPlayInEditor();
}

bool ATarnelCharacter::ServerSetPlayerSpawnPoint_Validate(ATarnelPlayerStart* theSpot)
{
	return true;
}

// The game mode finds this function by its name and passes the start under the parameter name
// theSpot. Renaming the function would make that lookup fail quietly, and no spawn point would be
// recorded.
void ATarnelCharacter::ServerSetPlayerSpawnPoint_Implementation(ATarnelPlayerStart* theSpot)
{
	StoreSpawnPoint(theSpot);
}

void ATarnelCharacter::MulticastSetPlayerSpawnPoint_Implementation(ATarnelPlayerStart* theSpot)
{
	StoreSpawnPoint(theSpot);
}

void ATarnelCharacter::StoreSpawnPoint(ATarnelPlayerStart* theSpot)
{
	PlayerSpawnPoint = theSpot;
	const USceneComponent* StartRoot = theSpot ? theSpot->GetRootComponent() : nullptr;
	// The yaw is copied, so turning the start later does not change it. No start, or one without a
	// root component, gives 0, which cannot be told from a start that really faces yaw 0.
	PlayerStartYaw = StartRoot ? StartRoot->GetComponentRotation().Yaw : 0.f;
}
