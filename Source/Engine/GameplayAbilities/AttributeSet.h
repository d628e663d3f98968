#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "UObject/FieldIterator.h"
#include "UObject/Object.h"
#include "AttributeSet.generated.h"

class FProperty;
class UAbilitySystemComponent;
class UAttributeSet;
class UDataTable;
struct FGameplayEffectModCallbackData;

// One attribute's two values: the base (changed by instant effects) and the current (the base
// with the active effects' modifiers aggregated over it).
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAttributeData
{
	GENERATED_BODY()

	FGameplayAttributeData() = default;
	FGameplayAttributeData(float DefaultValue) : BaseValue(DefaultValue), CurrentValue(DefaultValue) {}

	float GetBaseValue() const { return BaseValue; }
	float GetCurrentValue() const { return CurrentValue; }
	void SetBaseValue(float NewValue) { BaseValue = NewValue; }
	void SetCurrentValue(float NewValue) { CurrentValue = NewValue; }

protected:
	UPROPERTY(BlueprintReadOnly, Category = "Attribute")
	float BaseValue = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Attribute")
	float CurrentValue = 0.f;
};

// Names an attribute: an FGameplayAttributeData property of an attribute-set class.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAttribute
{
	GENERATED_BODY()

	FGameplayAttribute() = default;
	// A property that is not an FGameplayAttributeData of an attribute set gives an invalid attribute.
	explicit FGameplayAttribute(FProperty* NewProperty);

	bool IsValid() const { return Attribute != nullptr; }
	FProperty* GetUProperty() const { return Attribute; }
	UClass* GetAttributeSetClass() const;
	FString GetName() const;

	// The data in Set (which must be of the attribute's class); null otherwise.
	FGameplayAttributeData* GetGameplayAttributeData(UAttributeSet* Set) const;
	const FGameplayAttributeData* GetGameplayAttributeData(const UAttributeSet* Set) const;

	bool operator==(const FGameplayAttribute& Other) const { return Attribute == Other.Attribute; }
	bool operator!=(const FGameplayAttribute& Other) const { return Attribute != Other.Attribute; }
	friend uint32 GetTypeHash(const FGameplayAttribute& InAttribute) { return GetTypeHash((const void*)InAttribute.Attribute); }

private:
	FProperty* Attribute = nullptr;
};

// A row of an attribute table: an attribute's initial value (the row named
// "<declaring set class>.<attribute>").
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FAttributeMetaData : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay Attribute")
	float BaseValue = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay Attribute")
	float MinValue = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay Attribute")
	float MaxValue = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay Attribute")
	FString DerivedAttributeInfo;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gameplay Attribute")
	bool bCanStack = false;
};

// A group of attributes an ability system component owns. The component calls the hooks so a
// set can clamp: PreAttributeBaseChange before a base value changes, PreAttributeChange before a
// current value changes (also for effects with a duration), PostGameplayEffectExecute after an
// instant effect changed a base value.
UCLASS()
class GAMEPLAYABILITIES_API UAttributeSet : public UObject
{
	GENERATED_BODY()

public:
	virtual void PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const {}
	virtual void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue) {}
	virtual void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) {}

	UAbilitySystemComponent* GetOwningAbilitySystemComponent() const;

	// Sets base and current value of each attribute that has a row in the table (of
	// FAttributeMetaData rows) to the row's BaseValue.
	void InitFromMetaDataTable(const UDataTable* DataTable);
};

// The attribute accessors a set declares per attribute: GetXAttribute, GetX, SetX (base), InitX.
#define GAMEPLAYATTRIBUTE_PROPERTY_GETTER(ClassName, PropertyName) \
	static FGameplayAttribute Get##PropertyName##Attribute() \
	{ \
		static FProperty* Prop = FindFProperty<FProperty>(ClassName::StaticClass(), TEXT(#PropertyName)); \
		return FGameplayAttribute(Prop); \
	}
#define GAMEPLAYATTRIBUTE_VALUE_GETTER(PropertyName) \
	float Get##PropertyName() const { return PropertyName.GetCurrentValue(); }
#define GAMEPLAYATTRIBUTE_VALUE_INITTER(PropertyName) \
	void Init##PropertyName(float NewVal) { PropertyName.SetBaseValue(NewVal); PropertyName.SetCurrentValue(NewVal); }

// The body of an attribute's rep-notify: hands the received value to the owning component, which
// re-evaluates it with this machine's effects (the .cpp includes AbilitySystemComponent.h).
#define GAMEPLAYATTRIBUTE_REPNOTIFY(ClassName, PropertyName, OldValue) \
	{ \
		static FProperty* ThisProperty = FindFProperty<FProperty>(ClassName::StaticClass(), TEXT(#PropertyName)); \
		if (UAbilitySystemComponent* OwningComponent = GetOwningAbilitySystemComponent()) \
		{ \
			OwningComponent->SetBaseAttributeValueFromReplication(FGameplayAttribute(ThisProperty), PropertyName, OldValue); \
		} \
	}
