#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

#include <vector>

class FVirtualHidDevice;
class UWorld;

// The people in the headsets: before each frame every player's own machine
// gets that player's input. Player 1 walks on the virtual treadmill when
// there is one (its reports go through the plug-in and the project's input
// settings to the pawn); everyone else walks and turns by keys and mouse.
class FPlayerHands
{
public:
	// Machines[i] is the world where player i + 1 plays.
	FPlayerHands(const std::vector<UWorld*>& Machines, bool bTreadmill);
	~FPlayerHands();

	void BeforeFrame(double Time, float DeltaSeconds);

	bool HasTreadmill() const { return Treadmill != nullptr; }
	int32 GetTreadmillSteps() const { return Steps; }
	float GetTreadmillHeading() const { return Heading; }
	// How far player 1's pawn walked on its own machine, in metres.
	double GetPlayerOneDistance() const { return PlayerOneDistance; }

private:
	struct FHand
	{
		UWorld* Machine = nullptr;
		int32 HeldKey = -1;
		double NextChangeTime = 0.0;
		float TurnPerFrame = 0.f;
	};

	void DriveKeys(FHand& Hand, double Time);
	void DriveTreadmill(double Time, float DeltaSeconds);
	void MeasurePlayerOne();

	std::vector<FHand> Hands;
	TSharedPtr<FVirtualHidDevice> Treadmill;
	int32 Sequence = 0;
	int32 Steps = 0;
	double StepProgress = 0.0;
	float Heading = 0.f;
	float TargetHeading = 0.f;
	bool bWalking = true;
	double NextTreadmillChange = 0.0;
	double PlayerOneDistance = 0.0;
	FVector LastPlayerOneLocation;
	bool bHasLastLocation = false;
};
