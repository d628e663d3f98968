#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ZRNInputAction.h"
#include "ZRNInputAxis.h"
#include "ZRNInputBlueprintLibrary.generated.h"

struct FInputActionKeyMapping;
struct FInputAxisKeyMapping;

// The game's input bindings. A binding replaces the earlier binding of the same action (or
// axis) on the same kind of device; the bound sets are kept for the process.
UCLASS()
class ZRNGAME_API UZRNInputBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "ZRN|Input")
	static void BindZRNGamepadInputAction(const FZRNInputAction& Action);

	UFUNCTION(BlueprintCallable, Category = "ZRN|Input")
	static void BindZRNGamepadInputAxis(const FZRNInputAxis& Axis);

	// The binding of the action on gamepads (bGamepad) or on keyboard and mouse.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Input")
	static bool FindZRNInputActionByName(const FString& ActionName, FZRNInputAction& OutAction, bool bGamepad);

	// The keys of the action: the in-house bindings' (a player's rebinding) and, with
	// bIncludeProjectMappings, the project's input settings' mappings, each key once, bindings
	// first; gamepad keys with bGamepad, keyboard and mouse keys with bKeyboardAndMouse. OutKeys is
	// emptied first; false when it stays empty.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Input")
	static bool GetZRNInputActionKeys(FName ActionName, TArray<FKey>& OutKeys, bool bGamepad, bool bKeyboardAndMouse, bool bIncludeProjectMappings);

	// Every action binding: the in-house ones (a player's gamepad rebinding), then the project's
	// input settings' mappings as records, each in its order.
	static void GetZRNInputActionBindings(TArray<FZRNInputAction>& OutBindings);
	static void GetZRNInputAxisBindings(TArray<FZRNInputAxis>& OutBindings);

	// Whether any binding of either kind above has that name.
	static bool IsZRNInputActionBound(FName ActionName);
	static bool IsZRNInputAxisBound(FName AxisName);

	// The first binding of the action whose key is of an asked kind (keyboard, mouse, gamepad),
	// looked for in the order above; a record of that name without a key when there is none.
	static FZRNInputAction FindZRNInputActionByName(FName ActionName, bool bKeyboard, bool bMouse, bool bGamepad);
	// The same for an axis; a Scale other than 0 also asks for a binding scaled the same way.
	static FZRNInputAxis FindZRNInputAxisByName(FName AxisName, float Scale, bool bKeyboard, bool bMouse, bool bGamepad);

	// The record of a project mapping, its key name filled.
	static FZRNInputAction MakeZRNInputAction(const FInputActionKeyMapping& Mapping);
	static FZRNInputAxis MakeZRNInputAxis(const FInputAxisKeyMapping& Mapping);

	static const TArray<FZRNInputAction>& GetBoundActions();
	static const TArray<FZRNInputAxis>& GetBoundAxes();
	static void ResetBindings();
};
