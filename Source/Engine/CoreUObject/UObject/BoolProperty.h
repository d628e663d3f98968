#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

// A bool, native or a one-bit bitfield (then ByteOffset/FieldMask say where the bit is).
class COREUOBJECT_API FBoolProperty : public FProperty
{
	DECLARE_FIELD(FBoolProperty, FProperty)

public:
	FBoolProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags);

	// Native bool at Offset.
	void SetNativeBool();
	// A bitfield: SetBit sets the member to 1 in a zeroed buffer of ContainerSize bytes, which
	// reveals the byte and mask the compiler chose.
	void SetBitfield(int32 ContainerSize, void (*SetBit)(void* Container));

	bool IsNativeBool() const { return FieldMask == 0xff; }
	uint8 GetFieldMask() const { return FieldMask; }
	uint8 GetByteOffset() const { return 0; }

	bool GetPropertyValue(const void* A) const { return (*(const uint8*)A & FieldMask) != 0; }
	void SetPropertyValue(void* A, bool Value) const;
	bool GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const { return GetPropertyValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex)); }
	void SetPropertyValue_InContainer(void* Container, bool Value, int32 ArrayIndex = 0) const { SetPropertyValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex), Value); }
	static bool GetDefaultPropertyValue() { return false; }

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	virtual void DestroyValueInternal(void* Dest) const override {}
	virtual void CopyValuesInternal(void* Dest, const void* Src, int32 Count) const override;
	virtual void ClearValueInternal(void* Data) const override;
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	uint8 FieldMask = 0xff;
};
