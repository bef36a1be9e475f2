/*
 * Looks a function up and notes the class and table generation it belongs to.
 */
#include "UObject/FunctionLookupCache.h"

UFunction* FFunctionLookupCache::FindAndKeep(const UObject* Target, FName Name)
{
	Function = Target->FindFunctionChecked(Name);
	Class = Target->GetClass();
	Generation = FunctionTablesGeneration;
	return Function;
}
