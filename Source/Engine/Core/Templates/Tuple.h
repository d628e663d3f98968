#pragma once

#include "CoreTypes.h"
#include "Serialization/Archive.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <tuple>
#include <type_traits>

template <typename... Types>
struct TTuple
{
	std::tuple<Types...> Elements;

	constexpr TTuple() = default;

	template <typename... ArgTypes>
		requires(sizeof...(ArgTypes) == sizeof...(Types) && sizeof...(Types) > 0)
	constexpr explicit TTuple(ArgTypes&&... Args)
		: Elements(Forward<ArgTypes>(Args)...)
	{
	}

	template <uint32 Index>
	constexpr decltype(auto) Get() &
	{
		return std::get<Index>(Elements);
	}
	template <uint32 Index>
	constexpr decltype(auto) Get() const&
	{
		return std::get<Index>(Elements);
	}
	template <uint32 Index>
	constexpr decltype(auto) Get() &&
	{
		return std::get<Index>(MoveTemp(Elements));
	}

	// Calls Func with the tuple's elements after the given leading arguments.
	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyAfter(FuncType&& Func, ArgTypes&&... Args) const
	{
		return std::apply([&](const Types&... Values) -> decltype(auto) { return Func(Forward<ArgTypes>(Args)..., Values...); }, Elements);
	}
	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyBefore(FuncType&& Func, ArgTypes&&... Args) const
	{
		return std::apply([&](const Types&... Values) -> decltype(auto) { return Func(Values..., Forward<ArgTypes>(Args)...); }, Elements);
	}

	friend bool operator==(const TTuple& A, const TTuple& B) { return A.Elements == B.Elements; }
	friend bool operator<(const TTuple& A, const TTuple& B) { return A.Elements < B.Elements; }
};

// The two-element tuple is the pair used by maps: its members are Key and Value.
template <typename KeyType, typename ValueType>
struct TTuple<KeyType, ValueType>
{
	KeyType Key;
	ValueType Value;

	constexpr TTuple()
		requires(std::is_default_constructible_v<KeyType> && std::is_default_constructible_v<ValueType>)
		: Key()
		, Value()
	{
	}

	template <typename KeyArg, typename ValueArg>
	constexpr TTuple(KeyArg&& InKey, ValueArg&& InValue)
		: Key(Forward<KeyArg>(InKey))
		, Value(Forward<ValueArg>(InValue))
	{
	}

	template <typename OtherKey, typename OtherValue>
		requires(!std::is_same_v<TTuple<OtherKey, OtherValue>, TTuple>)
	constexpr TTuple(const TTuple<OtherKey, OtherValue>& Other)
		: Key(Other.Key)
		, Value(Other.Value)
	{
	}

	template <uint32 Index>
	constexpr auto& Get() &
	{
		static_assert(Index < 2, "Pair index out of range");
		if constexpr (Index == 0)
		{
			return Key;
		}
		else
		{
			return Value;
		}
	}
	template <uint32 Index>
	constexpr const auto& Get() const&
	{
		static_assert(Index < 2, "Pair index out of range");
		if constexpr (Index == 0)
		{
			return Key;
		}
		else
		{
			return Value;
		}
	}

	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyAfter(FuncType&& Func, ArgTypes&&... Args) const
	{
		return Func(Forward<ArgTypes>(Args)..., Key, Value);
	}

	friend bool operator==(const TTuple& A, const TTuple& B) { return A.Key == B.Key && A.Value == B.Value; }
	friend bool operator<(const TTuple& A, const TTuple& B)
	{
		return A.Key < B.Key || (!(B.Key < A.Key) && A.Value < B.Value);
	}
	friend FArchive& operator<<(FArchive& Ar, TTuple& Pair)
	{
		Ar << Pair.Key;
		Ar << Pair.Value;
		return Ar;
	}
};

template <typename KeyType, typename ValueType>
using TPair = TTuple<KeyType, ValueType>;

template <typename KeyType, typename ValueType>
uint32 GetTypeHash(const TTuple<KeyType, ValueType>& Pair)
{
	return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
}

template <typename... Types>
constexpr TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

template <typename KeyType, typename ValueType>
struct TArchiveMinSize<TTuple<KeyType, ValueType>>
{
	static constexpr int64 Value = TArchiveMinSize<KeyType>::Value + TArchiveMinSize<ValueType>::Value;
};

// Structured bindings: auto& [Key, Value] = Pair.
template <std::size_t Index, typename... Types>
constexpr decltype(auto) get(TTuple<Types...>& Tuple)
{
	return Tuple.template Get<Index>();
}
template <std::size_t Index, typename... Types>
constexpr decltype(auto) get(const TTuple<Types...>& Tuple)
{
	return Tuple.template Get<Index>();
}

namespace std
{
template <typename... Types>
struct tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};
template <std::size_t Index, typename... Types>
struct tuple_element<Index, TTuple<Types...>>
{
	using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};
}
