#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// A reflected field: properties hang off structures, functions off classes.
class UField : public UObject
{
	DECLARE_CLASS_INTRINSIC(UField, UObject)
};
