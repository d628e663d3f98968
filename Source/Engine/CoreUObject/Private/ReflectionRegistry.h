#pragma once

#include "CoreMinimal.h"
#include "UObject/NativeTypeRegistration.h"

#include <mutex>
#include <typeinfo>

// The registry's side that only the object system uses: unregistration when a library unloads,
// lookups by C++ type and the link phase. Generated code registers through
// UObject/NativeTypeRegistration.h.
namespace UE::CoreUObject::Private
{
	COREUOBJECT_API void UnregisterNativeClass(UClass* Class);
	// A class that content defines (a content asset's "Begin Class"): a subclass of Parent with
	// no members of its own, registered as Name in Package. Its objects are built by the nearest
	// native class's constructor and start from its class default object's values; it is never
	// collected. Null when Parent cannot be subclassed (abstract classes can).
	COREUOBJECT_API UClass* CreateContentClass(UClass* Parent, UPackage* Package, FName Name);
	// A value content set on a part that a content class's default got from its constructor (a
	// "Begin Object" naming that part): every object of the class copies it into its own part of
	// the same name.
	COREUOBJECT_API void AddContentPartOverride(const UObject* Part, FProperty* Property);
	// Null when content set nothing on the part.
	COREUOBJECT_API const TArray<FProperty*>* FindContentPartOverrides(const UObject* Part);
	COREUOBJECT_API void UnregisterNativeStruct(UScriptStruct* Struct);
	COREUOBJECT_API void UnregisterNativeEnum(UEnum* Enum);
	COREUOBJECT_API void UnregisterDelegateSignature(UFunction* Function);

	COREUOBJECT_API UFunction* FindDelegateSignatureByType(const std::type_info& Type);
	COREUOBJECT_API UClass* FindClassByType(const std::type_info& Type);
	// Set while registrations wait for the link phase. Every object made and every lookup asks,
	// so the ask is a flag read, not a call.
	COREUOBJECT_API extern bool GLinkPending;
	// The link phase: each waiting type's chain of supers and what it inherits; delegate
	// signatures and interfaces are linked whole. Every other type's properties and functions
	// are built at their first query or the first object of the type (UStruct::StaticLink).
	COREUOBJECT_API void RunPendingLinks();
	// Held while any type links or registers for linking: types may link on any thread.
	COREUOBJECT_API std::recursive_mutex& GetLinkMutex();
	// Links Object when it is a struct and makes a class's functions: they are its inners, found
	// by outer.
	COREUOBJECT_API void LinkIfStruct(const UObject* Object);
	// Runs the link phase when registrations are waiting for it.
	inline void EnsureLinked()
	{
		if (GLinkPending)
		{
			RunPendingLinks();
		}
	}
}
