/*
 * Declares the property type for an object and interface pair. InterfaceClass decides which
 * interface address loading and text import look up, and it is also part of type equality, so it
 * should be set before values are read.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

class UClass;

// TScriptInterface<I> members: the object and its interface pointer.
class COREUOBJECT_API FInterfaceProperty : public FProperty
{
	DECLARE_FIELD(FInterfaceProperty, FProperty)

public:
	FInterfaceProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InInterfaceClass);

	UClass* InterfaceClass = nullptr;
	// Changes only the lookup class; values already stored keep the address they have.
	void SetInterfaceClass(UClass* NewInterfaceClass) { InterfaceClass = NewInterfaceClass; }

	virtual int32 GetMinAlignment() const override { return alignof(void*); }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
	// Reported without looking at a value, since any interface value may hold an object.
	virtual bool ContainsObjectReference() const override { return true; }
	virtual bool SameType(const FProperty* Other) const override;

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	// Destruction does nothing: the value does not own its object, which the collector tracks
	// through AddReferencedObjects.
	virtual void DestroyValueInternal(void* Dest) const override {}
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	virtual void ClearValueInternal(void* Data) const override;
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};
