#pragma once

#include "CoreMinimal.h"
#include "UObject/GarbageCollection.h"

// Keeps one object alive from non-object code until the pointer is reset or destroyed.
template <typename T>
class TStrongObjectPtr
{
public:
	TStrongObjectPtr() = default;
	explicit TStrongObjectPtr(T* InObject) { Reset(InObject); }
	TStrongObjectPtr(const TStrongObjectPtr& Other) { Reset(Other.Get()); }
	TStrongObjectPtr& operator=(const TStrongObjectPtr& Other)
	{
		Reset(Other.Get());
		return *this;
	}

	T* Get() const { return Referencer ? static_cast<T*>(Referencer->Object) : nullptr; }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return Get() != nullptr; }
	bool IsValid() const { return Get() != nullptr; }
	void Reset(T* InObject = nullptr)
	{
		if (!InObject)
		{
			Referencer.Reset();
			return;
		}
		if (!Referencer)
		{
			Referencer = MakeUnique<FReferencer>();
		}
		Referencer->Object = (UObject*)InObject;
	}

private:
	struct FReferencer : public FGCObject
	{
		UObject* Object = nullptr;
		virtual void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
	};

	TUniquePtr<FReferencer> Referencer;
};
