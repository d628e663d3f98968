/*
 * Holds one property value in zeroed heap bytes, starting at the first address that meets the
 * property's alignment, and destroys it with the buffer.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

// One constructed temporary value of a property's type (set elements and map keys on import).
class FContainerElementBuffer
{
public:
	explicit FContainerElementBuffer(const FProperty* InProperty) : Property(InProperty)
	{
		Storage.AddZeroed(InProperty->GetSize() + InProperty->GetMinAlignment());
		// The outer modulo leaves an aligned start in place: with alignment 16, a remainder of 4
		// skips 12 bytes and a remainder of 0 skips none.
		Value = Storage.GetData() + (Property->GetMinAlignment() - (int32)((UPTRINT)Storage.GetData() % Property->GetMinAlignment())) % Property->GetMinAlignment();
		Property->InitializeValue(Value);
	}
	~FContainerElementBuffer() { Property->DestroyValue(Value); }
	FContainerElementBuffer(const FContainerElementBuffer&) = delete;
	FContainerElementBuffer& operator=(const FContainerElementBuffer&) = delete;

	void* Get() const { return Value; }

private:
	const FProperty* Property;
	TArray<uint8> Storage;
	uint8* Value = nullptr;
};
