#pragma once

#include "CoreMinimal.h"
#include "UObject/Field.h"

#include <new>
#include <typeinfo>

class FArchive;
class FOutputDevice;
class FReferenceCollector;
class UObject;

// A reflected member or parameter: where its value lives and how to handle it generically.
// Value operations work on one element (ArrayDim elements for the *Complete* forms).
class COREUOBJECT_API FProperty : public FField
{
	DECLARE_FIELD(FProperty, FField)

public:
	FProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags);

	int32 ArrayDim = 1;
	int32 ElementSize = 0;
	EPropertyFlags PropertyFlags = CPF_None;
	uint16 RepIndex = 0;
	FName RepNotifyFunc;
	ELifetimeCondition BlueprintReplicationCondition = COND_None;
	ELifetimeRepNotifyCondition RepNotifyCondition = REPNOTIFY_OnChanged;
	// The C++ type of one element, set when the property is made from a member's type.
	const std::type_info* CppType = nullptr;

	int32 GetOffset_ForInternal() const { return Offset_Internal; }
	int32 GetOffset_ForDebug() const { return Offset_Internal; }
	int32 GetOffset_ForGC() const { return Offset_Internal; }
	int32 GetOffset_ForUFunction() const { return Offset_Internal; }
	void SetOffset_Internal(int32 NewOffset) { Offset_Internal = NewOffset; }
	int32 GetSize() const { return ArrayDim * ElementSize; }
	int32 GetElementSize() const { return ElementSize; }
	virtual int32 GetMinAlignment() const { return 1; }

	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	void SetPropertyFlags(EPropertyFlags Flags) { PropertyFlags |= Flags; }
	void ClearPropertyFlags(EPropertyFlags Flags) { PropertyFlags &= ~Flags; }
	bool ShouldSerializeValue(FArchive& Ar) const;

	template <typename ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
	{
		return (ValueType*)((uint8*)Container + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
	{
		return (const ValueType*)((const uint8*)Container + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType = void>
	ValueType* ContainerPtrToValuePtrForDefaults(UStruct* ContainerClass, void* Container, int32 ArrayIndex = 0) const
	{
		return ContainerPtrToValuePtr<ValueType>(Container, ArrayIndex);
	}

	// The C++ type as written in code ("int32", "TArray<FString>", "UObject*").
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const = 0;
	// The kind's short name ("IntProperty"), stored in tagged serialisation.
	FName GetID() const;

	// Construct/destroy/copy ArrayDim elements at Dest (a value pointer, not a container).
	void InitializeValue(void* Dest) const;
	void DestroyValue(void* Dest) const;
	void CopyCompleteValue(void* Dest, const void* Src) const;
	void CopySingleValue(void* Dest, const void* Src) const { CopyValuesInternal(Dest, Src, 1); }
	void ClearValue(void* Data) const { ClearValueInternal(Data); }
	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr<void>(Container)); }
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr<void>(Container)); }
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const;
	void CopySingleValue_InContainer(void* Dest, const void* Src, int32 ArrayIndex) const;

	// Equality of one element.
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const;

	// Binary form of one element: integers little endian, strings and names as strings, enums
	// by entry name (numbers on net archives), objects by path, containers as count + elements.
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const = 0;

	// Text form of one element, the one console commands and config files use.
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const = 0;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const
	{
		ExportTextItem(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
	}
	bool ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	bool ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	// Reads one element; returns the text after it, or null when the text does not fit the kind.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject = nullptr, FOutputDevice* ErrorText = nullptr) const;
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const
	{
		return ImportText(Buffer, Data, PortFlags, OwnerObject, ErrorText);
	}
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const
	{
		return ImportText(Buffer, ContainerPtrToValuePtr<void>(Container), PortFlags, OwnerObject, ErrorText);
	}

	// Reports (and may null) the object references inside one element.
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const {}
	virtual bool ContainsObjectReference() const { return false; }

	// Same kind and inner types (used to match delegate signatures).
	virtual bool SameType(const FProperty* Other) const;
	bool IsInContainer(int32 ContainerSize) const { return Offset_Internal + GetSize() <= ContainerSize; }

protected:
	virtual void InitializeValueInternal(void* Dest) const = 0;
	virtual void DestroyValueInternal(void* Dest) const = 0;
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const = 0;
	virtual void ClearValueInternal(void* Data) const;
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const = 0;

private:
	int32 Offset_Internal = 0;
};

// A property whose C++ type is T: the value operations come from T itself.
template <typename Base, typename T>
class TPropertyBase : public Base
{
public:
	using TCppType = T;
	using Base::Base;

	virtual int32 GetMinAlignment() const override { return alignof(T); }

	static const T& GetPropertyValue(const void* A) { return *(const T*)A; }
	static T GetDefaultPropertyValue() { return T(); }
	static T* GetPropertyValuePtr(void* A) { return (T*)A; }
	static const T* GetPropertyValuePtr(const void* A) { return (const T*)A; }
	static void SetPropertyValue(void* A, const T& Value) { *(T*)A = Value; }
	T GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const
	{
		return GetPropertyValue(this->template ContainerPtrToValuePtr<void>(Container, ArrayIndex));
	}
	T* GetPropertyValuePtr_InContainer(void* Container, int32 ArrayIndex = 0) const
	{
		return this->template ContainerPtrToValuePtr<T>(Container, ArrayIndex);
	}
	void SetPropertyValue_InContainer(void* Container, const T& Value, int32 ArrayIndex = 0) const
	{
		SetPropertyValue(this->template ContainerPtrToValuePtr<void>(Container, ArrayIndex), Value);
	}

protected:
	virtual void InitializeValueInternal(void* Dest) const override
	{
		for (int32 i = 0; i < this->ArrayDim; ++i)
		{
			new ((uint8*)Dest + i * this->ElementSize) T();
		}
	}
	virtual void DestroyValueInternal(void* Dest) const override
	{
		for (int32 i = 0; i < this->ArrayDim; ++i)
		{
			((T*)((uint8*)Dest + i * this->ElementSize))->~T();
		}
	}
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override
	{
		for (int32 i = 0; i < Count; ++i)
		{
			((T*)Dest)[i] = ((const T*)Src)[i];
		}
	}
	virtual void ClearValueInternal(void* Data) const override { *(T*)Data = T(); }
};
