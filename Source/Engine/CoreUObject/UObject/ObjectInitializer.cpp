/*
 * Tracks the object being constructed and creates its default subobjects. Constructors record
 * class replacements or skips by subobject name, and CreateDefaultSubobject consults them before
 * it constructs anything. An override therefore has to be recorded before the constructor that
 * creates the subobject runs.
 */
#include "UObject/ObjectInitializer.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectThreadContext.h"

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, UObject* InTemplate)
	: Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags), Template(InTemplate)
{
}

FObjectInitializer& FObjectInitializer::Get()
{
	FObjectInitializer* Current = GetCurrent();
	checkf(Current, TEXT("FObjectInitializer::Get() is only valid inside an object constructor"));
	return *Current;
}

// Constructing a subobject inside a constructor nests initializers, so the last entry is the
// innermost object. Returns null outside construction, where Get would fail its check.
FObjectInitializer* FObjectInitializer::GetCurrent()
{
	TArray<FObjectInitializer*>& Stack = FUObjectThreadContext::Get().InitializerStack;
	return Stack.Num() > 0 ? Stack.Last() : nullptr;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const
{
	UClass* ClassToCreate = ClassToCreateByDefault;
	// Example: the default is A, a subclass recorded C first, and its base then recorded B, with C
	// deriving from B and B from A. C replaces A, then B is passed over because C already derives
	// from it.
	for (const FOverride& Override : Overrides)
	{
		if (Override.Name == SubobjectName)
		{
			// A null class is the mark left by DoNotCreateDefaultSubobject. It is honoured only
			// for optional subobjects; a required one logs an error and is still created.
			if (!Override.Class)
			{
				if (!bIsRequired)
				{
					return nullptr;
				}
				UE_LOG(LogUObjectGlobals, Error, TEXT("Required default subobject %s cannot be skipped"), *SubobjectName.ToString());
				continue;
			}
			if (!Override.Class->IsChildOf(ReturnType))
			{
				UE_LOG(LogUObjectGlobals, Error, TEXT("Class %s for subobject %s does not derive from %s"), *Override.Class->GetName(), *SubobjectName.ToString(), *ReturnType->GetName());
				continue;
			}
			// A subclass's constructor names its class before its base's does: the most derived wins.
			if (ClassToCreate != ClassToCreateByDefault && ClassToCreate->IsChildOf(Override.Class))
			{
				continue;
			}
			ClassToCreate = Override.Class;
		}
	}
	// Tested after the overrides, so an abstract default class is fine as long as an override
	// supplies a concrete one.
	if (ClassToCreate->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot create default subobject %s of abstract class %s"), *SubobjectName.ToString(), *ClassToCreate->GetName());
		return nullptr;
	}
	EObjectFlags SubobjectFlags = RF_DefaultSubObject | (InOuter->GetFlags() & (RF_Public | RF_Transient));
	if (InOuter->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		// Subobjects of a class default or archetype are themselves templates, so IsTemplate holds
		// for them too.
		SubobjectFlags |= RF_ArchetypeObject;
	}
	if (bIsTransient)
	{
		SubobjectFlags |= RF_Transient;
	}
	FStaticConstructObjectParameters Params;
	Params.Class = ClassToCreate;
	Params.Outer = InOuter;
	Params.Name = SubobjectName;
	Params.SetFlags = SubobjectFlags;
	return StaticConstructObject_Internal(Params);
}

// Const because constructors receive the initializer by const reference; Overrides is mutable for
// this. Returning the same initializer lets calls be chained in the argument to a base
// constructor.
const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClass(FName SubobjectName, UClass* InClass) const
{
	Overrides.Add(FOverride{SubobjectName, InClass});
	return *this;
}

const FObjectInitializer& FObjectInitializer::DoNotCreateDefaultSubobject(FName SubobjectName) const
{
	Overrides.Add(FOverride{SubobjectName, nullptr});
	return *this;
}
