/*
 * Keeps a list of named axis bindings and their values; an axis that was not bound reads as zero.
 */
#include "Components/InputComponent.h"

FInputAxisBinding& UInputComponent::BindAxis(const FName AxisName)
{
	FInputAxisBinding Binding;
	Binding.AxisName = AxisName;
	AxisBindings.Add(std::move(Binding));
	// This refers into the array, so a later BindAxis may leave it dangling.
	return AxisBindings.Last();
}

float UInputComponent::GetAxisValue(const FName AxisName) const
{
	for (const FInputAxisBinding& Binding : AxisBindings)
	{
		if (Binding.AxisName == AxisName) { return Binding.AxisValue; }
	}
	return 0.f;
}

void UInputComponent::ClearBindingValues()
{
	for (FInputAxisBinding& Binding : AxisBindings) { Binding.AxisValue = 0.f; }
}
