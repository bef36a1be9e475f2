#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"
#include "CapsuleComponent.generated.h"

// An upright capsule: a half height (centre to tip, caps included) and a radius.
UCLASS()
class UCapsuleComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UCapsuleComponent();

	void InitCapsuleSize(float InRadius, float InHalfHeight);
	void SetCapsuleSize(float InRadius, float InHalfHeight) { InitCapsuleSize(InRadius, InHalfHeight); }
	void SetCapsuleHalfHeight(float HalfHeight) { InitCapsuleSize(CapsuleRadius, HalfHeight); }
	void SetCapsuleRadius(float Radius) { InitCapsuleSize(Radius, CapsuleHalfHeight); }
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	float GetScaledCapsuleHalfHeight() const;
	float GetScaledCapsuleRadius() const;

	// Whether this capsule and Other overlap where they stand now.
	bool OverlapsCapsule(const UCapsuleComponent& Other) const;

private:
	UPROPERTY(EditAnywhere)
	float CapsuleHalfHeight = 44.f;

	UPROPERTY(EditAnywhere)
	float CapsuleRadius = 22.f;
};
