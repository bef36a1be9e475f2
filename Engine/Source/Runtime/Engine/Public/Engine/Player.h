#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Player.generated.h"

class APlayerController;

// Someone who plays: a local player of this machine or, on a server, the
// connection of a remote one.
UCLASS(transient)
class UPlayer : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient)
	APlayerController* PlayerController = nullptr;
};
