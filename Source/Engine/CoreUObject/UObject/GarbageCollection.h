/*
 * Defines how references are shown to the garbage collector, and the base class for code outside
 * the object system that holds some. The typed overloads for raw pointers, TObjectPtr, arrays and
 * maps all narrow down to the one virtual HandleObjectReference. It takes the pointer by
 * reference, and each overload carries a changed pointer back to where it came from.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

class UObject;
class FProperty;

// Receives the references an object holds. A reference to an object pending destruction is
// set to null; any other reference keeps its object alive.
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;

	virtual void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject, const FProperty* ReferencingProperty) = 0;

	void AddReferencedObject(UObject*& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		HandleObjectReference(Object, ReferencingObject, ReferencingProperty);
	}
	template <class T>
	void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		// A T*& cannot bind to a UObject*&, so a local takes the call and is written back. Without
		// the write-back, a cleared reference would keep its old pointer.
		UObject* Base = (UObject*)Object;
		HandleObjectReference(Base, ReferencingObject, ReferencingProperty);
		Object = (T*)Base;
	}
	template <class T>
	void AddReferencedObject(TObjectPtr<T>& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		T* Raw = Object.Get();
		AddReferencedObject(Raw, ReferencingObject, ReferencingProperty);
		Object = Raw;
	}
	template <class T>
	void AddReferencedObjects(TArray<T*>& Objects, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		// Cleared entries stay in the array as null; its length does not change.
		for (T*& Object : Objects)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}
	template <class T>
	void AddReferencedObjects(TArray<TObjectPtr<T>>& Objects, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (TObjectPtr<T>& Object : Objects)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}
	template <class K, class V>
	void AddReferencedObjects(TMap<K, V*>& Map, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		// Only the values are reported, so an object used as a key is not kept alive by this call.
		for (auto& Pair : Map)
		{
			AddReferencedObject(Pair.Value, ReferencingObject, ReferencingProperty);
		}
	}
	// Reports every reflected reference inside a struct value.
	void AddPropertyReferences(const class UStruct* Struct, void* Container, const UObject* ReferencingObject = nullptr);
};

// Keeps objects alive from code that is not an object (GC reports them as roots).
class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject&);
	// Assignment leaves registration alone: both sides were registered when they were constructed.
	FGCObject& operator=(const FGCObject&) { return *this; }
	virtual ~FGCObject();

	// Called in every collection, after the flagged roots are marked. Each held pointer must be
	// passed itself, not a copy, so that it can be nulled.
	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const { return TEXT("FGCObject"); }
};
