#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputCoreTypes.h"
#include "Components/InputComponent.h"
#include "PlayerInput.generated.h"

class APlayerController;

// A key that raises a named action.
USTRUCT(BlueprintType)
struct ENGINE_API FInputActionKeyMapping
{
	GENERATED_BODY()

	FInputActionKeyMapping() = default;
	FInputActionKeyMapping(FName InActionName, FKey InKey)
		: ActionName(InActionName), Key(InKey)
	{
	}

	bool operator==(const FInputActionKeyMapping& Other) const
	{
		return ActionName == Other.ActionName && Key == Other.Key && bShift == Other.bShift && bCtrl == Other.bCtrl && bAlt == Other.bAlt
			&& bCmd == Other.bCmd;
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	FName ActionName;

	// The modifiers a rebinding records with the key; the player input does not require them.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	bool bShift = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	bool bCtrl = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	bool bAlt = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	bool bCmd = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	FKey Key;
};

// A key that feeds a named axis, scaled.
USTRUCT(BlueprintType)
struct ENGINE_API FInputAxisKeyMapping
{
	GENERATED_BODY()

	FInputAxisKeyMapping() = default;
	FInputAxisKeyMapping(FName InAxisName, FKey InKey, float InScale = 1.f)
		: AxisName(InAxisName), Key(InKey), Scale(InScale)
	{
	}

	bool operator==(const FInputAxisKeyMapping& Other) const { return AxisName == Other.AxisName && Key == Other.Key && Scale == Other.Scale; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	FName AxisName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	FKey Key;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	float Scale = 1.f;
};

// How an analogue axis key's raw value is shaped before mappings see it: a value inside the dead
// zone reads 0 and the rest is rescaled to start from 0 at its edge, then raised to Exponent
// (sign kept), multiplied by Sensitivity and, when bInvert, negated.
USTRUCT(BlueprintType)
struct ENGINE_API FInputAxisProperties
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	float DeadZone = 0.2f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	float Sensitivity = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	float Exponent = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	bool bInvert = false;

	// The shaped value; a dead zone of 1 or more (nothing outside it) reads 0 everywhere.
	float Apply(float RawValue) const;
};

// The properties of one axis key, as the input settings list them
// ("+AxisConfig=(AxisKeyName="Gamepad_LeftX",AxisProperties=(DeadZone=0.25))").
USTRUCT(BlueprintType)
struct ENGINE_API FInputAxisConfigEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	FName AxisKeyName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	FInputAxisProperties AxisProperties;
};

// A debug key: pressing Key runs Command on the player's console unless the binding is disabled.
USTRUCT()
struct ENGINE_API FKeyBind
{
	GENERATED_BODY()

	UPROPERTY(Config, EditAnywhere, Category = "Input")
	FKey Key;

	UPROPERTY(Config, EditAnywhere, Category = "Input")
	FString Command;

	UPROPERTY(Config, EditAnywhere, Category = "Input")
	bool bDisabled = false;
};

/**
 * One player's key states and mappings (copied from UInputSettings at creation). Key events
 * (InputKey) and axis samples (InputAxis) gather between frames; once a frame the controller
 * runs ProcessInputStack: every component of the stack, highest first, gets its actions whose
 * keys had the bound event, then its key bindings whose key had it with exactly the chord's
 * modifiers down as the frame is processed, and its axes set to the sum of their keys' values times the
 * mapping's scale (0 without input); a component with bBlockInput hides the rest. Handlers run
 * after all values are set, actions before axes.
 * A held digital key reads 1; a key pressed and released within one frame reads 1 for that
 * frame. An analogue key reads the mean of its samples of the frame, or its last value.
 * An axis key listed in the input settings' AxisConfig has its samples shaped by its
 * properties (FInputAxisProperties) as they arrive; others are taken as they come.
 * Debug bindings (DebugExecBindings, "+DebugExecBindings=(Key=F10,Command="...")" in section
 * "/Script/Engine.PlayerInput" of the input ini) run their command on the owning controller's
 * console when their key is pressed, unless disabled.
 */
UCLASS(Transient, Config = Input)
class ENGINE_API UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	UPlayerInput();
	explicit UPlayerInput(const FObjectInitializer& ObjectInitializer);

	TArray<FInputActionKeyMapping> ActionMappings;
	TArray<FInputAxisKeyMapping> AxisMappings;

	UPROPERTY(Config)
	TArray<FKeyBind> DebugExecBindings;

	// Reloads the mappings and axis properties from the input settings.
	void ForceRebuildingKeyMaps(bool bRestoreDefaults = true);
	// The properties shaping Key's samples; null for a key the settings do not list.
	const FInputAxisProperties* GetAxisProperties(FKey Key) const { return AxisProperties.Find(Key); }

	virtual bool InputKey(FKey Key, EInputEvent Event, float AmountDepressed, bool bGamepad);
	virtual bool InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad);
	void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused);
	// Releases every key (focus lost, pawn changed).
	void FlushPressedKeys();

	bool IsPressed(FKey Key) const;
	float GetKeyValue(FKey Key) const;

private:
	struct FKeyState
	{
		float Value = 0.f;
		float SampleSum = 0.f;
		int32 SampleCount = 0;
		bool bDown = false;
		bool bAnalog = false;
		// Events that arrived since the last processed frame, and those of the frame being processed.
		uint8 PendingEvents[IE_MAX] = {};
		uint8 FrameEvents[IE_MAX] = {};
	};

	void BeginFrame();
	void ExecuteDebugBindings(FKey Key) const;
	float AxisValue(FName AxisName) const;
	bool HadEvent(FName ActionName, EInputEvent Event) const;
	bool HadEvent(const FInputChord& Chord, EInputEvent Event) const;
	bool IsEitherPressed(const TCHAR* Left, const TCHAR* Right) const;

	TMap<FKey, FKeyState> KeyStates;
	TMap<FKey, FInputAxisProperties> AxisProperties;
};
