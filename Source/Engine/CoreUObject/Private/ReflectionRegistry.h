#pragma once

#include "CoreMinimal.h"
#include "UObject/NativeTypeRegistration.h"

#include <typeinfo>

// The registry's side that only the object system uses: unregistration when a library unloads,
// lookups by C++ type and the link phase. Generated code registers through
// UObject/NativeTypeRegistration.h.
namespace UE::CoreUObject::Private
{
	COREUOBJECT_API void UnregisterNativeClass(UClass* Class);
	COREUOBJECT_API void UnregisterNativeStruct(UScriptStruct* Struct);
	COREUOBJECT_API void UnregisterNativeEnum(UEnum* Enum);
	COREUOBJECT_API void UnregisterDelegateSignature(UFunction* Function);

	COREUOBJECT_API UFunction* FindDelegateSignatureByType(const std::type_info& Type);
	COREUOBJECT_API UClass* FindClassByType(const std::type_info& Type);
	// Runs the link phase when registrations are waiting for it.
	COREUOBJECT_API void EnsureLinked();
}
