#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameFramework/PlayerInput.h"
#include "InputSettings.generated.h"

// The project's key mappings, from section "/Script/Engine.InputSettings" of the input ini
// ("+ActionMappings=(ActionName="Jump",Key=SpaceBar)", "+AxisMappings=(AxisName="MoveForward",Key=W,Scale=1.0)").
UCLASS(Config = Input, DefaultConfig)
class ENGINE_API UInputSettings : public UObject
{
	GENERATED_BODY()

public:
	UInputSettings();
	explicit UInputSettings(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(Config, EditAnywhere, Category = "Bindings")
	TArray<FInputActionKeyMapping> ActionMappings;

	UPROPERTY(Config, EditAnywhere, Category = "Bindings")
	TArray<FInputAxisKeyMapping> AxisMappings;

	// How analogue axis keys are shaped ("+AxisConfig=(AxisKeyName="Gamepad_LeftX",AxisProperties=(DeadZone=0.25))").
	UPROPERTY(Config, EditAnywhere, Category = "Bindings")
	TArray<FInputAxisConfigEntry> AxisConfig;

	// Which keyboard layout the player's keyboard has: 0 is the English (US) one, the numbers
	// 1 to 9 the others the game tells apart. Set from the platform or a test; never saved.
	int32 GetKeyboardLayout() const { return KeyboardLayout; }
	void SetKeyboardLayout(int32 NewLayout) { KeyboardLayout = NewLayout; }

	// The class default, with the configured mappings.
	static UInputSettings* GetInputSettings();

	const TArray<FInputActionKeyMapping>& GetActionMappings() const { return ActionMappings; }
	const TArray<FInputAxisKeyMapping>& GetAxisMappings() const { return AxisMappings; }
	void AddActionMapping(const FInputActionKeyMapping& KeyMapping) { ActionMappings.AddUnique(KeyMapping); }
	void AddAxisMapping(const FInputAxisKeyMapping& KeyMapping) { AxisMappings.AddUnique(KeyMapping); }
	// The mappings of that name, in their order, added to OutMappings.
	void GetActionMappingByName(FName InActionName, TArray<FInputActionKeyMapping>& OutMappings) const;
	void GetAxisMappingByName(FName InAxisName, TArray<FInputAxisKeyMapping>& OutMappings) const;

	// The key at the same place on the player's keyboard as Key on the English one: a key named
	// for the English layout stays right for the current layout. Layout 0 and keys that keep
	// their place come back unchanged.
	FKey ConvertKeyEnglishToCulture(const FKey& Key) const;

	// Every mapping equal to the given one goes; the player inputs keep theirs until keymaps are rebuilt.
	void RemoveActionMapping(const FInputActionKeyMapping& KeyMapping) { ActionMappings.Remove(KeyMapping); }
	void RemoveAxisMapping(const FInputAxisKeyMapping& KeyMapping) { AxisMappings.Remove(KeyMapping); }

	// The mappings changed (a key was rebound): raised by ForceRebuildKeymaps, so whoever keeps
	// something derived from the bindings refreshes it.
	DECLARE_MULTICAST_DELEGATE(FOnInputSettingsChanged);
	FOnInputSettingsChanged OnInputSettingsChanged;

	// Every live player input takes the mappings and axis properties again, then the listeners
	// are told.
	void ForceRebuildKeymaps();

private:
	int32 KeyboardLayout = 0;
};
