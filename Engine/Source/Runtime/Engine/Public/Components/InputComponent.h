#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/WeakObjectPtr.h"
#include "InputComponent.generated.h"

DECLARE_DELEGATE_OneParam(FInputAxisHandlerSignature, float);
DECLARE_DELEGATE(FInputActionHandlerSignature);

// An axis name bound to a handler, called every frame with the axis value.
struct FInputAxisBinding
{
	FName AxisName;
	FInputAxisHandlerSignature AxisDelegate;
	// The value of the last frame.
	float AxisValue = 0.f;
	bool bConsumeInput = true;
	bool bExecuteWhenPaused = false;
	FWeakObjectPtr BoundObject;
	bool bHasBoundObject = false;
};

// An action name bound to a handler, called on a key event of the action.
struct FInputActionBinding
{
	FName ActionName;
	EInputEvent KeyEvent = IE_Pressed;
	FInputActionHandlerSignature ActionDelegate;
	bool bConsumeInput = true;
	bool bExecuteWhenPaused = false;
	FWeakObjectPtr BoundObject;
	bool bHasBoundObject = false;
};

// Input bindings of an actor. The player controller walks the components
// of its input stack each frame and calls the bindings of the mapped axes
// and actions; a binding that consumes its input hides it from the
// components below. Bindings of a destroyed object are not called.
UCLASS(transient)
class UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	template <typename UserClass>
	FInputAxisBinding& BindAxis(const FName AxisName, UserClass* Object, void (UserClass::*Func)(float))
	{
		FInputAxisBinding Binding;
		Binding.AxisName = AxisName;
		Binding.AxisDelegate = FInputAxisHandlerSignature::CreateLambda([Object, Func](float Value) { (Object->*Func)(Value); });
		if constexpr (std::is_base_of_v<UObject, UserClass>)
		{
			Binding.BoundObject = Object;
			Binding.bHasBoundObject = true;
		}
		AxisBindings.Add(std::move(Binding));
		return AxisBindings.Last();
	}
	// An axis with no handler: its value is read back with GetAxisValue.
	FInputAxisBinding& BindAxis(const FName AxisName);

	template <typename UserClass>
	FInputActionBinding& BindAction(const FName ActionName, const EInputEvent KeyEvent, UserClass* Object, void (UserClass::*Func)())
	{
		FInputActionBinding Binding;
		Binding.ActionName = ActionName;
		Binding.KeyEvent = KeyEvent;
		Binding.ActionDelegate = FInputActionHandlerSignature::CreateLambda([Object, Func]() { (Object->*Func)(); });
		if constexpr (std::is_base_of_v<UObject, UserClass>)
		{
			Binding.BoundObject = Object;
			Binding.bHasBoundObject = true;
		}
		ActionBindings.Add(std::move(Binding));
		return ActionBindings.Last();
	}

	float GetAxisValue(const FName AxisName) const;
	bool HasBindings() const { return AxisBindings.Num() > 0 || ActionBindings.Num() > 0; }
	void ClearBindingValues();

	TArray<FInputAxisBinding> AxisBindings;
	TArray<FInputActionBinding> ActionBindings;
	// Higher priority components see input first.
	int32 Priority = 0;
	// Hides all input from the components below.
	bool bBlockInput = false;
};
