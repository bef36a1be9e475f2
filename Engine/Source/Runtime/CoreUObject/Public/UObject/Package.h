#pragma once

#include "UObject/Object.h"

// An outermost object: the script packages of the modules, the transient package.
class UPackage : public UObject
{
	DECLARE_CLASS_INTRINSIC(UPackage, UObject)
};
