#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <functional>
#include <memory>
#include <type_traits>

template <typename FuncType>
class TFunction;
template <typename FuncType>
class TUniqueFunction;
template <typename FuncType>
class TFunctionRef;

namespace FunctionInternals
{
template <typename T>
struct TIsFunctionWrapper : std::false_type
{
};
template <typename F>
struct TIsFunctionWrapper<TFunction<F>> : std::true_type
{
};
template <typename F>
struct TIsFunctionWrapper<TUniqueFunction<F>> : std::true_type
{
};
template <typename F>
struct TIsFunctionWrapper<TFunctionRef<F>> : std::true_type
{
};

template <typename T>
bool IsBound(const T& Callable)
{
	if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>)
	{
		return Callable != nullptr;
	}
	else if constexpr (TIsFunctionWrapper<T>::value)
	{
		return Callable.IsSet();
	}
	else
	{
		return true;
	}
}
}

// A copyable callable.
template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)>
{
public:
	TFunction() = default;
	TFunction(std::nullptr_t) {}

	template <typename FunctorType>
		requires(!std::is_same_v<std::decay_t<FunctorType>, TFunction> && std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>)
	TFunction(FunctorType&& Functor)
	{
		if (FunctionInternals::IsBound(Functor))
		{
			Func = Forward<FunctorType>(Functor);
		}
	}

	Ret operator()(ParamTypes... Params) const
	{
		checkf(Func != nullptr, TEXT("Attempting to call an unbound TFunction"));
		return Func(Forward<ParamTypes>(Params)...);
	}

	bool IsSet() const { return Func != nullptr; }
	explicit operator bool() const { return Func != nullptr; }
	bool operator==(std::nullptr_t) const { return Func == nullptr; }
	void Reset() { Func = nullptr; }
	void CheckCallable() const { check(IsSet()); }

private:
	std::function<Ret(ParamTypes...)> Func;
};

// A move-only callable; may hold move-only functors.
template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
	struct ICallable
	{
		virtual ~ICallable() = default;
		virtual Ret Call(ParamTypes... Params) = 0;
	};

	template <typename FunctorType>
	struct TCallable final : ICallable
	{
		template <typename ArgType>
		explicit TCallable(ArgType&& InFunctor)
			: Functor(Forward<ArgType>(InFunctor))
		{
		}
		Ret Call(ParamTypes... Params) override { return std::invoke(Functor, Forward<ParamTypes>(Params)...); }
		FunctorType Functor;
	};

public:
	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}
	TUniqueFunction(TUniqueFunction&&) noexcept = default;
	TUniqueFunction& operator=(TUniqueFunction&&) noexcept = default;
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;

	template <typename FunctorType>
		requires(!std::is_same_v<std::decay_t<FunctorType>, TUniqueFunction> && std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>)
	TUniqueFunction(FunctorType&& Functor)
	{
		if (FunctionInternals::IsBound(Functor))
		{
			Callable = std::make_unique<TCallable<std::decay_t<FunctorType>>>(Forward<FunctorType>(Functor));
		}
	}

	Ret operator()(ParamTypes... Params) const
	{
		checkf(Callable != nullptr, TEXT("Attempting to call an unbound TUniqueFunction"));
		return Callable->Call(Forward<ParamTypes>(Params)...);
	}

	bool IsSet() const { return Callable != nullptr; }
	explicit operator bool() const { return Callable != nullptr; }
	bool operator==(std::nullptr_t) const { return Callable == nullptr; }
	void Reset() { Callable.reset(); }

private:
	std::unique_ptr<ICallable> Callable;
};

// A non-owning reference to a callable; the callable must outlive it.
template <typename Ret, typename... ParamTypes>
class TFunctionRef<Ret(ParamTypes...)>
{
public:
	template <typename FunctorType>
		requires(!std::is_same_v<std::decay_t<FunctorType>, TFunctionRef> && std::is_invocable_r_v<Ret, std::remove_reference_t<FunctorType>&, ParamTypes...>)
	TFunctionRef(FunctorType&& Functor)
		: Object((void*)std::addressof(Functor))
		, Callback(&Invoke<std::remove_reference_t<FunctorType>>)
	{
	}
	TFunctionRef(const TFunctionRef&) = default;
	TFunctionRef& operator=(const TFunctionRef&) = delete;

	Ret operator()(ParamTypes... Params) const { return Callback(Object, Forward<ParamTypes>(Params)...); }

private:
	template <typename FunctorType>
	static Ret Invoke(void* Obj, ParamTypes... Params)
	{
		return std::invoke(*static_cast<FunctorType*>(Obj), Forward<ParamTypes>(Params)...);
	}

	void* Object;
	Ret (*Callback)(void*, ParamTypes...);
};
