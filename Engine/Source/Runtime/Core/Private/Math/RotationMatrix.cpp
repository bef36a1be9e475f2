#include "Math/RotationMatrix.h"

// Rows are the rotated axes, for roll applied first, then pitch, then yaw:
// X = (CP CY, CP SY, SP), Y = (SR SP CY - CR SY, SR SP SY + CR CY, -SR CP),
// Z = (-(CR SP CY + SR SY), CY SR - CR SP SY, CR CP).
FRotationMatrix::FRotationMatrix(const FRotator& Rotator)
{
	const float PitchRadians = FMath::DegreesToRadians(FMath::Fmod(Rotator.Pitch, 360.f));
	const float YawRadians = FMath::DegreesToRadians(FMath::Fmod(Rotator.Yaw, 360.f));
	const float RollRadians = FMath::DegreesToRadians(FMath::Fmod(Rotator.Roll, 360.f));
	const float SP = FMath::Sin(PitchRadians);
	const float CP = FMath::Cos(PitchRadians);
	const float SY = FMath::Sin(YawRadians);
	const float CY = FMath::Cos(YawRadians);
	const float SR = FMath::Sin(RollRadians);
	const float CR = FMath::Cos(RollRadians);

	M[0][0] = CP * CY;
	M[0][1] = CP * SY;
	M[0][2] = SP;
	M[0][3] = 0.f;

	M[1][0] = SR * SP * CY - CR * SY;
	M[1][1] = SR * SP * SY + CR * CY;
	M[1][2] = -SR * CP;
	M[1][3] = 0.f;

	M[2][0] = -(CR * SP * CY + SR * SY);
	M[2][1] = CY * SR - CR * SP * SY;
	M[2][2] = CR * CP;
	M[2][3] = 0.f;

	M[3][0] = 0.f;
	M[3][1] = 0.f;
	M[3][2] = 0.f;
	M[3][3] = 1.f;
}
