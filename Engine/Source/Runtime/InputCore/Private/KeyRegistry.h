#pragma once

#include "CoreMinimal.h"
#include "InputCore/KeyDetails.h"

// The process's table behind EKeys. Built on first use with the standard
// keys, so a query made before anything else started still finds them.
class FKeyRegistry
{
public:
	struct FMenuCategoryDisplayInfo
	{
		FText DisplayName;
		FName PaletteIcon;
	};

	static FKeyRegistry& Get();

	void AddKey(const FKeyDetails& KeyDetails);
	TSharedPtr<FKeyDetails> Find(FName KeyName) const;
	const TArray<FKey>& GetKeysInOrder() const { return KeysInOrder; }

	void SetMenuCategoryDisplayInfo(FName CategoryName, const FMenuCategoryDisplayInfo& Info);
	const FMenuCategoryDisplayInfo* FindMenuCategoryDisplayInfo(FName CategoryName) const;

private:
	FKeyRegistry();
	void AddStandardKeys();

	TMap<FName, TSharedPtr<FKeyDetails>> KeysByName;
	TArray<FKey> KeysInOrder;
	TMap<FName, FMenuCategoryDisplayInfo> MenuCategories;
};
