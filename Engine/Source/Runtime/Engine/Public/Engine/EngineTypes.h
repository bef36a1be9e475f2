#pragma once

#include "CoreMinimal.h"

// Channels a collision response is kept for.
enum ECollisionChannel : uint8
{
	ECC_WorldStatic,
	ECC_WorldDynamic,
	ECC_Pawn,
	ECC_Visibility,
	ECC_Camera,
	ECC_PhysicsBody,
	ECC_Vehicle,
	ECC_Destructible,
	ECC_MAX,
};

enum ECollisionResponse : uint8
{
	ECR_Ignore,
	ECR_Overlap,
	ECR_Block,
	ECR_MAX,
};

namespace EEndPlayReason
{
enum Type : uint8
{
	Destroyed,
	LevelTransition,
	EndPlayInEditor,
	RemovedFromWorld,
	Quit,
};
}

// What SpawnActor does when the new actor would overlap a blocking one.
enum class ESpawnActorCollisionHandlingMethod : uint8
{
	// The class's own choice (always spawn).
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

namespace EWorldType
{
enum Type : uint8
{
	None,
	Game,
	Editor,
	PIE,
	EditorPreview,
	GamePreview,
	Inactive,
};
}
