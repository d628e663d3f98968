#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <memory>
#include <type_traits>

template <typename T>
using TDefaultDelete = std::default_delete<T>;

// Sole owner of an object.
template <typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr
{
	template <typename, typename>
	friend class TUniquePtr;
	using PointerType = std::conditional_t<std::is_array_v<T>, std::remove_extent_t<T>, T>;

public:
	using ElementType = PointerType;

	constexpr TUniquePtr() = default;
	constexpr TUniquePtr(std::nullptr_t) {}
	explicit TUniquePtr(PointerType* InPtr)
		: Ptr(InPtr)
	{
	}
	TUniquePtr(TUniquePtr&&) noexcept = default;
	template <typename U, typename OtherDeleter>
		requires std::is_convertible_v<U*, PointerType*>
	TUniquePtr(TUniquePtr<U, OtherDeleter>&& Other) noexcept
		: Ptr(MoveTemp(Other.Ptr))
	{
	}
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	TUniquePtr& operator=(TUniquePtr&&) noexcept = default;
	template <typename U, typename OtherDeleter>
		requires std::is_convertible_v<U*, PointerType*>
	TUniquePtr& operator=(TUniquePtr<U, OtherDeleter>&& Other) noexcept
	{
		Ptr = MoveTemp(Other.Ptr);
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t)
	{
		Ptr.reset();
		return *this;
	}

	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	bool operator!() const { return Ptr == nullptr; }
	PointerType* Get() const { return Ptr.get(); }
	PointerType* operator->() const
	{
		check(Ptr);
		return Ptr.get();
	}
	PointerType& operator*() const
	{
		check(Ptr);
		return *Ptr;
	}
	PointerType& operator[](SIZE_T Index) const
		requires std::is_array_v<T>
	{
		return Ptr[Index];
	}

	PointerType* Release() { return Ptr.release(); }
	void Reset(PointerType* InPtr = nullptr) { Ptr.reset(InPtr); }
	Deleter& GetDeleter() { return Ptr.get_deleter(); }

	template <typename U, typename D>
	bool operator==(const TUniquePtr<U, D>& Other) const
	{
		return Get() == Other.Get();
	}
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

	friend uint32 GetTypeHash(const TUniquePtr& P) { return PointerHash(P.Get()); }

private:
	std::unique_ptr<T, Deleter> Ptr;
};

template <typename T, typename... ArgTypes>
	requires(!std::is_array_v<T>)
TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(Forward<ArgTypes>(Args)...));
}

template <typename T>
	requires std::is_unbounded_array_v<T>
TUniquePtr<T> MakeUnique(SIZE_T Size)
{
	return TUniquePtr<T>(new std::remove_extent_t<T>[Size]());
}
