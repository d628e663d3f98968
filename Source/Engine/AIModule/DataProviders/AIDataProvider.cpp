/*
 * Resolves settings that are either a fixed default or a property on a provider object. Binding
 * comes first, so the provider can refresh its properties for the request; reading then finds the
 * property by name through reflection and converts it to the setting's type. The result is held by
 * the provider, not by the setting.
 */
#include "DataProviders/AIDataProvider.h"

#include "UObject/BoolProperty.h"
#include "UObject/Class.h"
#include "UObject/NumericProperty.h"

FString UAIDataProvider::ToString(FName PropName) const
{
	return FString::Printf(TEXT("%s.%s"), *GetClass()->GetName(), *PropName.ToString());
}

void FAIDataProviderValue::BindData(const UObject* Owner, int32 RequestId) const
{
	if (DataBinding != nullptr && Owner != nullptr)
	{
		DataBinding->BindData(*Owner, RequestId);
	}
}

FString FAIDataProviderValue::ToString() const
{
	return DataBinding != nullptr ? DataBinding->ToString(DataField) : ValueToString();
}

const FProperty* FAIDataProviderValue::GetBoundProperty() const
{
	// Looked up by name on each call; an unbound setting, an empty field name or an unknown one
	// gives null.
	return DataBinding != nullptr && !DataField.IsNone() ? DataBinding->GetClass()->FindPropertyByName(DataField) : nullptr;
}

const void* FAIDataProviderValue::GetRawValuePtr() const
{
	const FProperty* Property = GetBoundProperty();
	// Points into the provider object itself, so it must not outlive the provider.
	return Property != nullptr ? Property->ContainerPtrToValuePtr<void>(DataBinding) : nullptr;
}

float FAIDataProviderFloatValue::GetValue() const
{
	// The cast also gives null for a property that is not numeric, such as a bool, which then
	// reads as the default.
	const FNumericProperty* Property = CastField<FNumericProperty>(const_cast<FProperty*>(GetBoundProperty()));
	if (Property == nullptr)
	{
		return DefaultValue;
	}
	const void* Raw = GetRawValuePtr();
	return Property->IsFloatingPoint() ? float(Property->GetFloatingPointPropertyValue(Raw)) : float(Property->GetSignedIntPropertyValue(Raw));
}

FString FAIDataProviderFloatValue::ValueToString() const
{
	return FString::SanitizeFloat(DefaultValue);
}

int32 FAIDataProviderIntValue::GetValue() const
{
	const FNumericProperty* Property = CastField<FNumericProperty>(const_cast<FProperty*>(GetBoundProperty()));
	if (Property == nullptr)
	{
		return DefaultValue;
	}
	const void* Raw = GetRawValuePtr();
	// A floating-point property is truncated toward zero: 2.7 reads as 2.
	return Property->IsInteger() ? int32(Property->GetSignedIntPropertyValue(Raw)) : int32(Property->GetFloatingPointPropertyValue(Raw));
}

FString FAIDataProviderIntValue::ValueToString() const
{
	return FString::FromInt(DefaultValue);
}

bool FAIDataProviderBoolValue::GetValue() const
{
	const FBoolProperty* Property = CastField<FBoolProperty>(const_cast<FProperty*>(GetBoundProperty()));
	// Only a bool property is read here; a numeric one gives the default.
	return Property != nullptr ? Property->GetPropertyValue(GetRawValuePtr()) : DefaultValue;
}

FString FAIDataProviderBoolValue::ValueToString() const
{
	return DefaultValue ? TEXT("true") : TEXT("false");
}
