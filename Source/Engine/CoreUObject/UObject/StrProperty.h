#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"

class COREUOBJECT_API FStrProperty : public TPropertyBase<FProperty, FString>
{
public:
	using Super = FProperty;
	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const override { return StaticClass(); }
	using TPropertyBase<FProperty, FString>::TPropertyBase;

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FString"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};
