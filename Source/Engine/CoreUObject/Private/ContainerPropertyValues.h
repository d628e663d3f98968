#pragma once

#include "CoreTypes.h"
#include "UObject/ScriptContainerOps.h"

// The value steps the array, set and map properties share: their container type's operations
// applied to each of a run of values Stride bytes apart.
namespace UE::CoreUObject::Private::ContainerPropertyValues
{
	inline void ConstructEach(const FScriptContainerValueOps& Ops, void* Dest, int32 Count, int32 Stride)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Ops.Construct((uint8*)Dest + Index * Stride);
		}
	}

	inline void DestructEach(const FScriptContainerValueOps& Ops, void* Dest, int32 Count, int32 Stride)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Ops.Destruct((uint8*)Dest + Index * Stride);
		}
	}

	inline void CopyEach(const FScriptContainerValueOps& Ops, void* Dest, const void* Src, int32 Count, int32 Stride)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Ops.Copy((uint8*)Dest + Index * Stride, (const uint8*)Src + Index * Stride);
		}
	}
}
