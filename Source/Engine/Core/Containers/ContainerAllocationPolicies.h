#pragma once

#include "CoreTypes.h"

// Allocator tags. TArray<T, TInlineAllocator<N>> keeps its first N elements inside the array
// itself and goes to the heap beyond them; every other tag allocates from the heap and only
// keeps the engine's container spellings valid.
class FDefaultAllocator
{
};

class FHeapAllocator
{
};

class FDefaultSetAllocator
{
};

class FDefaultBitArrayAllocator
{
};

template <uint32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator
{
};

template <uint32 NumInlineElements>
class TFixedAllocator
{
};

template <uint32 NumInlineElements, typename SecondaryAllocator = FDefaultSetAllocator>
class TInlineSetAllocator
{
};

template <uint32 NumInlineElements>
class TFixedSetAllocator
{
};

template <int32 IndexSize>
class TSizedDefaultAllocator
{
};
