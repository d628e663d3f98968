#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectProperty.h"

// TSoftClassPtr<T> members.
class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
	DECLARE_FIELD(FSoftClassProperty, FSoftObjectProperty)

public:
	FSoftClassProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InMetaClass);

	UClass* MetaClass = nullptr;
	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool SameType(const FProperty* Other) const override;
};
