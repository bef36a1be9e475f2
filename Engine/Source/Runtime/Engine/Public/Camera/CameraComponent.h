#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "CameraComponent.generated.h"

// A point of view. With bUsePawnControlRotation its world rotation follows
// the control rotation of the pawn's controller each frame.
UCLASS()
class UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent();
	void TickComponent(float DeltaTime) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bUsePawnControlRotation = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FieldOfView = 90.f;
};
