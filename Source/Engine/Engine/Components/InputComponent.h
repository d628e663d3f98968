#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputCoreTypes.h"
#include "InputComponent.generated.h"

UENUM(BlueprintType)
enum EInputEvent : int
{
	IE_Pressed,
	IE_Released,
	IE_Repeat,
	IE_DoubleClick,
	IE_Axis,
	IE_MAX,
};

DECLARE_DELEGATE(FInputActionHandlerSignature);
DECLARE_DELEGATE_OneParam(FInputAxisHandlerSignature, float);

// A named action (from the input settings' action mappings) bound to a handler for one event.
struct ENGINE_API FInputActionBinding
{
	FName ActionName;
	TEnumAsByte<EInputEvent> KeyEvent = IE_Pressed;
	FInputActionHandlerSignature ActionDelegate;
	bool bConsumeInput = true;
	bool bExecuteWhenPaused = false;
};

// A named axis (from the axis mappings). AxisValue holds this frame's value whether or not a
// handler is bound: the player input sets it every frame, 0 without input.
struct ENGINE_API FInputAxisBinding
{
	FName AxisName;
	FInputAxisHandlerSignature AxisDelegate;
	float AxisValue = 0.f;
	bool bConsumeInput = true;
	bool bExecuteWhenPaused = false;
};

// A key with the modifier keys that must be down with it (either of a pair counts); a modifier
// not asked for must be up.
struct ENGINE_API FInputChord
{
	FInputChord() = default;
	FInputChord(FKey InKey, bool bInShift = false, bool bInCtrl = false, bool bInAlt = false, bool bInCmd = false)
		: Key(InKey), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt), bCmd(bInCmd)
	{
	}

	FKey Key;
	bool bShift = false;
	bool bCtrl = false;
	bool bAlt = false;
	bool bCmd = false;
};

// A key itself (not a mapped action) bound to a handler for one event.
struct ENGINE_API FInputKeyBinding
{
	FInputChord Chord;
	TEnumAsByte<EInputEvent> KeyEvent = IE_Pressed;
	FInputActionHandlerSignature KeyDelegate;
	bool bConsumeInput = true;
	bool bExecuteWhenPaused = false;
};

/**
 * Bindings of one actor's input. A player controller processes a stack of these each frame
 * (UPlayerInput::ProcessInputStack): the highest first; one with bBlockInput hides the ones
 * below it.
 */
UCLASS(Transient, ClassGroup = (Engine))
class ENGINE_API UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UInputComponent();
	explicit UInputComponent(const FObjectInitializer& ObjectInitializer);

	TArray<FInputAxisBinding> AxisBindings;

	uint8 bBlockInput : 1;
	int32 Priority = 0;

	template <class UserClass>
	FInputActionBinding& BindAction(const FName ActionName, const EInputEvent KeyEvent, UserClass* Object, void (UserClass::*Func)())
	{
		FInputActionBinding Binding;
		Binding.ActionName = ActionName;
		Binding.KeyEvent = KeyEvent;
		Binding.ActionDelegate.BindUObject(Object, Func);
		return AddActionBinding(MoveTemp(Binding));
	}

	template <class UserClass>
	FInputAxisBinding& BindAxis(const FName AxisName, UserClass* Object, void (UserClass::*Func)(float))
	{
		FInputAxisBinding Binding;
		Binding.AxisName = AxisName;
		Binding.AxisDelegate.BindUObject(Object, Func);
		return AxisBindings.Add_GetRef(MoveTemp(Binding));
	}

	template <class UserClass>
	FInputKeyBinding& BindKey(const FInputChord& Chord, const EInputEvent KeyEvent, UserClass* Object, void (UserClass::*Func)())
	{
		FInputKeyBinding Binding;
		Binding.Chord = Chord;
		Binding.KeyEvent = KeyEvent;
		Binding.KeyDelegate.BindUObject(Object, Func);
		return KeyBindings.Add_GetRef(MoveTemp(Binding));
	}

	TArray<FInputKeyBinding> KeyBindings;

	// An axis read by GetAxisValue, without a handler.
	FInputAxisBinding& BindAxis(const FName AxisName);

	FInputActionBinding& AddActionBinding(FInputActionBinding Binding);
	int32 GetNumActionBindings() const { return ActionBindings.Num(); }
	FInputActionBinding& GetActionBinding(int32 Index) { return ActionBindings[Index]; }
	const FInputActionBinding& GetActionBinding(int32 Index) const { return ActionBindings[Index]; }
	void ClearActionBindings() { ActionBindings.Reset(); }
	void RemoveActionBinding(int32 BindingIndex)
	{
		if (ActionBindings.IsValidIndex(BindingIndex))
		{
			ActionBindings.RemoveAt(BindingIndex);
		}
	}
	void ClearBindingValues();
	bool HasBindings() const { return ActionBindings.Num() > 0 || AxisBindings.Num() > 0 || KeyBindings.Num() > 0; }

	// The value of the first binding of the axis this frame; 0 when it is not bound.
	float GetAxisValue(const FName AxisName) const;

private:
	TArray<FInputActionBinding> ActionBindings;
};
