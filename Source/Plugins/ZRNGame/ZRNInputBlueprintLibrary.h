#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ZRNInputAction.h"
#include "ZRNInputAxis.h"
#include "ZRNInputBlueprintLibrary.generated.h"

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

	static const TArray<FZRNInputAction>& GetBoundActions();
	static const TArray<FZRNInputAxis>& GetBoundAxes();
	static void ResetBindings();
};
