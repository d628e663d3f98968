#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

class UClass;
class UObject;

// A soft path plus a cached weak pointer to the object once it is found.
struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	FSoftObjectPtr(const FSoftObjectPath& InPath) : ObjectPath(InPath) {}
	FSoftObjectPtr(const UObject* Object) { *this = Object; }

	FSoftObjectPtr& operator=(const UObject* Object);
	FSoftObjectPtr& operator=(const FSoftObjectPath& InPath);

	UObject* Get() const;
	UObject* LoadSynchronous() const;
	const FSoftObjectPath& GetUniqueID() const { return ObjectPath; }
	const FSoftObjectPath& ToSoftObjectPath() const { return ObjectPath; }
	FString ToString() const { return ObjectPath.ToString(); }
	bool IsNull() const { return ObjectPath.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	// Names an object that is not loaded (yet).
	bool IsPending() const { return !IsNull() && !IsValid(); }
	bool IsStale() const { return !IsNull() && WeakPtr.IsStale(); }
	void Reset()
	{
		ObjectPath.Reset();
		WeakPtr.Reset();
	}
	// Forgets the object found last, keeping the path: the next Get resolves the path afresh
	// (an object unloaded and loaded again is a new object).
	void ResetWeakPtr() { WeakPtr.Reset(); }

	bool operator==(const FSoftObjectPtr& Other) const { return ObjectPath == Other.ObjectPath; }
	friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.ObjectPath); }

private:
	FSoftObjectPath ObjectPath;
	mutable FWeakObjectPtr WeakPtr;
};

template <class T>
struct TSoftObjectPtr
{
	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	TSoftObjectPtr(const FSoftObjectPath& Path) : SoftPtr(Path) {}
	TSoftObjectPtr(const T* Object) : SoftPtr((const UObject*)Object) {}

	TSoftObjectPtr& operator=(const T* Object)
	{
		SoftPtr = (const UObject*)Object;
		return *this;
	}

	T* Get() const { return (T*)SoftPtr.Get(); }
	T* operator->() const { return Get(); }
	T* LoadSynchronous() const { return (T*)SoftPtr.LoadSynchronous(); }
	bool IsNull() const { return SoftPtr.IsNull(); }
	bool IsValid() const { return SoftPtr.IsValid(); }
	bool IsPending() const { return SoftPtr.IsPending(); }
	bool IsStale() const { return SoftPtr.IsStale(); }
	explicit operator bool() const { return IsValid(); }
	void Reset() { SoftPtr.Reset(); }
	void ResetWeakPtr() { SoftPtr.ResetWeakPtr(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return SoftPtr.ToSoftObjectPath(); }
	FString ToString() const { return SoftPtr.ToString(); }
	FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }
	FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
	bool operator==(const TSoftObjectPtr& Other) const { return SoftPtr == Other.SoftPtr; }
	friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.SoftPtr); }

private:
	FSoftObjectPtr SoftPtr;
};

template <class T>
struct TSoftClassPtr
{
	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	TSoftClassPtr(const FSoftObjectPath& Path) : SoftPtr(Path) {}
	TSoftClassPtr(const UClass* Class) : SoftPtr((const UObject*)Class) {}

	TSoftClassPtr& operator=(const UClass* Class)
	{
		SoftPtr = (const UObject*)Class;
		return *this;
	}

	// The class when loaded and derived from T.
	UClass* Get() const
	{
		UClass* Class = (UClass*)SoftPtr.Get();
		return Class && UE::CoreUObject::Private::IsChildOfClass(Class, T::StaticClass()) ? Class : nullptr;
	}
	UClass* LoadSynchronous() const
	{
		UClass* Class = (UClass*)SoftPtr.LoadSynchronous();
		return Class && UE::CoreUObject::Private::IsChildOfClass(Class, T::StaticClass()) ? Class : nullptr;
	}
	bool IsNull() const { return SoftPtr.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	bool IsPending() const { return SoftPtr.IsPending(); }
	explicit operator bool() const { return IsValid(); }
	void Reset() { SoftPtr.Reset(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return SoftPtr.ToSoftObjectPath(); }
	FString ToString() const { return SoftPtr.ToString(); }
	FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }
	bool operator==(const TSoftClassPtr& Other) const { return SoftPtr == Other.SoftPtr; }
	friend uint32 GetTypeHash(const TSoftClassPtr& Ptr) { return GetTypeHash(Ptr.SoftPtr); }

private:
	FSoftObjectPtr SoftPtr;
};
