#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "LocalPlayer.generated.h"

class UGameInstance;

// A player sitting at this machine, with the input controller it plays on.
UCLASS(transient)
class ULocalPlayer : public UPlayer
{
	GENERATED_BODY()

public:
	UGameInstance* GetGameInstance() const;
	UWorld* GetWorld() const override;
	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }

private:
	int32 ControllerId = 0;
};
