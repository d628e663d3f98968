#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputTriggerTypes.generated.h"

// The pad trigger a command addresses.
UENUM(BlueprintType)
enum class ETriggerButton : uint8
{
	None = 0,
	Left = 1,
	Right = 2,
	Both = 3,
};

UENUM(BlueprintType)
enum class ETriggerEffectType : uint8
{
	Off = 0,
	Feedback = 1,
	Weapon = 2,
	Vibration = 3,
};

// What a trigger state means; one byte of bits.
UENUM(BlueprintType, meta = (Bitflags))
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

// The adaptive-trigger command handed to the player controller.
USTRUCT(BlueprintType)
struct QUILLARK_API FInputTriggerEffect
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	ETriggerEffectType Type = ETriggerEffectType::Off;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 StartPosition = 0;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 Strength = 0;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 WeaponStartPosition = 0;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 WeaponEndPosition = 0;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Trigger")
	uint8 VibrationFrequency = 0;
};

// One state of an analogue trigger, entered at EnterThreshold and left below ExitThreshold.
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

	// EInputTriggerStateFlags bits.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger", meta = (Bitmask, BitmaskEnum = "EInputTriggerStateFlags"))
	uint8 StateFlags = 0;

	// Hysteresis flag of this state.
	UPROPERTY(Transient, VisibleAnywhere, Category = "Trigger")
	bool bActive = false;
};

// A trigger's programme: the sound parameter that follows its value and its states, lightest
// press first.
USTRUCT(BlueprintType)
struct QUILLARK_API FInputTriggerSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	FName RTPCName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	TArray<FInputTriggerState> States;
};

// The per-trigger record the player character keeps.
USTRUCT(BlueprintType)
struct QUILLARK_API FInputTriggerData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trigger")
	FInputTriggerSettings Settings;

	UPROPERTY(Transient, VisibleAnywhere, Category = "Trigger")
	int32 StateIndex = 0;

	UPROPERTY(Transient, VisibleAnywhere, Category = "Trigger")
	float TriggerValue = 0.f;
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
