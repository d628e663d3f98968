#include "UObject/SoftClassProperty.h"

#include "UObject/Class.h"

IMPLEMENT_FIELD(FSoftClassProperty)

FSoftClassProperty::FSoftClassProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InMetaClass)
	: FSoftObjectProperty(InOwner, InName, InFlags, UClass::StaticClass()), MetaClass(InMetaClass)
{
}

FString FSoftClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TSoftClassPtr<%s>"), MetaClass ? *MetaClass->GetCppName() : TEXT("UObject"));
}

bool FSoftClassProperty::SameType(const FProperty* Other) const
{
	const FSoftClassProperty* OtherClass = CastField<FSoftClassProperty>(Other);
	return OtherClass && OtherClass->MetaClass == MetaClass;
}
