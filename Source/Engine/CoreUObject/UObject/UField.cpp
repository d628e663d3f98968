/*
 * Answers owner queries by walking the outer chain, and metadata queries by looking keys up in the
 * field's own MetaData.
 */
#include "UObject/UField.h"

#include "UObject/Class.h"

UField::UField(EInternalConstruct)
	: UObject(InternalConstruct)
{
}

UClass* UField::GetOwnerClass() const
{
	// Starts at this object, so a class is its own owner class.
	for (const UObject* Obj = this; Obj; Obj = Obj->GetOuter())
	{
		if (const UClass* Class = dynamic_cast<const UClass*>(Obj))
		{
			return const_cast<UClass*>(Class);
		}
	}
	return nullptr;
}

UStruct* UField::GetOwnerStruct() const
{
	for (const UObject* Obj = this; Obj; Obj = Obj->GetOuter())
	{
		if (const UStruct* Struct = dynamic_cast<const UStruct*>(Obj))
		{
			return const_cast<UStruct*>(Struct);
		}
	}
	return nullptr;
}

bool UField::HasMetaData(const TCHAR* Key) const
{
	return MetaData.Contains(FName(Key));
}

bool UField::HasMetaData(const FName& Key) const
{
	return MetaData.Contains(Key);
}

const FString& UField::GetMetaData(const TCHAR* Key) const
{
	return GetMetaData(FName(Key));
}

const FString& UField::GetMetaData(const FName& Key) const
{
	// The result is a reference, so a missing key needs a string that outlives the call;
	// FindMetaData tells it from a key stored empty.
	static const FString Empty;
	const FString* Found = MetaData.Find(Key);
	return Found ? *Found : Empty;
}

const FString* UField::FindMetaData(const FName& Key) const
{
	return MetaData.Find(Key);
}

void UField::SetMetaData(const FName& Key, const FString& Value)
{
	MetaData.Set(Key, Value);
}

bool UField::GetBoolMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	// A key stored without a value counts as true; a missing key or a value such as "0" gives
	// false.
	return Found && (Found->IsEmpty() || *Found == TEXT("true"));
}
