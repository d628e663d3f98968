#pragma once

#include "CoreMinimal.h"
#include "AttributeSet.h"
#include "PlayerAttributeSet.generated.h"

// The player's movement attributes that gameplay effects change: gravity, fall speed and
// whether movement input counts. The movement reads smoothed values, so an effect that changes
// an attribute eases in rather than jumping.
UCLASS()
class QUILLARK_API UPlayerAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	// A negative gravity scale becomes 0: effects may cancel gravity, never invert it.
	virtual void PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const override;
	virtual void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue) override;

	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UPlayerAttributeSet, GravityScale)
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UPlayerAttributeSet, TerminalVelocity)
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UPlayerAttributeSet, MovementMode)
	GAMEPLAYATTRIBUTE_VALUE_GETTER(MovementMode)

	// The values the movement uses; until the movement eases them they are the current ones.
	float GetSmoothedGravityScale() const { return GravityScale.GetCurrentValue(); }
	float GetSmoothedTerminalVelocity() const { return TerminalVelocity.GetCurrentValue(); }

	UPROPERTY(BlueprintReadOnly, Category = "Movement")
	FGameplayAttributeData GravityScale = 1.f;

	UPROPERTY(BlueprintReadOnly, Category = "Movement")
	FGameplayAttributeData TerminalVelocity = 4000.f;

	// Movement input counts only while this is above 0.
	UPROPERTY(BlueprintReadOnly, Category = "Movement")
	FGameplayAttributeData MovementMode = 1.f;

private:
	static void ClampGravityScale(const FGameplayAttribute& Attribute, float& NewValue);
};
