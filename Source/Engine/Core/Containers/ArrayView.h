#pragma once

#include "CoreTypes.h"
#include "Containers/ContainersFwd.h"
#include "Misc/AssertionMacros.h"

#include <initializer_list>
#include <type_traits>

// A non-owning view of contiguous elements.
template <typename InElementType>
class TArrayView
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	constexpr TArrayView() = default;
	constexpr TArrayView(ElementType* InData, SizeType InNum)
		: Data(InData)
		, ArrayNum(InNum)
	{
	}

	template <typename OtherElementType, typename Allocator>
		requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>
	TArrayView(TArray<OtherElementType, Allocator>& Other)
		: Data(Other.GetData())
		, ArrayNum(Other.Num())
	{
	}

	template <typename OtherElementType, typename Allocator>
		requires std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]>
	TArrayView(const TArray<OtherElementType, Allocator>& Other)
		: Data(Other.GetData())
		, ArrayNum(Other.Num())
	{
	}

	template <typename OtherElementType>
		requires(std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]> && !std::is_same_v<OtherElementType, ElementType>)
	TArrayView(const TArrayView<OtherElementType>& Other)
		: Data(Other.GetData())
		, ArrayNum(Other.Num())
	{
	}

	template <uint32 N>
	constexpr TArrayView(ElementType (&Array)[N])
		: Data(Array)
		, ArrayNum(N)
	{
	}

	TArrayView(std::initializer_list<std::remove_const_t<ElementType>> List)
		requires std::is_const_v<ElementType>
		: Data(List.begin())
		, ArrayNum((SizeType)List.size())
	{
	}

	FORCEINLINE ElementType* GetData() const { return Data; }
	FORCEINLINE SizeType Num() const { return ArrayNum; }
	FORCEINLINE bool IsEmpty() const { return ArrayNum == 0; }
	FORCEINLINE bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }

	FORCEINLINE ElementType& operator[](SizeType Index) const
	{
		checkf(IsValidIndex(Index), TEXT("Array view index out of bounds: %d from a view of size %d"), Index, ArrayNum);
		return Data[Index];
	}

	ElementType& Last(SizeType IndexFromTheEnd = 0) const { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }

	TArrayView Slice(SizeType Index, SizeType InNum) const
	{
		check(InNum >= 0 && Index >= 0 && Index + InNum <= ArrayNum);
		return TArrayView(Data + Index, InNum);
	}
	TArrayView Left(SizeType Count) const { return Slice(0, Count < 0 ? 0 : (Count > ArrayNum ? ArrayNum : Count)); }
	TArrayView RightChop(SizeType Count) const
	{
		const SizeType Clamped = Count < 0 ? 0 : (Count > ArrayNum ? ArrayNum : Count);
		return Slice(Clamped, ArrayNum - Clamped);
	}

	template <typename KeyType>
	SizeType Find(const KeyType& Item) const
	{
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			if (Data[I] == Item)
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	bool Contains(const KeyType& Item) const
	{
		return Find(Item) != INDEX_NONE;
	}
	template <typename Predicate>
	ElementType* FindByPredicate(Predicate Pred) const
	{
		for (SizeType I = 0; I < ArrayNum; ++I)
		{
			if (Pred(Data[I]))
			{
				return Data + I;
			}
		}
		return nullptr;
	}

	FORCEINLINE ElementType* begin() const { return Data; }
	FORCEINLINE ElementType* end() const { return Data + ArrayNum; }

private:
	ElementType* Data = nullptr;
	SizeType ArrayNum = 0;
};

template <typename T, typename A>
TArrayView<T> MakeArrayView(TArray<T, A>& Array)
{
	return TArrayView<T>(Array.GetData(), Array.Num());
}
template <typename T, typename A>
TArrayView<const T> MakeArrayView(const TArray<T, A>& Array)
{
	return TArrayView<const T>(Array.GetData(), Array.Num());
}
template <typename T>
TArrayView<T> MakeArrayView(T* Data, int32 Num)
{
	return TArrayView<T>(Data, Num);
}
template <typename T, uint32 N>
TArrayView<T> MakeArrayView(T (&Array)[N])
{
	return TArrayView<T>(Array, N);
}
