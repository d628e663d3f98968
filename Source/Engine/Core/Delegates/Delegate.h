/*
 * Implements callbacks that can be stored, copied and called later, either one at a time or as a
 * list. Each Bind function wraps its target in a lambda with the delegate's signature and stores
 * it, with an optional liveness test, in a shared instance. Copies of a delegate and the lists it
 * is added to point at that same instance, so they share its handle and any state inside the bound
 * functor. Execution first asks the instance whether its object still lives, then calls through a
 * local reference, which lets a handler unbind or remove itself while it runs.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <functional>
#include <memory>
#include <type_traits>

// Defined by CoreUObject. Used only in templates that depend on the bound class, so Core
// never needs its definition.
template <class T>
struct TWeakObjectPtr;
class UObject;

namespace DelegateInternals
{
// One binding: the call, what it is bound to, and whether that is still alive.
template <typename FuncType>
struct TInstance;

// Bind fills one of these before it is published; after that the delegates hold it as const, so
// copies can share it.
template <typename RetValType, typename... ParamTypes>
struct TInstance<RetValType(ParamTypes...)>
{
	TFunction<RetValType(ParamTypes...)> Call;
	TFunction<bool()> IsAlive; // unset: nothing to outlive
	TFunction<UObject*()> GetUObject; // set for bindings to a UObject
	// Used for identity only: removal and IsBoundToObject compare this address and do not read
	// through it. Null for plain lambdas and static functions.
	const void* Object = nullptr;
	// The initializer runs once per instance, so binding again yields a new handle while copying a
	// delegate does not.
	FDelegateHandle Handle{FDelegateHandle::GenerateNewHandle};

	// Without a liveness test the binding counts as alive, which is the case for lambdas, static
	// functions and raw pointers.
	bool IsSafeToExecute() const { return !IsAlive.IsSet() || IsAlive(); }
};

template <typename SharedRefType>
struct TSharedRefMode;
// Pulls the thread mode out of a TSharedRef type, so that BindSP can name the mode when it only
// has the result of AsShared().
template <class ObjectType, ESPMode Mode>
struct TSharedRefMode<TSharedRef<ObjectType, Mode>>
{
	static constexpr ESPMode Value = Mode;
};
}

template <typename FuncType>
class TDelegate;
template <typename FuncType>
class TMulticastDelegate;

// A single-cast delegate: at most one binding.
template <typename RetValType, typename... ParamTypes>
class TDelegate<RetValType(ParamTypes...)>
{
	// TMulticastDelegate::Add takes the private Instance directly and shares it instead of
	// wrapping one delegate in another.
	template <typename>
	friend class TMulticastDelegate;
	using FInstance = DelegateInternals::TInstance<RetValType(ParamTypes...)>;

public:
	using FuncType = RetValType(ParamTypes...);
	using RetValType_ = RetValType;

	TDelegate() = default;
	TDelegate(std::nullptr_t) {}

	// Creation

	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindLambda(Forward<FunctorType>(Functor), Vars...);
		return Result;
	}
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(UserClass* InUserObject, FunctorType&& Functor, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindWeakLambda(InUserObject, Forward<FunctorType>(Functor), Vars...);
		return Result;
	}
	template <typename FunctionType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(FunctionType InFunc, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindStatic(InFunc, Vars...);
		return Result;
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindRaw(InUserObject, InFunc, Vars...);
		return Result;
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const UserClass& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindSP(InUserObject, InFunc, Vars...);
		return Result;
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateThreadSafeSP(const UserClass& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return CreateSP(InUserObject, InFunc, Vars...);
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindUObject(InUserObject, InFunc, Vars...);
		return Result;
	}

	// Binding

	template <typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		// The functor is stored by value, and the wrapper is mutable so that it may change its own
		// captures between calls. Call arguments come first and the bound Vars after them: a
		// lambda bound with 5 and executed with 2 receives (2, 5).
		Bind(
			[Functor = std::decay_t<FunctorType>(Forward<FunctorType>(Functor)), Vars...](ParamTypes... Params) mutable -> RetValType {
				return std::invoke(Functor, Forward<ParamTypes>(Params)..., Vars...);
			},
			nullptr, nullptr);
	}

	// The lambda runs only while InUserObject (a UObject) is alive.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(UserClass* InUserObject, FunctorType&& Functor, VarTypes... Vars)
	{
		using ObjectClass = std::remove_const_t<UserClass>;
		// The weak pointer is made for the non-const type, so a const object can be bound too; the
		// const_cast serves only that.
		TWeakObjectPtr<ObjectClass> Weak(const_cast<ObjectClass*>(InUserObject));
		Bind(
			[Functor = std::decay_t<FunctorType>(Forward<FunctorType>(Functor)), Vars...](ParamTypes... Params) mutable -> RetValType {
				return std::invoke(Functor, Forward<ParamTypes>(Params)..., Vars...);
			},
			[Weak]() { return Weak.IsValid(); }, InUserObject);
		// Has to follow Bind, which replaces Instance; set earlier, the getter would land on the
		// previous binding.
		SetUObjectGetter(Weak);
	}

	template <typename FunctionType, typename... VarTypes>
	void BindStatic(FunctionType InFunc, VarTypes... Vars)
	{
		// Takes whatever std::invoke can call with the arguments. There is no object, so the
		// liveness test and the identity address are both null and RemoveAll cannot find this
		// binding.
		Bind(
			[InFunc, Vars...](ParamTypes... Params) mutable -> RetValType { return std::invoke(InFunc, Forward<ParamTypes>(Params)..., Vars...); },
			nullptr, nullptr);
	}

	// The caller keeps the object alive for as long as the binding exists.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindRaw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		check(InUserObject != nullptr);
		// The address is recorded for RemoveAll, but no liveness test is: IsBound stays true after
		// the object is deleted, so the owner has to unbind first.
		Bind(
			[InUserObject, InFunc, Vars...](ParamTypes... Params) mutable -> RetValType {
				return std::invoke(InFunc, InUserObject, Forward<ParamTypes>(Params)..., Vars...);
			},
			nullptr, InUserObject);
	}

	// Holds the object weakly; accepts a TSharedRef, a TSharedPtr or a pointer to an object
	// that derives from TSharedFromThis.
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, MethodType InFunc, VarTypes... Vars)
	{
		// Only a weak reference goes into the binding; a shared one would keep the object alive
		// for as long as any delegate copy exists.
		TWeakPtr<UserClass, Mode> Weak(InUserObjectRef);
		Bind(
			[Weak, InFunc, Vars...](ParamTypes... Params) mutable -> RetValType {
				// The pinned pointer holds the object for the whole call, even if the handler
				// drops the last other reference to it.
				const TSharedPtr<UserClass, Mode> Pinned = Weak.Pin();
				checkf(Pinned.IsValid(), TEXT("Delegate executed after its shared object was destroyed"));
				return std::invoke(InFunc, Pinned.Get(), Forward<ParamTypes>(Params)..., Vars...);
			},
			[Weak]() { return Weak.IsValid(); }, &InUserObjectRef.Get());
	}
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	void BindSP(const TSharedPtr<UserClass, Mode>& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		// A shared pointer has to be set here, since a TSharedRef cannot be null.
		BindSP(InUserObject.ToSharedRef(), InFunc, Vars...);
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindSP(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		// AsShared() may return a reference to the base class that carries TSharedFromThis. The
		// reference built below shares that ownership but points at InUserObject with its own
		// type, so methods of the derived class can be bound.
		auto Shared = InUserObject->AsShared();
		constexpr ESPMode Mode = DelegateInternals::TSharedRefMode<decltype(Shared)>::Value;
		BindSP(TSharedRef<UserClass, Mode>(Shared, InUserObject), InFunc, Vars...);
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindThreadSafeSP(const UserClass& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		BindSP(InUserObject, InFunc, Vars...);
	}

	// Holds the UObject weakly: the binding goes dead with the object.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindUObject(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		check(InUserObject != nullptr);
		using ObjectClass = std::remove_const_t<UserClass>;
		// As in BindWeakLambda, const is stripped for the weak pointer only; the call below goes
		// through a UserClass pointer and so gets const back.
		TWeakObjectPtr<ObjectClass> Weak(const_cast<ObjectClass*>(InUserObject));
		Bind(
			[Weak, InFunc, Vars...](ParamTypes... Params) mutable -> RetValType {
				UserClass* Object = Weak.Get();
				checkf(Object != nullptr, TEXT("Delegate executed after its object was destroyed"));
				return std::invoke(InFunc, Object, Forward<ParamTypes>(Params)..., Vars...);
			},
			[Weak]() { return Weak.IsValid(); }, InUserObject);
		SetUObjectGetter(Weak);
	}

	// Drops only this delegate's share. Copies, multicast lists and a call in progress keep
	// theirs.
	void Unbind() { Instance.reset(); }

	// State and execution

	bool IsBound() const { return Instance && Instance->IsSafeToExecute(); }
	explicit operator bool() const { return IsBound(); }
	bool IsBoundToObject(const void* InUserObject) const { return InUserObject && Instance && Instance->Object == InUserObject; }
	FDelegateHandle GetHandle() const { return Instance ? Instance->Handle : FDelegateHandle(); }
	// The UObject of a UObject or weak-lambda binding while it is alive, else null.
	UObject* GetUObject() const { return Instance && Instance->GetUObject.IsSet() ? Instance->GetUObject() : nullptr; }
	// What the binding was made with (object or raw pointer), alive or not.
	const void* GetObjectForTimerManager() const { return Instance ? Instance->Object : nullptr; }

	// Requires a live binding, because there is no result to return without one. Callers that are
	// not sure test IsBound first or, for void signatures, use ExecuteIfBound.
	RetValType Execute(ParamTypes... Params) const
	{
		checkf(IsBound(), TEXT("Executed an unbound delegate"));
		// Keep the binding alive even if the call rebinds this delegate.
		const std::shared_ptr<const FInstance> Keep = Instance;
		return Keep->Call(Forward<ParamTypes>(Params)...);
	}

	// Limited to void signatures: the bool result says whether the call happened, which leaves no
	// place for a handler's own result.
	bool ExecuteIfBound(ParamTypes... Params) const
		requires std::is_void_v<RetValType>
	{
		if (!IsBound())
		{
			// Reached both when nothing was ever bound and when the bound object has since died.
			return false;
		}
		const std::shared_ptr<const FInstance> Keep = Instance;
		Keep->Call(Forward<ParamTypes>(Params)...);
		return true;
	}

private:
	template <typename WeakType>
	void SetUObjectGetter(const WeakType& Weak)
	{
		// Decided at compile time per bound class: only when the weak pointer yields something
		// convertible to UObject* is a getter stored. Otherwise GetUObject() on the delegate
		// returns null.
		if constexpr (std::is_convertible_v<decltype(Weak.Get()), UObject*>)
		{
			std::const_pointer_cast<FInstance>(Instance)->GetUObject = [Weak]() -> UObject* { return Weak.Get(); };
		}
	}

	// All Bind functions end here. A fresh instance is built and then swapped in, so delegates
	// copied earlier keep the old binding and the old handle.
	template <typename CallType, typename AliveType>
	void Bind(CallType&& Call, AliveType&& IsAlive, const void* Object)
	{
		auto NewInstance = std::make_shared<FInstance>();
		NewInstance->Call = Forward<CallType>(Call);
		// A null liveness argument must leave IsAlive unset, since IsSafeToExecute reads unset as
		// having nothing to outlive.
		if constexpr (!std::is_null_pointer_v<std::decay_t<AliveType>>)
		{
			NewInstance->IsAlive = Forward<AliveType>(IsAlive);
		}
		NewInstance->Object = Object;
		Instance = MoveTemp(NewInstance);
	}

	// Null means unbound. Shared between copies, and const because a change here would show up in
	// all of them.
	std::shared_ptr<const FInstance> Instance;
};

// A multicast delegate. Broadcast runs the most recently added binding first, skips bindings
// whose object is gone, and tolerates handlers that add or remove bindings: a removed binding
// does not run, one added during the broadcast waits for the next.
template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
	using FInstance = DelegateInternals::TInstance<void(ParamTypes...)>;

public:
	using FDelegate = TDelegate<void(ParamTypes...)>;

	TMulticastDelegate() = default;
	// The copy starts with LockCount 0 even when Other is in the middle of a broadcast, so the
	// slots emptied during that broadcast can be dropped at once.
	TMulticastDelegate(const TMulticastDelegate& Other)
		: InvocationList(Other.InvocationList)
	{
		RemoveEmpty();
	}
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		// Without this test, Clear would empty the list that is about to be copied.
		if (this != &Other)
		{
			Clear();
			for (const auto& Entry : Other.InvocationList)
			{
				if (Entry)
				{
					InvocationList.Add(Entry);
				}
			}
		}
		return *this;
	}

	// Returns the handle of the delegate's own binding. Adding the same delegate twice therefore
	// gives two entries with one handle, and each Remove takes out one of them. An unbound
	// delegate adds nothing and returns an invalid handle.
	FDelegateHandle Add(const FDelegate& Delegate)
	{
		if (!Delegate.Instance)
		{
			return FDelegateHandle();
		}
		// Pruning shifts entries, which would upset the index of a running broadcast, so it waits
		// while one is active.
		if (LockCount == 0)
		{
			RemoveDead();
		}
		InvocationList.Add(Delegate.Instance);
		return Delegate.Instance->Handle;
	}

	template <typename FunctorType, typename... VarTypes>
	FDelegateHandle AddLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateLambda(Forward<FunctorType>(Functor), Vars...));
	}
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddWeakLambda(UserClass* InUserObject, FunctorType&& Functor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateWeakLambda(InUserObject, Forward<FunctorType>(Functor), Vars...));
	}
	template <typename FunctionType, typename... VarTypes>
	FDelegateHandle AddStatic(FunctionType InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateStatic(InFunc, Vars...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddRaw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateRaw(InUserObject, InFunc, Vars...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddSP(const UserClass& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, Vars...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddThreadSafeSP(const UserClass& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, Vars...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddUObject(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return Add(FDelegate::CreateUObject(InUserObject, InFunc, Vars...));
	}

	// Stops at the first entry with this handle; false means that none was found.
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid())
		{
			return false;
		}
		for (int32 Index = 0; Index < InvocationList.Num(); ++Index)
		{
			if (InvocationList[Index] && InvocationList[Index]->Handle == Handle)
			{
				RemoveAtIndex(Index);
				return true;
			}
		}
		return false;
	}

	// Removes every binding made with this object; returns how many.
	int32 RemoveAll(const void* InUserObject)
	{
		// Lambda and static bindings have a null Object, so a null argument would otherwise match
		// and remove all of them.
		if (!InUserObject)
		{
			return 0;
		}
		int32 Removed = 0;
		// Walks backwards because RemoveAt moves later entries down; a forward walk would skip the
		// entry after each removal.
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			if (InvocationList[Index] && InvocationList[Index]->Object == InUserObject)
			{
				RemoveAtIndex(Index);
				++Removed;
			}
		}
		return Removed;
	}

	void Clear()
	{
		// A broadcast in progress still indexes the list, so the slots are emptied in place and
		// the array keeps its length.
		if (LockCount > 0)
		{
			for (auto& Entry : InvocationList)
			{
				Entry.reset();
			}
		}
		else
		{
			InvocationList.Empty();
		}
	}

	// Looks for filled slots only and does not ask whether their objects are alive, so an expired
	// binding counts until the next pruning.
	bool IsBound() const
	{
		for (const auto& Entry : InvocationList)
		{
			if (Entry)
			{
				return true;
			}
		}
		return false;
	}

	bool IsBoundToObject(const void* InUserObject) const
	{
		for (const auto& Entry : InvocationList)
		{
			if (InUserObject && Entry && Entry->Object == InUserObject)
			{
				return true;
			}
		}
		return false;
	}

	// Arguments are passed on without forwarding, because moving them into the first handler would
	// leave nothing for the next.
	void Broadcast(ParamTypes... Params) const
	{
		++LockCount;
		// The start index is fixed before any handler runs. With 3 entries it visits 2, 1, 0; a
		// handler's addition lands at 3 and is not reached. The indices stay valid because the
		// list does not shrink while LockCount is above zero.
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			// A copy keeps the binding alive if its handler removes it.
			const std::shared_ptr<const FInstance> Entry = InvocationList[Index];
			if (Entry && Entry->IsSafeToExecute())
			{
				Entry->Call(Params...);
			}
		}
		// Bindings removed during the broadcast and those whose object is gone leave the list.
		if (--LockCount == 0)
		{
			// Only the outermost broadcast prunes; after a nested one, the outer loop still needs
			// its indices.
			RemoveDead();
		}
	}

private:
	// Either way the entry no longer runs: a locked list gets an empty slot that Broadcast skips,
	// an unlocked one closes the gap.
	void RemoveAtIndex(int32 Index)
	{
		if (LockCount > 0)
		{
			InvocationList[Index].reset();
		}
		else
		{
			InvocationList.RemoveAt(Index);
		}
	}

	void RemoveEmpty() const
	{
		InvocationList.RemoveAll([](const std::shared_ptr<const FInstance>& Entry) { return !Entry; });
	}

	void RemoveDead() const
	{
		InvocationList.RemoveAll([](const std::shared_ptr<const FInstance>& Entry) { return !Entry || !Entry->IsSafeToExecute(); });
	}

	// Mutable because Broadcast is const but prunes the list when it ends. May hold null slots
	// while LockCount is above zero.
	mutable TArray<std::shared_ptr<const FInstance>> InvocationList;
	// The depth of nested broadcasts on this delegate.
	mutable int32 LockCount = 0;
};

template <typename FuncType>
using TTSMulticastDelegate = TMulticastDelegate<FuncType>;

#include "Delegates/DelegateCombinations.h"

DECLARE_DELEGATE(FSimpleDelegate);
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);
DECLARE_TS_MULTICAST_DELEGATE(FTSSimpleMulticastDelegate);
