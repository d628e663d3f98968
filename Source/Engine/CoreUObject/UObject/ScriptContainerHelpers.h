/*
 * Pairs a container's address with its property so that generic code can read and edit the
 * container without its C++ type. Every operation goes through the property's Ops table. The
 * helpers own neither pointer, so property and container must outlive them, and the constructors
 * cast const away: a helper made from a const pointer can still change the container.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ArrayProperty.h"
#include "UObject/MapProperty.h"
#include "UObject/SetProperty.h"

// Generic access to a TArray value described by an FArrayProperty.
class FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray) : Property(InProperty), Array(const_cast<void*>(InArray)) {}

	int32 Num() const { return Property->Ops->Num(Array); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	// Index is not checked. With an ElementSize of 12, index 3 lies 36 bytes past the data
	// pointer. Growing the array may move its storage, so fetch the pointer again after AddValues
	// or Resize.
	uint8* GetRawPtr(int32 Index = 0) const { return (uint8*)Property->Ops->GetData(Array) + Index * Property->Inner->ElementSize; }
	int32 AddValues(int32 Count) { return Property->Ops->AddDefaulted(Array, Count); }
	int32 AddValue() { return AddValues(1); }
	void RemoveValues(int32 Index, int32 Count = 1) { Property->Ops->RemoveAt(Array, Index, Count); }
	void EmptyValues(int32 Slack = 0) { Property->Ops->Empty(Array, Slack); }
	// Works at the tail, so the leading elements keep their values: from 5 to 3 removes two at
	// index 3, from 5 to 8 appends three default ones.
	void Resize(int32 NewNum)
	{
		const int32 Old = Num();
		if (NewNum > Old)
		{
			AddValues(NewNum - Old);
		}
		else if (NewNum < Old)
		{
			RemoveValues(NewNum, Old - NewNum);
		}
	}

private:
	const FArrayProperty* Property;
	void* Array;
};

// Generic access to a TSet value.
class FScriptSetHelper
{
public:
	FScriptSetHelper(const FSetProperty* InProperty, const void* InSet) : Property(InProperty), Set(const_cast<void*>(InSet)) {}

	int32 Num() const { return Property->Ops->Num(Set); }
	// A position in iteration order, not a stable handle: adding or removing elements can change
	// what it refers to.
	const uint8* GetElementPtr(int32 LogicalIndex) const { return (const uint8*)Property->Ops->GetElement(Set, LogicalIndex); }
	bool AddElement(const void* Element) { return Property->Ops->Add(Set, Element); }
	bool RemoveElement(const void* Element) { return Property->Ops->Remove(Set, Element); }
	bool Contains(const void* Element) const { return Property->Ops->Contains(Set, Element); }
	void EmptyElements() { Property->Ops->Empty(Set); }
	FProperty* GetElementProperty() const { return Property->ElementProp; }

private:
	const FSetProperty* Property;
	void* Set;
};

// Generic access to a TMap value.
class FScriptMapHelper
{
public:
	FScriptMapHelper(const FMapProperty* InProperty, const void* InMap) : Property(InProperty), Map(const_cast<void*>(InMap)) {}

	int32 Num() const { return Property->Ops->Num(Map); }
	// Null when LogicalIndex is out of range.
	uint8* GetKeyPtr(int32 LogicalIndex) const
	{
		void* Key = nullptr;
		void* Value = nullptr;
		return Property->Ops->GetPair(Map, LogicalIndex, &Key, &Value) ? (uint8*)Key : nullptr;
	}
	uint8* GetValuePtr(int32 LogicalIndex) const
	{
		void* Key = nullptr;
		void* Value = nullptr;
		return Property->Ops->GetPair(Map, LogicalIndex, &Key, &Value) ? (uint8*)Value : nullptr;
	}
	// Changes the map when the key is missing; FindValueFromKey only looks and returns null.
	uint8* FindOrAdd(const void* Key) { return (uint8*)Property->Ops->FindOrAdd(Map, Key); }
	uint8* FindValueFromKey(const void* Key) const { return (uint8*)Property->Ops->Find(Map, Key); }
	bool RemovePair(const void* Key) { return Property->Ops->Remove(Map, Key); }
	void EmptyValues() { Property->Ops->Empty(Map); }
	FProperty* GetKeyProperty() const { return Property->KeyProp; }
	FProperty* GetValueProperty() const { return Property->ValueProp; }

private:
	const FMapProperty* Property;
	void* Map;
};
