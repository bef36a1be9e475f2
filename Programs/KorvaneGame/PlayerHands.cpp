#include "PlayerHands.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputCore/Keys.h"
#include "Math/UnrealMathUtility.h"
#include "Windows/VirtualHidBus.h"
#include "Windows/VirtualHidDevice.h"

#include <cstring>

namespace
{
// The treadmill on the HID bus: its vendor id, product and interface.
constexpr uint16 TreadmillVendorId = 0x3F5B;
constexpr uint16 TreadmillProductId = 0x0001;
constexpr int32 TreadmillInterface = 4;
constexpr int32 ReportSize = 65;
// One step every this many seconds while walking.
constexpr double SecondsPerStep = 0.55;
constexpr float TreadmillTurnDegreesPerSecond = 40.f;
// A Y byte of 0 is full speed ahead, 127 standing still.
constexpr uint8 WalkingYByte = 20;
constexpr uint8 CentreByte = 127;

void PutLittleEndian(uint8* Bytes, uint32 Value)
{
	for (int32 Index = 0; Index < 4; ++Index) { Bytes[Index] = static_cast<uint8>(Value >> (8 * Index)); }
}

APlayerController* LocalControllerOf(UWorld* Machine)
{
	return Machine ? Machine->GetFirstPlayerController() : nullptr;
}

const FKey& MoveKey(int32 Index)
{
	static const FKey* const Keys[] = {&EKeys::W, &EKeys::A, &EKeys::S, &EKeys::D};
	return *Keys[Index];
}
}

FPlayerHands::FPlayerHands(const std::vector<UWorld*>& Machines, bool bTreadmill)
{
	for (UWorld* Machine : Machines)
	{
		FHand Hand;
		Hand.Machine = Machine;
		Hands.push_back(Hand);
	}
	if (bTreadmill) { Treadmill = FVirtualHidBus::Get().PlugIn(TreadmillVendorId, TreadmillProductId, TreadmillInterface); }
}

FPlayerHands::~FPlayerHands()
{
	if (Treadmill) { Treadmill->Unplug(); }
}

void FPlayerHands::BeforeFrame(double Time, float DeltaSeconds)
{
	for (size_t Index = 0; Index < Hands.size(); ++Index)
	{
		if (Index == 0 && Treadmill) { DriveTreadmill(Time, DeltaSeconds); }
		else { DriveKeys(Hands[Index], Time); }
	}
	MeasurePlayerOne();
}

// A player walks one way for a few seconds, then another, turning a little
// with the mouse as they go; now and then they stand still.
void FPlayerHands::DriveKeys(FHand& Hand, double Time)
{
	APlayerController* Controller = LocalControllerOf(Hand.Machine);
	if (!Controller) { return; }
	if (Time >= Hand.NextChangeTime)
	{
		if (Hand.HeldKey >= 0) { Controller->InputKey(MoveKey(Hand.HeldKey), IE_Released); }
		const int32 Choice = FMath::RandHelper(6);
		// Forward is the likeliest; 4 and 5 stand still.
		Hand.HeldKey = Choice == 5 ? -1 : Choice == 4 ? 0 : Choice;
		if (Hand.HeldKey >= 0) { Controller->InputKey(MoveKey(Hand.HeldKey), IE_Pressed); }
		Hand.TurnPerFrame = (FMath::FRand() - 0.5f) * 0.4f;
		Hand.NextChangeTime = Time + 1.5 + 2.5 * FMath::FRand();
	}
	if (Hand.TurnPerFrame != 0.f) { Controller->InputAxis(EKeys::MouseX, Hand.TurnPerFrame); }
}

// One report per frame: the sequence number moves on, steps count up while
// walking, and the heading swings towards a new direction every so often.
void FPlayerHands::DriveTreadmill(double Time, float DeltaSeconds)
{
	if (Time >= NextTreadmillChange)
	{
		bWalking = FMath::FRand() < 0.8f;
		TargetHeading = FMath::Fmod(Heading + 60.f + 240.f * FMath::FRand(), 360.f);
		NextTreadmillChange = Time + 4.0 + 8.0 * FMath::FRand();
	}
	float Turn = FMath::Fmod(TargetHeading - Heading + 540.f, 360.f) - 180.f;
	const float MaxTurn = TreadmillTurnDegreesPerSecond * DeltaSeconds;
	Turn = FMath::Clamp(Turn, -MaxTurn, MaxTurn);
	Heading = FMath::Fmod(Heading + Turn + 360.f, 360.f);
	if (bWalking)
	{
		StepProgress += DeltaSeconds / SecondsPerStep;
		const int32 NewSteps = static_cast<int32>(StepProgress);
		Steps += NewSteps;
		StepProgress -= NewSteps;
	}
	uint8 Report[ReportSize] = {};
	Report[0] = 0xEF;
	Report[2] = 0xA9;
	PutLittleEndian(Report + 5, static_cast<uint32>(++Sequence));
	PutLittleEndian(Report + 9, static_cast<uint32>(Steps));
	uint32 HeadingBits = 0;
	std::memcpy(&HeadingBits, &Heading, sizeof(HeadingBits));
	PutLittleEndian(Report + 13, HeadingBits);
	Report[18] = CentreByte;
	Report[19] = bWalking ? WalkingYByte : CentreByte;
	Treadmill->QueueReport(Report, ReportSize);
}

void FPlayerHands::MeasurePlayerOne()
{
	APlayerController* Controller = Hands.empty() ? nullptr : LocalControllerOf(Hands[0].Machine);
	APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
	if (!Pawn)
	{
		bHasLastLocation = false;
		return;
	}
	const FVector Location = Pawn->GetActorLocation();
	// A new pawn at another start is no walk.
	if (bHasLastLocation && (Location - LastPlayerOneLocation).Size() < 100.f) { PlayerOneDistance += (Location - LastPlayerOneLocation).Size() / 100.0; }
	LastPlayerOneLocation = Location;
	bHasLastLocation = true;
}
