#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "StridoTestAIController.generated.h"

// A controller that is not a player's, as an AI's is.
UCLASS()
class AStridoTestAIController : public AController
{
	GENERATED_BODY()
};
