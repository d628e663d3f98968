#pragma once

#include "CoreMinimal.h"
#include "AttributeSet.h"
#include "CorvainAttributeSet.generated.h"

// Declares an attribute's accessors: GetXAttribute, GetX (current value) and InitX.
#define CORVAIN_ATTRIBUTE_ACCESSORS(ClassName, PropertyName) \
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(ClassName, PropertyName) \
	GAMEPLAYATTRIBUTE_VALUE_GETTER(PropertyName) \
	GAMEPLAYATTRIBUTE_VALUE_INITTER(PropertyName)

// The game's base attribute set. Health and MaxHealth are for content: the characters' health
// itself lives in their health component. Every attribute replicates with its rep-notify
// called always, so clients re-aggregate their effects even over an unchanged value.
UCLASS()
class QUILLARK_API UCorvainAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Advances the smoothed values that follow some attributes; nothing here.
	virtual void TickInterpolatedAttributes(float DeltaSeconds) {}

	CORVAIN_ATTRIBUTE_ACCESSORS(UCorvainAttributeSet, Health)
	CORVAIN_ATTRIBUTE_ACCESSORS(UCorvainAttributeSet, MaxHealth)

protected:
	UFUNCTION()
	void OnRep_Health(const FGameplayAttributeData& OldValue);
	UFUNCTION()
	void OnRep_MaxHealth(const FGameplayAttributeData& OldValue);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_Health, Category = "Attributes")
	FGameplayAttributeData Health = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_MaxHealth, Category = "Attributes")
	FGameplayAttributeData MaxHealth = 0.f;
};
