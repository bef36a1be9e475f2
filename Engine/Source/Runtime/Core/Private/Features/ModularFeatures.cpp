/*
 * Keeps one process-wide registry of feature pointers, grouped under a type name. Nothing here
 * deletes a feature, so whoever registers one must unregister it before it dies.
 */
#include "Features/IModularFeatures.h"

IModularFeatures& IModularFeatures::Get()
{
	// Never destroyed, like the module manager: module destructors that run
	// during static tear-down may still unregister their features.
	static IModularFeatures* Registry = new IModularFeatures();
	return *Registry;
}

void IModularFeatures::RegisterModularFeature(FName Type, IModularFeature* Feature)
{
	if (!Feature) { return; }
	// Registering the same pointer twice under one type keeps a single entry.
	FeaturesByType.FindOrAdd(Type).AddUnique(Feature);
}

void IModularFeatures::UnregisterModularFeature(FName Type, IModularFeature* Feature)
{
	if (TArray<IModularFeature*>* Features = FeaturesByType.Find(Type)) { Features->Remove(Feature); }
}

int32 IModularFeatures::GetModularFeatureImplementationCount(FName Type) const
{
	const TArray<IModularFeature*>* Features = FeaturesByType.Find(Type);
	return Features ? Features->Num() : 0;
}

// Gives null for an unknown type or an index out of range.
IModularFeature* IModularFeatures::GetModularFeatureImplementation(FName Type, int32 Index) const
{
	const TArray<IModularFeature*>* Features = FeaturesByType.Find(Type);
	return Features && Features->IsValidIndex(Index) ? (*Features)[Index] : nullptr;
}
