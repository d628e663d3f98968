/*
 * Names, compares and filters properties whose values are classes, with MetaClass as the bound in
 * each case.
 */
#include "UObject/ClassProperty.h"

#include "UObject/Class.h"
#include "Templates/Casts.h"

IMPLEMENT_FIELD(FClassProperty)

FClassProperty::FClassProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InMetaClass)
	: FObjectProperty(InOwner, InName, InFlags, UClass::StaticClass()), MetaClass(InMetaClass)
{
}

FString FClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	// Without the wrapper flag or a MetaClass, the type is written as a plain class pointer.
	if (HasAnyPropertyFlags(CPF_UObjectWrapper) && MetaClass)
	{
		return FString::Printf(TEXT("TSubclassOf<%s>"), *MetaClass->GetCppName());
	}
	return TEXT("UClass*");
}

bool FClassProperty::SameType(const FProperty* Other) const
{
	const FClassProperty* OtherClass = CastField<FClassProperty>(Other);
	return OtherClass && OtherClass->MetaClass == MetaClass;
}

bool FClassProperty::AllowObject(UObject* Object) const
{
	const UClass* Class = Cast<UClass>(Object);
	// Null and objects that are not classes are refused; MetaClass itself passes.
	return Class && (!MetaClass || Class->IsChildOf(MetaClass));
}
