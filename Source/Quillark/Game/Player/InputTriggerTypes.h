#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputTriggerTypes.generated.h"

// A pad trigger.
UENUM(BlueprintType)
enum class ETriggerButton : uint8
{
	None = 0,
	Left = 1,
	Right = 2,
	Both = 3,
};

// Adaptive-trigger effects of the pad.
UENUM(BlueprintType)
enum class ETriggerEffectType : uint8
{
	Off = 0,
	Feedback = 1,
	Weapon = 2,
	Vibration = 3,
};

// What a trigger state means; bit flags.
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class EInputTriggerStateFlags : uint8
{
	None = 0,
	FocusAim = 1,
	AltFirePrep = 4,
	AltFire = 8,
	Fire = 16,
	SecondaryFire = 32,
};
ENUM_CLASS_FLAGS(EInputTriggerStateFlags)

// The adaptive-trigger command for a trigger state.
USTRUCT(BlueprintType)
struct QUILLARK_API FInputTriggerEffect
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	ETriggerEffectType Type = ETriggerEffectType::Off;
	// Trigger position where a feedback effect begins.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 StartPosition = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 Strength = 0;
	// The weapon (click) zone.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 WeaponStartPosition = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 WeaponEndPosition = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 VibrationFrequency = 0;
};

// One discrete state of an analogue trigger, with hysteresis: active from EnterThreshold up,
// inactive again below ExitThreshold.
USTRUCT(BlueprintType)
struct QUILLARK_API FInputTriggerState
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	float EnterThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	float ExitThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	FInputTriggerEffect TriggerEffect;
	// EInputTriggerStateFlags.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger", meta = (Bitmask, BitmaskEnum = "EInputTriggerStateFlags"))
	uint8 StateFlags = 0;
	UPROPERTY(Transient, EditConst, BlueprintReadOnly, Category = "Trigger")
	bool bActive = false;

	bool HasFlag(EInputTriggerStateFlags Flag) const { return (StateFlags & static_cast<uint8>(Flag)) != 0; }
};

// A trigger's states, lightest press first, and the sound parameter that follows its value.
USTRUCT(BlueprintType)
struct QUILLARK_API FInputTriggerSettings
{
	GENERATED_BODY()

	// The most states a trigger's settings hold. A client's pad settings stay on the client, so
	// the host bounds the state index a client reports by this.
	static constexpr int32 MaxStates = 16;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	FName RTPCName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	TArray<FInputTriggerState> States;
};

// A trigger's settings with its current state and value.
USTRUCT(BlueprintType)
struct QUILLARK_API FInputTriggerData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	FInputTriggerSettings Settings;
	UPROPERTY(Transient, EditConst, BlueprintReadOnly, Category = "Trigger")
	int32 StateIndex = 0;
	UPROPERTY(Transient, EditConst, BlueprintReadOnly, Category = "Trigger")
	float TriggerValue = 0.f;

	// Takes the value and moves the states' hysteresis; true when the state index changed.
	// The value's sound parameter is set when the value changed.
	bool Update(float Value);
	// The state at Index (the current one for -1), or null.
	const FInputTriggerState* GetState(int32 Index = -1) const;
};

// A trigger programme kept as an asset, such as a character's default for one trigger.
UCLASS(BlueprintType)
class QUILLARK_API UInputTriggerSettingsDataAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	FInputTriggerSettings TriggerSettings;
};
