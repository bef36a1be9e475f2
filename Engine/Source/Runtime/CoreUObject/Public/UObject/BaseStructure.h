#pragma once

#include "UObject/ScriptStruct.h"

// The reflection record of a structure type: the generated one for USTRUCTs,
// hand-made ones for the core math types.
template <typename T>
struct TBaseStructure;

template <typename T>
	requires requires { T::StaticStruct(); }
struct TBaseStructure<T>
{
	static UScriptStruct* Get() { return T::StaticStruct(); }
};
