#include "ClassUtil.h"

#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

UClass* FClassUtil::GetClassByName(const FString& ClassName, bool bLoadIfNotLoaded)
{
	if (ClassName.IsEmpty())
	{
		return nullptr;
	}
	if (UClass* Found = FindFirstObject<UClass>(*ClassName))
	{
		return Found;
	}
	// Only a path can name content to load; a short name that is not loaded is no class.
	if (bLoadIfNotLoaded && ClassName.Contains(TEXT("/")))
	{
		return StaticLoadClass(nullptr, nullptr, *ClassName);
	}
	return nullptr;
}
