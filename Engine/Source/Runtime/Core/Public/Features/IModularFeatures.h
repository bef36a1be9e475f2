#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Features/IModularFeature.h"
#include "HAL/Platform.h"
#include "UObject/NameTypes.h"

// Registry of feature objects by feature name (such as "InputDevice"), so
// the engine finds what modules provide without knowing the modules. The
// registry does not own the objects. Game thread only.
class IModularFeatures
{
public:
	static IModularFeatures& Get();

	// Adds Feature under Type, after those already there. Null, or an object
	// already registered under Type, is ignored, so no feature is offered twice.
	void RegisterModularFeature(FName Type, IModularFeature* Feature);

	void UnregisterModularFeature(FName Type, IModularFeature* Feature);

	int32 GetModularFeatureImplementationCount(FName Type) const;

	// The Index-th feature under Type in registration order, or null.
	IModularFeature* GetModularFeatureImplementation(FName Type, int32 Index) const;

	// Every feature under Type in registration order, as the interface T that
	// the features of that name implement.
	template <class T>
	TArray<T*> GetModularFeatureImplementations(FName Type) const
	{
		TArray<T*> Typed;
		if (const TArray<IModularFeature*>* Features = FeaturesByType.Find(Type))
		{
			for (IModularFeature* Feature : *Features) { Typed.Add(static_cast<T*>(Feature)); }
		}
		return Typed;
	}

private:
	TMap<FName, TArray<IModularFeature*>> FeaturesByType;
};
