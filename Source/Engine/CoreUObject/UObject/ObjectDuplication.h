#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

/**
 * A new object of Source's class in Outer with Source's property values. Objects that Source
 * owns (whose outer chain reaches Source) and that its properties refer to are duplicated too,
 * with the duplicate of their own outer as outer, and every reference to them (in the copy and
 * in the duplicated subobjects) points at the duplicate; references to anything else are shared.
 * The copy's PostDuplicate runs once it is whole. Null for a null source. Each copy keeps the
 * source's object flags that FlagMask holds (none by default), never those of the source's own
 * life (class default, root set, loading, destruction).
 */
COREUOBJECT_API UObject* StaticDuplicateObject(const UObject* Source, UObject* Outer, FName Name = NAME_None, EObjectFlags FlagMask = RF_NoFlags);

template <class T>
T* DuplicateObject(const T* Source, UObject* Outer, FName Name = NAME_None, EObjectFlags FlagMask = RF_NoFlags)
{
	return static_cast<T*>(StaticDuplicateObject(Source, Outer, Name, FlagMask));
}
