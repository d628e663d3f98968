/*
 * Wraps one raw pointer so a member can be declared as TObjectPtr and still be used like a T*. It
 * neither owns nor counts the object, and dereferencing does no null check.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <type_traits>

class UObject;

// A pointer member the engine tracks; here the same as a raw pointer.
template <typename T>
class TObjectPtr
{
public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	// Accepts what converts implicitly to T*: derived to base compiles, base to derived does not.
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TObjectPtr(U* Object) : Ptr(Object)
	{
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TObjectPtr(const TObjectPtr<U>& Other) : Ptr(Other.Get())
	{
	}

	T* Get() const { return Ptr; }
	operator T*() const { return Ptr; }
	T* operator->() const { return Ptr; }
	T& operator*() const { return *Ptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	bool operator!() const { return Ptr == nullptr; }

	template <typename U>
	bool operator==(const TObjectPtr<U>& Other) const
	{
		return Ptr == Other.Get();
	}
	template <typename U>
	bool operator==(U* Other) const
	{
		return Ptr == Other;
	}
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

	// Hashes the raw pointer, so wrappers of the same object hash alike.
	friend uint32 GetTypeHash(const TObjectPtr& Object) { return GetTypeHash(Object.Ptr); }

private:
	T* Ptr = nullptr;
};

template <typename T>
T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
	return Ptr.Get();
}

// Lets generic code call ToRawPtr without knowing which form it has.
template <typename T>
T* ToRawPtr(T* Ptr)
{
	return Ptr;
}
