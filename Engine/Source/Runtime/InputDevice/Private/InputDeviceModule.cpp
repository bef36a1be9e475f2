/*
 * Supplies the feature name for input device modules, built once on the first call.
 */
#include "IInputDeviceModule.h"

FName IInputDeviceModule::GetModularFeatureName()
{
	static const FName FeatureName(u"InputDevice");
	return FeatureName;
}
