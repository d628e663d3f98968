/*
 * Declares the reflected property type for weak object members. Its overrides supply what depends
 * on the value being an index and serial number instead of a plain pointer: alignment, type name,
 * reading, writing, serialization and element lifetime.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectProperty.h"

// TWeakObjectPtr<T> members: not a reference the garbage collector follows.
class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
	DECLARE_FIELD(FWeakObjectProperty, FObjectPropertyBase)

public:
	using FObjectPropertyBase::FObjectPropertyBase;

	virtual int32 GetMinAlignment() const override;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	virtual void DestroyValueInternal(void* Dest) const override;
	// Count is in elements, not bytes; index and serial number are copied without resolving the
	// object.
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	virtual void ClearValueInternal(void* Data) const override;
};
