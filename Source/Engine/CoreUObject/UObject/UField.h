#pragma once

#include "CoreMinimal.h"
#include "UObject/FieldMetaData.h"
#include "UObject/Object.h"

class UClass;
class UStruct;

// Base of the reflection objects (structs, classes, functions, enums): metadata and owner.
class COREUOBJECT_API UField : public UObject
{
public:
	using Super = UObject;
	using ThisClass = UField;
	static UClass* StaticClass();

	explicit UField(EInternalConstruct);

	UClass* GetOwnerClass() const;
	UStruct* GetOwnerStruct() const;

	bool HasMetaData(const TCHAR* Key) const;
	bool HasMetaData(const FName& Key) const;
	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const FName& Key) const;
	void SetMetaData(const FName& Key, const FString& Value);
	bool GetBoolMetaData(const FName& Key) const;
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData.GetMap(); }
	// Registration: the pairs the generated code names, read at the first query.
	void AddNativeMetaData(UE::CoreUObject::Private::FMetaDataParams Pairs) { MetaData.AddNative(Pairs); }

private:
	FFieldMetaData MetaData;
};
