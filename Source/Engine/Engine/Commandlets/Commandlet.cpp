/*
 * Finds a concrete commandlet class among the loaded classes, ignoring case; "Foo" and
 * "FooCommandlet" both look for "FooCommandlet", and no match gives null.
 */
#include "Commandlets/Commandlet.h"

#include "UObject/UObjectIterator.h"

UClass* UCommandlet::FindCommandletClass(const FString& Name)
{
	const FString ClassName = Name.EndsWith(TEXT("Commandlet"), ESearchCase::IgnoreCase) ? Name : Name + TEXT("Commandlet");
	for (TObjectIterator<UClass> It; It; ++It)
	{
		if (It->IsChildOf(UCommandlet::StaticClass()) && !It->HasAnyClassFlags(CLASS_Abstract) && It->GetName().Equals(ClassName, ESearchCase::IgnoreCase))
		{
			return *It;
		}
	}
	return nullptr;
}
