#pragma once

#include "CoreTypes.h"

// Type-erased operations on one container type, instantiated from its C++ type when the
// property is registered, so generic code can walk and edit any container value.
struct FScriptContainerValueOps
{
	int32 Size = 0;
	int32 Alignment = 1;
	void (*Construct)(void* Value) = nullptr;
	void (*Destruct)(void* Value) = nullptr;
	void (*Copy)(void* Dest, const void* Src) = nullptr;
};

struct FScriptArrayOps : FScriptContainerValueOps
{
	int32 (*Num)(const void* Array) = nullptr;
	void* (*GetData)(void* Array) = nullptr;
	// Appends Count default elements; returns the index of the first.
	int32 (*AddDefaulted)(void* Array, int32 Count) = nullptr;
	void (*RemoveAt)(void* Array, int32 Index, int32 Count) = nullptr;
	void (*Empty)(void* Array, int32 Slack) = nullptr;
};

struct FScriptSetOps : FScriptContainerValueOps
{
	int32 (*Num)(const void* Set) = nullptr;
	// Element at a position of the iteration order; null past the end.
	const void* (*GetElement)(const void* Set, int32 LogicalIndex) = nullptr;
	void (*ForEach)(const void* Set, void* Context, void (*Visit)(void* Context, const void* Element)) = nullptr;
	// Copies the element in; false when it was already there.
	bool (*Add)(void* Set, const void* Element) = nullptr;
	bool (*Remove)(void* Set, const void* Element) = nullptr;
	bool (*Contains)(const void* Set, const void* Element) = nullptr;
	void (*Empty)(void* Set) = nullptr;
};

struct FScriptMapOps : FScriptContainerValueOps
{
	int32 (*Num)(const void* Map) = nullptr;
	// Pair at a position of the iteration order; false past the end.
	bool (*GetPair)(void* Map, int32 LogicalIndex, void** OutKey, void** OutValue) = nullptr;
	void (*ForEach)(void* Map, void* Context, void (*Visit)(void* Context, void* Key, void* Value)) = nullptr;
	// The value slot for Key, added default-constructed when missing.
	void* (*FindOrAdd)(void* Map, const void* Key) = nullptr;
	void* (*Find)(void* Map, const void* Key) = nullptr;
	bool (*Remove)(void* Map, const void* Key) = nullptr;
	void (*Empty)(void* Map) = nullptr;
};
