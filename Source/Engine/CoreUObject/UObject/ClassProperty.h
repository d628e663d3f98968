/*
 * Narrows the object property to values that are classes, overriding how the type is written,
 * compared and checked while the rest is inherited.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectProperty.h"

// UClass* and TSubclassOf<T>: an object property whose objects are classes derived from MetaClass.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	DECLARE_FIELD(FClassProperty, FObjectProperty)

public:
	FClassProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, UClass* InMetaClass);

	// Null sets no bound: any class is then allowed.
	UClass* MetaClass = nullptr;
	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool SameType(const FProperty* Other) const override;

protected:
	virtual bool AllowObject(UObject* Object) const override;
};
