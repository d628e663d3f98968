#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObjectBase;
class UClass;
class UObject;

// Sets an object's identity and enters it in the object table (NewObject and the registry).
struct COREUOBJECT_API FUObjectCreation
{
	static void Register(UObjectBase* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
	static void SetClass(UObjectBase* Object, UClass* Class);
};
