/*
 * Casts between object and interface pointers by asking the object's runtime class. Cast first
 * reduces its source to a UObject, then tests it against the target; the const and TObjectPtr
 * overloads and CastChecked all end there. ExactCast stands apart and compares classes directly.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"

#include <type_traits>

namespace UE::CoreUObject::Private
{
	template <typename T>
	concept CIsInterface = requires { typename T::UClassType; } && !std::is_base_of_v<UObject, T>;

	template <typename From>
	UObject* ToUObject(From* Src)
	{
		if constexpr (std::is_base_of_v<UObject, From>)
		{
			return const_cast<UObject*>(static_cast<const UObject*>(Src));
		}
		else
		{
			// An interface pointer need not equal its object's address, so the interface is asked
			// for its object; null has nothing to ask.
			return Src ? Src->_getUObject() : nullptr;
		}
	}
}

// Object -> subclass or native interface; null when it is not one.
template <typename To, typename From>
To* Cast(From* Src)
{
	UObject* Object = UE::CoreUObject::Private::ToUObject(const_cast<std::remove_const_t<From>*>(Src));
	if (!Object)
	{
		return nullptr;
	}
	if constexpr (UE::CoreUObject::Private::CIsInterface<To>)
	{
		// The interface's address comes from the object because UObject and the interface are
		// unrelated types to static_cast.
		return (To*)Object->GetInterfaceAddress(To::UClassType::StaticClass());
	}
	else
	{
		return Object->IsA(To::StaticClass()) ? static_cast<To*>(Object) : nullptr;
	}
}

template <typename To, typename From>
const To* Cast(const From* Src)
{
	return Cast<To>(const_cast<From*>(Src));
}

template <typename To, typename From>
To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

template <typename To, typename From>
To* ExactCast(From* Src)
{
	// An instance of a subclass of To gives null here, unlike Cast.
	return Src && Src->GetClass() == To::StaticClass() ? static_cast<To*>(Src) : nullptr;
}

template <typename To, typename From>
To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	// A null source passes through as null; only a non-null source of the wrong type trips the
	// check.
	checkf(Result || !Src, TEXT("CastChecked failed"));
	return Result;
}

template <typename To, typename From>
To* CastChecked(const TObjectPtr<From>& Src)
{
	return CastChecked<To>(Src.Get());
}
