#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KeyboardInputBlueprintLibrary.generated.h"

struct FActionMappingPriority;
struct FAxisMappingPriority;
struct FKeyMappingPresets;
struct FKeyboardActionPresets;
struct FKeyboardAxisPresets;

// One binding that shares a key: the action or axis, and for an axis its direction (actions are
// always positive).
USTRUCT(BlueprintType)
struct QUILLARK_API FActionDirection
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	FName ActionName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	bool bIsPositive = true;
};

// The bindings of one key.
USTRUCT(BlueprintType)
struct QUILLARK_API FKeyConflicts
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	TArray<FActionDirection> ConflictActions;
};

/*
 * Keyboard and mouse rebinding: reads the input settings' mappings into an editable preset, puts
 * a preset into effect, swaps keys inside one, and finds keys bound to several actions and actions
 * left without a key. Only mouse buttons and keyboard keys take part; gamepad mappings are never
 * read, removed or changed. Mappings change without the player inputs rebuilding their key maps.
 */
UCLASS()
class QUILLARK_API UKeyboardInputBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The highest slot a preset binding may name when it is put into effect.
	static constexpr int32 MaxBindingSlot = 15;

	// Appends the keyboard and mouse bindings of each named action (else axis, split by the sign
	// of its scale); the last engine mapping takes slot 0.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void PopulateKeyboardPreset(FKeyMappingPresets& Preset, const TArray<FName>& GameplayMappings);

	// Adds a mapping for every binding of the preset, named after the binding; ConvertLayout
	// moves each key to its place on the player's keyboard layout. A binding without an action
	// name, with an empty key name, an unknown or gamepad key, or a slot outside 0..15 adds
	// nothing.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void BindKeyboardInputActions(const FKeyboardActionPresets& NewBindings, bool ConvertLayout);
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void BindKeyboardInputAxis(const FKeyboardAxisPresets& NewBindings, bool ConvertLayout);

	// Removes the keyboard and mouse mappings of that name.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void UnbindKeyboardInputActions(const FName& ActionName);
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void UnbindKeyboardInputAxis(const FName& ActionName);

	// The keys two or more rebindable bindings share, and the rebindable actions without a key.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void FindKeysWithIssues(const FKeyMappingPresets& Preset, const TArray<FName>& AllRebindableMappings, TMap<FKey, FKeyConflicts>& ConflictActions,
		TArray<FName>& UnboundActions);
	// The shared keys of a preset whose sharing is accepted: its groups are the friendly ones.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void FindFriendlyInputs(const FKeyMappingPresets& Preset, const TArray<FName>& AllRebindableMappings, TMap<FKey, FKeyConflicts>& FriendlyInputs);

	// Some friendly group holds one of the actions, or one of the axes in that direction.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static bool CheckIfFriendly(const TMap<FKey, FKeyConflicts>& FriendlyActions, const TArray<FName>& InputActions, const TArray<FName>& InputAxis, bool bIsPositive);
	// Key's sharing is a clash: a binding on it (the listed names left out) is missing from a
	// friendly group. Any sharing clashes when there are no friendly groups.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static bool CheckForClashingKeys(const TMap<FKey, FKeyConflicts>& ConflictActions, const TMap<FKey, FKeyConflicts>& FriendlyActions,
		const TArray<FName>& InputActions, const TArray<FName>& InputAxis, const FKey& Key);

	// Puts NewKey into slot Priority of the listed actions and of the listed axes' presets in
	// that direction; a binding that held NewKey takes OldKey. NoneKey stands for no key: a slot
	// given it loses its binding.
	UFUNCTION(BlueprintCallable, Category = "Input|Keyboard")
	static void FindAndSwapKeys(FKeyMappingPresets& Preset, const TArray<FName>& InputActions, const TArray<FName>& InputAxis, const FKey& OldKey, const FKey& NewKey,
		const FKey& NoneKey, int32 Priority, bool IsPositive);

	// The binding would be put into effect by the Bind functions (see there).
	static bool IsBindable(const FActionMappingPriority& Binding);
	static bool IsBindable(const FAxisMappingPriority& Binding);

	// The number of keyboard schemes; the last is the player's own.
	UFUNCTION(BlueprintPure, Category = "Input|Keyboard")
	static int32 GetMaxKeyboardPresets() { return 3; }
};
