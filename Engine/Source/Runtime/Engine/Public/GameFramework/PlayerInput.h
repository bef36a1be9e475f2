#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "PlayerInput.generated.h"

class UInputComponent;

// One local player's keys: their current values and the events of the
// frame, read through the project's mappings into the input components.
UCLASS(transient, config = Input)
class UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	// A key event: pressed keys read 1 (or the amount) until released.
	bool InputKey(const FKey& Key, EInputEvent Event, float AmountDepressed = 1.f);
	// An analog value: a stick or treadmill axis keeps it until the next
	// value; mouse movement counts for one frame.
	bool InputAxis(const FKey& Key, float Delta);

	// The current value of a key, unscaled.
	float GetKeyValue(const FKey& Key) const;
	bool IsPressed(const FKey& Key) const;

	// Calls the bindings of the stack, top (last) first: actions whose keys
	// had the bound event this frame, then every axis with the sum of its
	// keys' values times their scales. A binding that consumes its input
	// hides those keys from the components below; while paused only the
	// bindings that run when paused are called.
	void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused);

private:
	struct FKeyState
	{
		float Value = 0.f;
		bool bDown = false;
		bool bAnalog = false;
		bool bFrameDelta = false;
		bool bConsumed = false;
		uint8 EventCounts[IE_MAX] = {};
	};

	void RebuildMappingsIfStale();
	FKeyState& FindOrAddKeyState(const FKey& Key);

	TMap<FKey, FKeyState> KeyStates;
	int32 MappingRevision = -1;
	TMap<FName, TArray<TPair<FKey, float>>> AxisKeys;
	TMap<FName, TArray<FKey>> ActionKeys;
};
