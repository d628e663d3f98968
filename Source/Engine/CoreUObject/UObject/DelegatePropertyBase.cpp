/*
 * Implements the behaviour shared by single and multicast delegate properties and instantiates it
 * for both. The type name depends on the signature function, looked up by C++ type and then
 * cached, while comparing and exporting work on the delegate value itself.
 */
#include "UObject/DelegatePropertyBase.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "Private/ReflectionRegistry.h"

template <>
const TCHAR* TDelegatePropertyBase<FScriptDelegate>::ScriptDelegateTypeName()
{
	return TEXT("FScriptDelegate");
}

template <>
const TCHAR* TDelegatePropertyBase<FMulticastScriptDelegate>::ScriptDelegateTypeName()
{
	return TEXT("FMulticastScriptDelegate");
}

template <typename DelegateType>
UFunction* TDelegatePropertyBase<DelegateType>::GetSignatureFunction() const
{
	// Only a successful look-up is kept, so a signature registered later is still found by the
	// next call.
	if (!SignatureFunction && SignatureType)
	{
		SignatureFunction = UE::CoreUObject::Private::FindDelegateSignatureByType(*SignatureType);
	}
	return SignatureFunction;
}

template <typename DelegateType>
FString TDelegatePropertyBase<DelegateType>::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	UFunction* Signature = GetSignatureFunction();
	if (!Signature)
	{
		return ScriptDelegateTypeName();
	}
	FString Name = Signature->GetName();
	const int32 Suffix = Name.Find(TEXT("__DelegateSignature"));
	// A signature named "OnHit__DelegateSignature" gives "FOnHit"; a name without the suffix is
	// used whole.
	return FString(TEXT("F")) + (Suffix == INDEX_NONE ? Name : Name.Left(Suffix));
}

template <typename DelegateType>
bool TDelegatePropertyBase<DelegateType>::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// With no B to compare against, the value counts as identical when it is unbound.
	return B ? this->GetPropertyValue(A) == this->GetPropertyValue(B) : !this->GetPropertyValue(A).IsBound();
}

template <typename DelegateType>
void TDelegatePropertyBase<DelegateType>::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
}

template <typename DelegateType>
void TDelegatePropertyBase<DelegateType>::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += this->GetPropertyValue(PropertyValue).ToString();
}

template <typename DelegateType>
const TCHAR* TDelegatePropertyBase<DelegateType>::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// Null tells the caller that nothing was parsed; Data is left as it was.
	return nullptr;
}

// The member definitions are visible only here, so these lines emit the code that the header's
// extern templates refer to.
template class TDelegatePropertyBase<FScriptDelegate>;
template class TDelegatePropertyBase<FMulticastScriptDelegate>;
