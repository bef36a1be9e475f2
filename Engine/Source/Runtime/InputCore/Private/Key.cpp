/*
 * Answers questions about a key by looking its name up in EKeys on each call, so replaced details
 * show at once in keys that already exist.
 */
#include "InputCore/Key.h"

#include "InputCore/Keys.h"

bool FKey::IsValid() const
{
	return EKeys::GetKeyDetails(*this) != nullptr;
}

bool FKey::IsFloatAxis() const
{
	return EKeys::IsFloatAxis(*this);
}

FText FKey::GetDisplayName() const
{
	const TSharedPtr<FKeyDetails> Details = EKeys::GetKeyDetails(*this);
	return Details ? Details->GetDisplayName() : FText::FromString(ToString());
}

FName FKey::GetMenuCategory() const
{
	const TSharedPtr<FKeyDetails> Details = EKeys::GetKeyDetails(*this);
	return Details ? Details->GetMenuCategory() : FName();
}
