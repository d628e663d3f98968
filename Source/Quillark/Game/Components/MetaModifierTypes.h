#pragma once

#include "CoreMinimal.h"
#include "MetaModifierTypes.generated.h"

class APlayerCharacter;

// The kind of a meta-modifier.
UENUM(BlueprintType)
enum class EMetaModifierType : uint8
{
	Artefact = 0,
};

// The situation a meta-modifier value is evaluated for.
UENUM(BlueprintType)
enum class EMetaModifierSituationType : uint8
{
	None = 0,
	CauseDamage = 1,
	ReceiveDamage = 2,
	Heal = 3,
	Stagger = 4,
};

// The player quantity a meta-modifier value scales with; None gives no value.
UENUM(BlueprintType)
enum class EMetaModifierValueType : uint8
{
	None = 0,
};

// A value of a meta-modifier that follows a quantity of its player in one situation.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierValueData
{
	GENERATED_BODY()

	// The value for the player in the situation; with bAsMultiplierOffset the offset from 1 of a
	// multiplier, clamped as a multiplier to Min..Max. 0 when the value does not apply.
	float Evaluate(const APlayerCharacter* Player, EMetaModifierSituationType InSituation, bool bAsMultiplierOffset) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierValueType Type = EMetaModifierValueType::None;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierSituationType Situation = EMetaModifierSituationType::None;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Amount = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Divisor = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Min = -1000000.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Max = 1000000.f;
};
