#include "AttributeSet.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/StructProperty.h"

DEFINE_LOG_CATEGORY_STATIC(LogAttributeSet, Log, All);

FGameplayAttribute::FGameplayAttribute(FProperty* NewProperty)
{
	const FStructProperty* AsStruct = CastField<FStructProperty>(NewProperty);
	const UClass* Owner = NewProperty != nullptr ? NewProperty->GetOwnerClass() : nullptr;
	if (AsStruct != nullptr && AsStruct->Struct == FGameplayAttributeData::StaticStruct() && Owner != nullptr && Owner->IsChildOf(UAttributeSet::StaticClass()))
	{
		Attribute = NewProperty;
	}
}

UClass* FGameplayAttribute::GetAttributeSetClass() const
{
	return Attribute != nullptr ? Attribute->GetOwnerClass() : nullptr;
}

FString FGameplayAttribute::GetName() const
{
	return Attribute != nullptr ? Attribute->GetName() : FString(TEXT("None"));
}

FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(UAttributeSet* Set) const
{
	if (Attribute == nullptr || Set == nullptr || !Set->IsA(GetAttributeSetClass()))
	{
		return nullptr;
	}
	return Attribute->ContainerPtrToValuePtr<FGameplayAttributeData>(Set);
}

const FGameplayAttributeData* FGameplayAttribute::GetGameplayAttributeData(const UAttributeSet* Set) const
{
	return GetGameplayAttributeData(const_cast<UAttributeSet*>(Set));
}

UAbilitySystemComponent* UAttributeSet::GetOwningAbilitySystemComponent() const
{
	for (UObject* Outer = GetOuter(); Outer != nullptr; Outer = Outer->GetOuter())
	{
		if (UAbilitySystemComponent* Component = Cast<UAbilitySystemComponent>(Outer))
		{
			return Component;
		}
		if (AActor* Actor = Cast<AActor>(Outer))
		{
			return Actor->FindComponentByClass<UAbilitySystemComponent>();
		}
	}
	return nullptr;
}

void UAttributeSet::InitFromMetaDataTable(const UDataTable* DataTable)
{
	if (DataTable == nullptr)
	{
		return;
	}
	for (TFieldIterator<FProperty> It(GetClass()); It; ++It)
	{
		const FGameplayAttribute Attribute(*It);
		FGameplayAttributeData* Data = Attribute.GetGameplayAttributeData(this);
		if (Data == nullptr)
		{
			continue;
		}
		const FString RowName = FString::Printf(TEXT("%s.%s"), *Attribute.GetAttributeSetClass()->GetName(), *Attribute.GetName());
		const FAttributeMetaData* Row = DataTable->FindRow<FAttributeMetaData>(FName(*RowName), TEXT("attribute set initialisation"), false);
		if (Row == nullptr)
		{
			continue;
		}
		if (!FMath::IsFinite(Row->BaseValue))
		{
			UE_LOG(LogAttributeSet, Warning, TEXT("%s: row %s of %s is not a finite number; the attribute keeps its value"), *GetName(), *RowName, *DataTable->GetName());
			continue;
		}
		Data->SetBaseValue(Row->BaseValue);
		Data->SetCurrentValue(Row->BaseValue);
	}
}
