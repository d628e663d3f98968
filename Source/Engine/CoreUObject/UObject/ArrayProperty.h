/*
 * Describes a TArray member to the reflection system, pairing a property for the elements with a
 * table of operations for the container. The constructor stores the operations, and AddInner must
 * supply the element property before the array is compared, serialized or collected, because those
 * methods use Inner without testing it.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"
#include "UObject/ScriptContainerOps.h"

// TArray<T> members; Inner describes the elements.
class COREUOBJECT_API FArrayProperty : public FProperty
{
	DECLARE_FIELD(FArrayProperty, FProperty)

public:
	FArrayProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, const FScriptArrayOps* InOps);
	virtual ~FArrayProperty() override;

	// Null until AddInner is called; deleted by the destructor, so it must not be shared with
	// another property.
	FProperty* Inner = nullptr;
	// Borrowed, never deleted here: the table must outlive this property.
	const FScriptArrayOps* Ops = nullptr;
	// Takes ownership.
	void AddInner(FProperty* InProperty) { Inner = InProperty; }

	virtual int32 GetMinAlignment() const override { return Ops->Alignment; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
	virtual bool ContainsObjectReference() const override;
	virtual bool SameType(const FProperty* Other) const override;

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	virtual void DestroyValueInternal(void* Dest) const override;
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	virtual void ClearValueInternal(void* Data) const override;
	// Gives up at the first malformed element and returns null.
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};
