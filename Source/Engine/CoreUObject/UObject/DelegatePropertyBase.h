#pragma once

#include "CoreMinimal.h"
#include "UObject/Property.h"
#include "UObject/ScriptDelegates.h"

#include <typeinfo>

class UFunction;

/**
 * What the single and multicast dynamic delegate properties share. The signature function is
 * found by the delegate's C++ type on first use (the generated code registers the type, not the
 * function). Bindings are run-time state: they are compared and exported as text but never
 * serialised, and text never imports into one.
 */
template <typename DelegateType>
class COREUOBJECT_API TDelegatePropertyBase : public TPropertyBase<FProperty, DelegateType>
{
public:
	using TPropertyBase<FProperty, DelegateType>::TPropertyBase;

	void SetSignatureType(const std::type_info* InType) { SignatureType = InType; }
	UFunction* GetSignatureFunction() const;

	// The typed delegate's name when the signature is known, else the script delegate type.
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void SerializeItem(FArchive& Ar, void* Value, const void* Defaults = nullptr) const override;
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	virtual const TCHAR* ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	static const TCHAR* ScriptDelegateTypeName();

	const std::type_info* SignatureType = nullptr;
	mutable UFunction* SignatureFunction = nullptr;
};

template <>
const TCHAR* TDelegatePropertyBase<FScriptDelegate>::ScriptDelegateTypeName();
template <>
const TCHAR* TDelegatePropertyBase<FMulticastScriptDelegate>::ScriptDelegateTypeName();

// Instantiated once, in DelegatePropertyBase.cpp.
extern template class TDelegatePropertyBase<FScriptDelegate>;
extern template class TDelegatePropertyBase<FMulticastScriptDelegate>;
