#pragma once

#include "CoreTypes.h"

// Allocator tags. Every container allocates from the heap; the tags only keep the engine's
// container spellings (TArray<T, TInlineAllocator<N>>, ...) valid.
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
