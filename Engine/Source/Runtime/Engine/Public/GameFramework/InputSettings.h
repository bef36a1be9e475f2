#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "InputSettings.generated.h"

// A key feeding an axis, with the factor its value is multiplied by.
struct FInputAxisKeyMapping
{
	FName AxisName;
	float Scale = 1.f;
	FKey Key;
};

// A key that triggers an action.
struct FInputActionKeyMapping
{
	FName ActionName;
	FKey Key;
	bool bShift = false;
	bool bCtrl = false;
	bool bAlt = false;
	bool bCmd = false;
};

// The project's input settings: which keys feed which axes and actions.
// Read from the project's Config/DefaultInput.ini (under the game folder)
// in the engine's ini syntax, section [/Script/Engine.InputSettings]:
//   +AxisMappings=(AxisName="MoveForward",Key=W,Scale=1.0)
//   +ActionMappings=(ActionName="ResetVR",Key=R)
// "+" adds an entry, "-" removes an equal one, "!AxisMappings=ClearArray"
// empties the list. Lines that cannot be read are skipped.
UCLASS(config = Input)
class UInputSettings : public UObject
{
	GENERATED_BODY()

public:
	// The settings object, loaded from the project's file on first use.
	static UInputSettings* GetInputSettings();
	// Where the project's file is: <game dir>Config/DefaultInput.ini.
	static FString GetDefaultInputFilePath();

	// Replaces the mappings with a file's (false, mappings emptied, when it
	// cannot be read) or a text's.
	bool LoadFromFile(const FString& Path);
	void LoadFromString(const FString& Text);

	void GetAxisMappingsByName(FName AxisName, TArray<FInputAxisKeyMapping>& OutMappings) const;
	void GetActionMappingsByName(FName ActionName, TArray<FInputActionKeyMapping>& OutMappings) const;

	TArray<FInputAxisKeyMapping> AxisMappings;
	TArray<FInputActionKeyMapping> ActionMappings;

	// Raised each time the mappings are loaded, so players rebuild theirs.
	int32 GetRevision() const { return Revision; }

private:
	bool bLoaded = false;
	int32 Revision = 0;
};
