/*
 * Ties each object's identity to its slot in the global object table. Construction takes class,
 * outer, name and flags from the current initializer and registers them; destruction unhashes the
 * object and frees its slot. Renames and class changes also update the table, so lookups keep
 * matching the fields.
 */
#include "UObject/UObjectBase.h"

#include "CoreGlobals.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"
#include "UObject/UObjectArray.h"
#include "Private/UObjectCreation.h"

UObjectBase::UObjectBase()
{
	FObjectInitializer* Initializer = FObjectInitializer::GetCurrent();
	// Comparing addresses also catches an object declared directly inside another's constructor,
	// where an initializer exists but describes the outer one.
	checkf(Initializer && (void*)Initializer->GetObj() == (void*)this, TEXT("Objects must be created with NewObject"));
	FUObjectCreation::Register(this, Initializer->GetClass(), Initializer->GetOuter(), Initializer->GetName(), Initializer->GetFlags());
	// Its constructor may already ask for the class-default object. This is only the base part of
	// what is being built, not yet a UObject, so it is noted through the initializer's pointer to
	// the whole object rather than by downcasting this.
	if ((Initializer->GetFlags() & RF_ClassDefaultObject) && Initializer->GetClass())
	{
		Initializer->GetClass()->NoteDefaultObject(Initializer->GetObj());
	}
	if (!IsInGameThread())
	{
		UE::CoreUObject::Private::SetInternalFlags(this, EInternalObjectFlags::Async);
	}
}

// Registers nothing: InternalIndex stays INDEX_NONE, so the destructor skips the table unless
// Register has run since.
UObjectBase::UObjectBase(EInternalConstruct)
{
}

UObjectBase::~UObjectBase()
{
	if (InternalIndex != INDEX_NONE)
	{
		FUObjectArray& Array = FUObjectArray::Get();
		if (Array.ObjectToItem(this))
		{
			Array.UnhashObject(this);
			Array.Free(InternalIndex);
		}
		InternalIndex = INDEX_NONE;
	}
}

bool UObjectBase::IsValidLowLevel() const
{
	return FUObjectArray::Get().ObjectToItem(this) != nullptr && ClassPrivate != nullptr;
}

bool UObjectBase::IsValidLowLevelFast(bool bRecursive) const
{
	return IsValidLowLevel();
}

void UObjectBase::LowLevelRename(FName NewName, UObject* NewOuter)
{
	FUObjectArray& Array = FUObjectArray::Get();
	// Unhash while the old name and outer are still set; hash again only after both have changed.
	Array.UnhashObject(this);
	NamePrivate = NewName;
	OuterPrivate = NewOuter;
	Array.HashObject(this);
	Array.NoteRename();
}

void FUObjectCreation::Register(UObjectBase* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
	Object->ClassPrivate = Class;
	Object->OuterPrivate = Outer;
	Object->NamePrivate = Name;
	// RF_MarkAsRootSet is a request, not lasting state: StaticConstructObject_Internal reads it
	// from its parameters and calls AddToRoot.
	Object->ObjectFlags = Flags & ~RF_MarkAsRootSet;
	FUObjectArray& Array = FUObjectArray::Get();
	Object->InternalIndex = Array.Allocate(Object);
	Array.HashObject(Object);
}

void FUObjectCreation::SetClass(UObjectBase* Object, UClass* Class)
{
	Object->ClassPrivate = Class;
	FUObjectArray::Get().Reclass(Object, Class);
}
