/*
 * Collects key and axis events and turns them into calls of the bound handlers. InputKey and
 * InputAxis only record into KeyStates. ProcessInputStack, meant to run once a frame, refreshes
 * its name-to-key tables if the settings changed, walks the components from last to first, and
 * finally clears what belonged to the frame. A key consumed by one binding is passed over by later
 * ones until then. Held keys and stick positions keep their Value, so they feed their axes again
 * next frame without a new event.
 */
#include "GameFramework/PlayerInput.h"

#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"

namespace
{
// Mouse movement is a delta of the frame; other axes are positions.
bool IsFrameDeltaKey(const FKey& Key)
{
	return Key == EKeys::MouseX || Key == EKeys::MouseY;
}

bool IsBindingAlive(bool bHasBoundObject, const FWeakObjectPtr& BoundObject)
{
	// A binding without an object cannot go stale; one with an object runs only while that object
	// is valid.
	return !bHasBoundObject || BoundObject.IsValid();
}
}

UPlayerInput::FKeyState& UPlayerInput::FindOrAddKeyState(const FKey& Key)
{
	return KeyStates.FindOrAdd(Key);
}

bool UPlayerInput::InputKey(const FKey& Key, EInputEvent Event, float AmountDepressed)
{
	// Event indexes EventCounts below, so values past the end are turned away first.
	if (Event >= IE_MAX) { return false; }
	FKeyState& State = FindOrAddKeyState(Key);
	switch (Event)
	{
	case IE_Pressed:
	case IE_Repeat:
		State.bDown = true;
		State.Value = AmountDepressed;
		break;
	case IE_Released:
		State.bDown = false;
		State.Value = 0.f;
		break;
	default:
		break;
	}
	++State.EventCounts[Event];
	return true;
}

bool UPlayerInput::InputAxis(const FKey& Key, float Delta)
{
	FKeyState& State = FindOrAddKeyState(Key);
	State.bAnalog = true;
	State.bFrameDelta = IsFrameDeltaKey(Key);
	// Mouse moves of 2 and 3 in one frame add up to 5; a stick reporting 0.2 and then 0.3 stands
	// at 0.3.
	State.Value = State.bFrameDelta ? State.Value + Delta : Delta;
	++State.EventCounts[IE_Axis];
	return true;
}

float UPlayerInput::GetKeyValue(const FKey& Key) const
{
	const FKeyState* State = KeyStates.Find(Key);
	return State ? State->Value : 0.f;
}

bool UPlayerInput::IsPressed(const FKey& Key) const
{
	const FKeyState* State = KeyStates.Find(Key);
	return State && State->bDown;
}

void UPlayerInput::RebuildMappingsIfStale()
{
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	// Comparing one number keeps the usual frame cheap; the tables are rebuilt only when the
	// revision differs.
	if (MappingRevision == Settings->GetRevision()) { return; }
	MappingRevision = Settings->GetRevision();
	AxisKeys.Empty();
	ActionKeys.Empty();
	for (const FInputAxisKeyMapping& Mapping : Settings->AxisMappings)
	{
		AxisKeys.FindOrAdd(Mapping.AxisName).Add(TPair<FKey, float>{Mapping.Key, Mapping.Scale});
	}
	for (const FInputActionKeyMapping& Mapping : Settings->ActionMappings)
	{
		// Two mappings that differ only in their modifiers leave a single entry for the key.
		ActionKeys.FindOrAdd(Mapping.ActionName).AddUnique(Mapping.Key);
	}
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused)
{
	RebuildMappingsIfStale();
	for (int32 StackIndex = InputComponentStack.Num() - 1; StackIndex >= 0; --StackIndex)
	{
		UInputComponent* Component = InputComponentStack[StackIndex];
		if (!IsValid(Component)) { continue; }

		// Each binding is copied before its handler runs (a handler may bind
		// or unbind input, moving the array); the copy shares the handler, so
		// it allocates nothing. Bindings added during the frame wait for the
		// next one.
		const int32 NumActions = Component->ActionBindings.Num();
		// The second test covers a handler that unbinds actions and shortens the array.
		for (int32 ActionIndex = 0; ActionIndex < NumActions && ActionIndex < Component->ActionBindings.Num(); ++ActionIndex)
		{
			const FInputActionBinding Binding = Component->ActionBindings[ActionIndex];
			const TArray<FKey>* Keys = ActionKeys.Find(Binding.ActionName);
			if (!Keys) { continue; }
			bool bTriggered = false;
			for (const FKey& Key : *Keys)
			{
				FKeyState* State = KeyStates.Find(Key);
				if (!State || State->bConsumed || State->EventCounts[Binding.KeyEvent] == 0) { continue; }
				bTriggered = true;
				// There is no break after this: the action's remaining keys are checked too, and
				// those that fired are consumed as well.
				if (Binding.bConsumeInput) { State->bConsumed = true; }
			}
			const bool bRuns = bTriggered && (!bGamePaused || Binding.bExecuteWhenPaused);
			if (bRuns && IsBindingAlive(Binding.bHasBoundObject, Binding.BoundObject)) { Binding.ActionDelegate.ExecuteIfBound(); }
		}

		TArray<FInputAxisBinding>& Axes = Component->AxisBindings;
		for (int32 AxisIndex = 0; AxisIndex < Axes.Num(); ++AxisIndex)
		{
			const FName AxisName = Axes[AxisIndex].AxisName;
			const bool bConsume = Axes[AxisIndex].bConsumeInput;
			float Value = 0.f;
			if (const TArray<TPair<FKey, float>>* Keys = AxisKeys.Find(AxisName))
			{
				for (const TPair<FKey, float>& Mapping : *Keys)
				{
					FKeyState* State = KeyStates.Find(Mapping.Key);
					if (!State || State->bConsumed) { continue; }
					// With W at scale 1 and S at -1, holding both at full value gives 1 * 1 + 1 *
					// -1 = 0.
					Value += State->Value * Mapping.Value;
					if (bConsume) { State->bConsumed = true; }
				}
			}
			// Stored before the pause check, so the value stays current even when the handler is
			// skipped.
			Axes[AxisIndex].AxisValue = Value;
			if (bGamePaused && !Axes[AxisIndex].bExecuteWhenPaused) { continue; }
			const FInputAxisBinding Binding = Axes[AxisIndex];
			if (IsBindingAlive(Binding.bHasBoundObject, Binding.BoundObject)) { Binding.AxisDelegate.ExecuteIfBound(Value); }
			// The handler may have destroyed the component, in which case its other axes are left
			// alone.
			if (!IsValid(Component)) { break; }
		}
		// Components lower in the stack get no input this frame.
		if (Component->bBlockInput) { break; }
	}
	// The frame's events and mouse movement are spent.
	for (auto& Pair : KeyStates)
	{
		FKeyState& State = Pair.Value;
		State.bConsumed = false;
		for (uint8& Count : State.EventCounts) { Count = 0; }
		if (State.bFrameDelta) { State.Value = 0.f; }
	}
}
