/*
 * Declares how reflected object references are handled. FObjectPropertyBase adds the class limit
 * and leaves slot access to two pure virtual methods, on which its text and comparison code is
 * built. FObjectProperty fills these in for slots holding one raw pointer, and also reports its
 * references to the collector. Slots do not own the objects they refer to.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

class UClass;
class UObject;

// Base of every property that refers to an object (strong, weak, soft, class).
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	DECLARE_FIELD(FObjectPropertyBase, FProperty)

public:
	FObjectPropertyBase(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InPropertyClass);

	// Null means no limit: AllowObject then accepts any object, and FObjectProperty::GetCPPType
	// falls back to "UObject*".
	UClass* PropertyClass = nullptr;
	void SetPropertyClass(UClass* NewClass) { PropertyClass = NewClass; }

	// Takes the address of the value itself; the _InContainer forms add the offset and array index
	// first.
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const { return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex)); }
	void SetObjectPropertyValue_InContainer(void* Container, UObject* Value, int32 ArrayIndex = 0) const { SetObjectPropertyValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex), Value); }

	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	// Path name, or "None".
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	virtual bool SameType(const FProperty* Other) const override;

protected:
	// Finds the object the text names and checks it is of the property's class.
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
	// Receives a non-null object from import and loading. An override changes what both of them
	// accept.
	virtual bool AllowObject(UObject* Object) const;
};

// UObject* and TObjectPtr<T> members.
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
	DECLARE_FIELD(FObjectProperty, FObjectPropertyBase)

public:
	using FObjectPropertyBase::FObjectPropertyBase;

	virtual int32 GetMinAlignment() const override { return alignof(UObject*); }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	// Works for TObjectPtr<T> members too, since that type holds nothing but one raw pointer.
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override { return *(UObject* const*)PropertyValueAddress; }
	// Stores without checking the class, so callers with an unchecked object must test it
	// beforehand.
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override { *(UObject**)PropertyValueAddress = Value; }
	// Static, so it can read a slot without a property at hand, provided the slot really holds a
	// UObject*.
	static UObject* GetPropertyValue(const void* A) { return *(UObject* const*)A; }
	static void SetPropertyValue(void* A, UObject* Value) { *(UObject**)A = Value; }
	UObject* GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const { return GetObjectPropertyValue_InContainer(Container, ArrayIndex); }
	void SetPropertyValue_InContainer(void* Container, UObject* Value, int32 ArrayIndex = 0) const { SetObjectPropertyValue_InContainer(Container, Value, ArrayIndex); }

	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
	// Goes together with the AddReferencedObjects override; the base answers false and reports
	// nothing.
	virtual bool ContainsObjectReference() const override { return true; }

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	// A raw pointer has no destructor to run, and the object it refers to is left alone.
	virtual void DestroyValueInternal(void* Dest) const override {}
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	// A plain store is enough, because the old pointer needs no destruction first.
	virtual void ClearValueInternal(void* Data) const override { *(UObject**)Data = nullptr; }
};
