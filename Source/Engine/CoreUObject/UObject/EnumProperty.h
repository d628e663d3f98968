/*
 * Declares the property kind for enum values, which pairs a numeric property for the stored
 * integer with a UEnum for the names. The constructor takes just owner, name and flags, so the
 * setters supply the underlying property and the enum's C++ type or UEnum afterwards, before
 * values are handled.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

#include <typeinfo>

class FNumericProperty;
class UEnum;

// An enum class (or plain enum) of any width; values go through the underlying integer property.
class COREUOBJECT_API FEnumProperty : public FProperty
{
	DECLARE_FIELD(FEnumProperty, FProperty)

public:
	FEnumProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags);
	virtual ~FEnumProperty() override;

	// Takes ownership of the underlying property.
	void SetUnderlyingProperty(FNumericProperty* InUnderlying) { UnderlyingProp = InUnderlying; }
	void SetEnumType(const std::type_info* InEnumType) { EnumType = InEnumType; }
	void SetEnum(UEnum* InEnum) { Enum = InEnum; }
	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	// Found by C++ type on first use; null for enums without reflection.
	UEnum* GetEnum() const;

	// Alignment equals size, as for a plain integer: a 2-byte enum aligns to 2. ElementSize must
	// be set before a layout asks for this.
	virtual int32 GetMinAlignment() const override { return ElementSize; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	virtual bool SameType(const FProperty* Other) const override;

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	// Empty because an integer value owns nothing that needs releasing.
	virtual void DestroyValueInternal(void* Dest) const override {}
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	virtual void ClearValueInternal(void* Data) const override;
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	FNumericProperty* UnderlyingProp = nullptr;
	const std::type_info* EnumType = nullptr;
	// Mutable so that the const GetEnum can keep the result of its lookup.
	mutable UEnum* Enum = nullptr;
};
