#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

// One default-constructed value of a property's type, aligned as the type needs and destroyed
// with the scope: the temporary a reader builds a set element or map key in before adding it.
class FDefaultConstructedPropertyElement
{
public:
	explicit FDefaultConstructedPropertyElement(const FProperty* InProperty)
		: Property(InProperty)
	{
		const int32 Alignment = Property->GetMinAlignment();
		Storage.AddZeroed(Property->GetSize() + Alignment);
		Value = Storage.GetData() + (Alignment - (int32)((UPTRINT)Storage.GetData() % Alignment)) % Alignment;
		Property->InitializeValue(Value);
	}
	~FDefaultConstructedPropertyElement() { Property->DestroyValue(Value); }
	FDefaultConstructedPropertyElement(const FDefaultConstructedPropertyElement&) = delete;
	FDefaultConstructedPropertyElement& operator=(const FDefaultConstructedPropertyElement&) = delete;

	void* GetObjAddress() const { return Value; }

private:
	const FProperty* Property;
	TArray<uint8> Storage;
	uint8* Value = nullptr;
};
