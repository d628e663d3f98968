#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"
#include "UObject/ScriptDelegates.h"

#include <typeinfo>

class UFunction;

// Dynamic delegate members (FMulticastScriptDelegate and the typed delegates derived from it).
class COREUOBJECT_API FMulticastDelegateProperty : public TPropertyBase<FProperty, FMulticastScriptDelegate>
{
public:
	using Super = FProperty;
	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const override { return StaticClass(); }
	using TPropertyBase<FProperty, FMulticastScriptDelegate>::TPropertyBase;

	// The signature is found by the delegate's C++ type on first use.
	void SetSignatureType(const std::type_info* InType) { SignatureType = InType; }
	UFunction* GetSignatureFunction() const;

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	const std::type_info* SignatureType = nullptr;
	mutable UFunction* SignatureFunction = nullptr;
};
