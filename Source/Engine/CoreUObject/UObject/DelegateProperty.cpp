#include "UObject/DelegateProperty.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/ReflectionRegistry.h"

IMPLEMENT_FIELD(FDelegateProperty)

UFunction* FDelegateProperty::GetSignatureFunction() const
{
	if (!SignatureFunction && SignatureType)
	{
		SignatureFunction = UE::CoreUObject::Private::FindDelegateSignatureByType(*SignatureType);
	}
	return SignatureFunction;
}

FString FDelegateProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	UFunction* Signature = GetSignatureFunction();
	if (!Signature)
	{
		return TEXT("FScriptDelegate");
	}
	FString Name = Signature->GetName();
	const int32 Suffix = Name.Find(TEXT("__DelegateSignature"));
	return FString(TEXT("F")) + (Suffix == INDEX_NONE ? Name : Name.Left(Suffix));
}

bool FDelegateProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return B ? GetPropertyValue(A) == GetPropertyValue(B) : !GetPropertyValue(A).IsBound();
}

void FDelegateProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	// Bindings are run-time state: they are not written.
}

void FDelegateProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue).ToString();
}

const TCHAR* FDelegateProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	return nullptr;
}
