#pragma once

#include "CoreMinimal.h"
#include "HeadMountedDisplayTypes.h"

// A head-mounted display as the engine sees it.
class IHeadMountedDisplay
{
public:
	virtual ~IHeadMountedDisplay() = default;

	virtual EHMDDeviceType::Type GetHMDDeviceType() const = 0;
	virtual bool IsHMDEnabled() const = 0;
	virtual void EnableHMD(bool bEnable = true) = 0;
	// False while another application has the headset's focus.
	virtual bool DoesAppHaveVRFocus() const { return true; }
	virtual void ResetOrientationAndPosition(float Yaw = 0.f) = 0;
	virtual void ResetOrientation(float Yaw = 0.f) = 0;
	virtual void ResetPosition() = 0;
};

// A display without hardware: of a chosen type, enabled or not, with the
// application's focus or not; it records every reset it is asked for.
class FStandInHeadMountedDisplay : public IHeadMountedDisplay
{
public:
	struct FResetRecord
	{
		EOrientPositionSelector::Type What;
		float Yaw;
	};

	explicit FStandInHeadMountedDisplay(EHMDDeviceType::Type InType, bool bInEnabled = true, bool bInHasFocus = true)
		: Type(InType), bEnabled(bInEnabled), bHasFocus(bInHasFocus)
	{
	}

	EHMDDeviceType::Type GetHMDDeviceType() const override { return Type; }
	bool IsHMDEnabled() const override { return bEnabled; }
	void EnableHMD(bool bEnable = true) override { bEnabled = bEnable; }
	bool DoesAppHaveVRFocus() const override { return bHasFocus; }
	void SetAppHasVRFocus(bool bInHasFocus) { bHasFocus = bInHasFocus; }
	void ResetOrientationAndPosition(float Yaw = 0.f) override { Resets.Add({EOrientPositionSelector::OrientationAndPosition, Yaw}); }
	void ResetOrientation(float Yaw = 0.f) override { Resets.Add({EOrientPositionSelector::Orientation, Yaw}); }
	void ResetPosition() override { Resets.Add({EOrientPositionSelector::Position, 0.f}); }

	const TArray<FResetRecord>& GetResets() const { return Resets; }

private:
	EHMDDeviceType::Type Type;
	bool bEnabled;
	bool bHasFocus;
	TArray<FResetRecord> Resets;
};
