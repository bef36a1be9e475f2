#pragma once

#include "CoreMinimal.h"
#include "Features/IModularFeature.h"
#include "IInputDevice.h"
#include "Modules/ModuleInterface.h"

// A module that supplies an input device. It registers itself as a modular
// feature under GetModularFeatureName(); on its first poll of input devices
// the engine asks every such module for its device, once.
class IInputDeviceModule : public IModuleInterface, public IModularFeature
{
public:
	static FName GetModularFeatureName();

	// The module's device, sending its events to InMessageHandler; null when
	// the module has none to offer.
	virtual TSharedPtr<IInputDevice> CreateInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) = 0;
};
