#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

// Engine-style traits: ::Type for type traits, ::Value for predicates.
template <typename T>
struct TRemoveReference
{
	using Type = std::remove_reference_t<T>;
};
template <typename T>
struct TRemoveConst
{
	using Type = std::remove_const_t<T>;
};
template <typename T>
struct TRemovePointer
{
	using Type = std::remove_pointer_t<T>;
};
template <typename T>
struct TDecay
{
	using Type = std::decay_t<T>;
};
template <typename T>
struct TRemoveCV
{
	using Type = std::remove_cv_t<T>;
};
template <bool bPredicate, typename T = void>
struct TEnableIf
{
};
template <typename T>
struct TEnableIf<true, T>
{
	using Type = T;
};
template <bool bPredicate, typename TrueClass, typename FalseClass>
struct TChooseClass
{
	using Result = std::conditional_t<bPredicate, TrueClass, FalseClass>;
};
template <typename T>
struct TIsIntegral
{
	static constexpr bool Value = std::is_integral_v<T>;
};
template <typename T>
struct TIsFloatingPoint
{
	static constexpr bool Value = std::is_floating_point_v<T>;
};
template <typename T>
struct TIsEnumClass
{
	static constexpr bool Value = std::is_enum_v<T> && !std::is_convertible_v<T, int>;
};
template <typename T>
struct TIsTriviallyDestructible
{
	static constexpr bool Value = std::is_trivially_destructible_v<T>;
};

template <typename T>
struct TIsPointer
{
	static constexpr bool Value = std::is_pointer_v<T>;
};

template <typename T>
struct TIsEnum
{
	static constexpr bool Value = std::is_enum_v<T>;
};

template <typename T>
struct TIsArithmetic
{
	static constexpr bool Value = std::is_arithmetic_v<T>;
};

template <typename A, typename B>
struct TIsSame
{
	static constexpr bool Value = std::is_same_v<A, B>;
};

template <typename Base, typename Derived>
struct TIsDerivedFrom
{
	static constexpr bool Value = std::is_base_of_v<Base, Derived>;
	static constexpr bool IsDerived = Value;
};

template <typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept
{
	static_assert(!std::is_const_v<std::remove_reference_t<T>>, "MoveTemp called on a const object");
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj) noexcept
{
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept
{
	return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>&& Obj) noexcept
{
	return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE constexpr void Swap(T& A, T& B)
{
	T Temp = static_cast<T&&>(A);
	A = static_cast<T&&>(B);
	B = static_cast<T&&>(Temp);
}

template <typename T, typename U = T>
FORCEINLINE constexpr T Exchange(T& Obj, U&& NewValue)
{
	T Old = static_cast<T&&>(Obj);
	Obj = static_cast<U&&>(NewValue);
	return Old;
}

template <typename T>
FORCEINLINE constexpr T CopyTemp(const T& Val)
{
	return Val;
}

template <typename T>
FORCEINLINE constexpr T* GetData(T* Ptr)
{
	return Ptr;
}

// Element count of a C array.
template <typename T, uint32 N>
constexpr uint32 GetNum(T (&)[N])
{
	return N;
}

// Default ordering used by Sort and heaps.
template <typename T = void>
struct TLess
{
	constexpr bool operator()(const T& A, const T& B) const { return A < B; }
};

template <>
struct TLess<void>
{
	template <typename A, typename B>
	constexpr bool operator()(A&& Lhs, B&& Rhs) const
	{
		return static_cast<A&&>(Lhs) < static_cast<B&&>(Rhs);
	}
};

template <typename T = void>
struct TGreater
{
	constexpr bool operator()(const T& A, const T& B) const { return B < A; }
};

template <>
struct TGreater<void>
{
	template <typename A, typename B>
	constexpr bool operator()(A&& Lhs, B&& Rhs) const
	{
		return static_cast<B&&>(Rhs) < static_cast<A&&>(Lhs);
	}
};

// Base for types that must not be copied.
class FNoncopyable
{
protected:
	FNoncopyable() = default;
	~FNoncopyable() = default;

public:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};

template <typename T>
class TGuardValue : private FNoncopyable
{
public:
	TGuardValue(T& InRef, const T& NewValue)
		: Ref(InRef)
		, Old(InRef)
	{
		Ref = NewValue;
	}
	~TGuardValue() { Ref = Old; }

private:
	T& Ref;
	T Old;
};
