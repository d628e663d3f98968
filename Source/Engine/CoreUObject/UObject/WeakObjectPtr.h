#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

// Refers to an object by table slot and serial number, so it turns invalid (not dangling) when
// the object is destroyed and its slot reused.
struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(std::nullptr_t) {}
	FWeakObjectPtr(const UObject* Object) { *this = Object; }

	// Both inline (defined in Object.h, which this header brings in): every weak pointer's read and
	// every store goes through them, many times a frame.
	inline FWeakObjectPtr& operator=(const UObject* Object);

	// Null when the object is gone, or pending kill unless asked for.
	inline UObject* Get(bool bEvenIfPendingKill = false) const;
	UObject* GetEvenIfUnreachable() const { return Get(true); }
	bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const { return Get(bEvenIfPendingKill) != nullptr; }
	// Was set to an object that no longer exists.
	bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const;
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}
	bool HasSameIndexAndSerialNumber(const FWeakObjectPtr& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}

	// Same object, or both invalid.
	bool operator==(const FWeakObjectPtr& Other) const { return HasSameIndexAndSerialNumber(Other) || (!IsValid(true) && !Other.IsValid(true)); }
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr) { return (uint32)(Ptr.ObjectIndex ^ Ptr.ObjectSerialNumber); }

	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

// A typed weak pointer; the same layout as FWeakObjectPtr.
template <class T>
struct TWeakObjectPtr
{
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	template <class U>
		requires std::is_convertible_v<U*, const T*>
	TWeakObjectPtr(U* Object) : WeakPtr((const UObject*)(const T*)Object)
	{
	}
	template <class U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : WeakPtr(Other.GetWeakPtr())
	{
	}

	template <class U>
		requires std::is_convertible_v<U*, const T*>
	TWeakObjectPtr& operator=(U* Object)
	{
		WeakPtr = (const UObject*)(const T*)Object;
		return *this;
	}
	TWeakObjectPtr& operator=(std::nullptr_t)
	{
		WeakPtr.Reset();
		return *this;
	}

	T* Get(bool bEvenIfPendingKill = false) const { return (T*)WeakPtr.Get(bEvenIfPendingKill); }
	T* GetEvenIfUnreachable() const { return Get(true); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }
	bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const { return WeakPtr.IsValid(bEvenIfPendingKill, bThreadsafeTest); }
	bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const { return WeakPtr.IsStale(bIncludingIfPendingKill, bThreadsafeTest); }
	bool IsExplicitlyNull() const { return WeakPtr.IsExplicitlyNull(); }
	void Reset() { WeakPtr.Reset(); }
	bool HasSameIndexAndSerialNumber(const TWeakObjectPtr& Other) const { return WeakPtr.HasSameIndexAndSerialNumber(Other.WeakPtr); }
	const FWeakObjectPtr& GetWeakPtr() const { return WeakPtr; }

	template <class U>
	bool operator==(const TWeakObjectPtr<U>& Other) const
	{
		return WeakPtr == Other.GetWeakPtr();
	}
	template <class U>
	bool operator==(const U* Other) const
	{
		return Get(true) == Other;
	}
	bool operator==(std::nullptr_t) const { return !IsValid(); }

	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.WeakPtr); }

private:
	FWeakObjectPtr WeakPtr;
};

// The inline bodies above need the object and its table.
#include "UObject/Object.h"
