#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>
#include <typeinfo>

class UObject;
class UFunction;

// One argument of a dynamic delegate call, passed to the reflected function by its C++ type.
struct FScriptDelegateArg
{
	void* Value = nullptr;
	const std::type_info* Type = nullptr;
	bool bOut = false;
};

// A function of an object, bound by name; calls go through the reflected function.
class COREUOBJECT_API FScriptDelegate
{
public:
	void BindUFunction(UObject* InObject, const FName& InFunctionName);
	void Unbind();
	void Clear() { Unbind(); }
	// Bound to an object that still exists.
	bool IsBound() const;
	bool IsBoundToObject(const void* InUserObject) const;
	bool IsBoundToObjectEvenIfUnreachable(const void* InUserObject) const;
	bool IsCompactable() const;
	UObject* GetUObject() const;
	const FWeakObjectPtr& GetUObjectRef() const { return Object; }
	UObject* GetUObjectEvenIfUnreachable() const;
	FName GetFunctionName() const { return FunctionName; }
	FString ToString() const;

	// Calls the function with the arguments; false when unbound or the function does not fit.
	bool ProcessDelegate(const FScriptDelegateArg* Args, int32 NumArgs, FScriptDelegateArg* ReturnValue) const;

	bool operator==(const FScriptDelegate& Other) const { return FunctionName == Other.FunctionName && Object == Other.Object; }
	bool operator!=(const FScriptDelegate& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FScriptDelegate& Delegate) { return HashCombine(GetTypeHash(Delegate.Object), GetTypeHash(Delegate.FunctionName)); }

	// Looks the bound function up again when classes changed since it was last found.
	void RefreshFunction() const;

private:
	UFunction* ResolveFunction(const UObject* Target) const;
	// The call through ProcessEvent with a parameter block: apart, so that the direct call every
	// hit's listeners take carries none of its stack.
	static void ProcessWithParms(UObject* Target, UFunction* Function, const FScriptDelegateArg* Args, int32 NumArgs, FScriptDelegateArg* ReturnValue);

	FWeakObjectPtr Object;
	FName FunctionName;
	// The bound object's function of that name, as found at the class dispatch version beside it
	// (0: not looked up): an object's class never changes, and a function or script override
	// added to any class moves the version on.
	mutable UFunction* CachedFunction = nullptr;
	mutable uint32 CachedDispatchVersion = 0;
	// Nothing stands between the call and the C++ function (no script override, not remote).
	mutable bool bCachedDirect = false;
};

// Bindings in the order they were added.
class COREUOBJECT_API FMulticastScriptDelegate
{
public:
	bool IsBound() const;
	bool Contains(const FScriptDelegate& InDelegate) const;
	bool Contains(const UObject* InObject, FName InFunctionName) const;
	void Add(const FScriptDelegate& InDelegate);
	void AddUnique(const FScriptDelegate& InDelegate);
	void Remove(const FScriptDelegate& InDelegate);
	void Remove(const UObject* InObject, FName InFunctionName);
	void RemoveAll(const void* Object);
	// RemoveAll for each of Objects, in one pass over the list for the live ones (many objects
	// going at once would pass over it once each); the others keep their order.
	void RemoveAllOf(TArrayView<const UObject* const> Objects);
	void Clear();
	const TArray<FScriptDelegate>& GetInvocationList() const { return InvocationList; }
	TArray<UObject*> GetAllObjects() const;
	FString ToString() const;

	// Runs every binding of a snapshot of the list (handlers may add or remove bindings),
	// skipping bindings whose object is gone.
	void ProcessMulticastDelegate(const FScriptDelegateArg* Args, int32 NumArgs) const;

	bool operator==(const FMulticastScriptDelegate& Other) const;

private:
	void CompactInvocationList() const;

	mutable TArray<FScriptDelegate> InvocationList;
	// Bindings of gone objects are dropped when the list reaches this length, which then
	// doubles past what is left: each add costs a fixed share of the walk, not the whole list,
	// when dozens of components bind one owner event in a row. Gone bindings never run.
	mutable int32 CompactionThreshold = 2;
};

namespace UE::Delegates::Private
{
	// "&UMyClass::OnHit" -> "OnHit".
	COREUOBJECT_API FName GetTrimmedMemberFunctionName(const TCHAR* InMacroFunctionName);

	// TParam is the declared parameter type: only non-const references are written back.
	template <typename TParam>
	FScriptDelegateArg MakeScriptDelegateArg(std::remove_reference_t<TParam>& Arg)
	{
		using TValue = std::remove_cv_t<std::remove_reference_t<TParam>>;
		FScriptDelegateArg Result;
		Result.Value = const_cast<TValue*>(&Arg);
		Result.Type = &typeid(TValue);
		Result.bOut = std::is_lvalue_reference_v<TParam> && !std::is_const_v<std::remove_reference_t<TParam>>;
		return Result;
	}
}

// Each use names one function by a literal: its name is trimmed and looked up once, on first use,
// not on every bind or removal (components bind and unbind many owner events at a level change).
#define STATIC_FUNCTION_FNAME(str) \
	([]() -> FName { \
		static const FName TrimmedFunctionName = UE::Delegates::Private::GetTrimmedMemberFunctionName(str); \
		return TrimmedFunctionName; \
	}())

template <typename FuncType>
class TDynamicDelegate;

template <typename RetValType, typename... ParamTypes>
class TDynamicDelegate<RetValType(ParamTypes...)> : public FScriptDelegate
{
public:
	template <class UserClass, typename MethodPtr>
	void __Internal_BindDynamic(UserClass* InUserObject, MethodPtr, FName InFunctionName)
	{
		static_assert(std::is_member_function_pointer_v<MethodPtr>, "BindDynamic takes a member function");
		BindUFunction((UObject*)InUserObject, InFunctionName);
	}

	RetValType Execute(ParamTypes... Params) const
	{
		FScriptDelegateArg Args[sizeof...(ParamTypes) + 1] = {UE::Delegates::Private::MakeScriptDelegateArg<ParamTypes>(Params)...};
		if constexpr (std::is_void_v<RetValType>)
		{
			ProcessDelegate(Args, sizeof...(ParamTypes), nullptr);
		}
		else
		{
			RetValType Result{};
			FScriptDelegateArg Return = UE::Delegates::Private::MakeScriptDelegateArg<RetValType&>(Result);
			ProcessDelegate(Args, sizeof...(ParamTypes), &Return);
			return Result;
		}
	}

	bool ExecuteIfBound(ParamTypes... Params) const
		requires std::is_void_v<RetValType>
	{
		if (!IsBound())
		{
			return false;
		}
		Execute(Params...);
		return true;
	}
};

template <typename FuncType>
class TDynamicMulticastDelegate;

template <typename... ParamTypes>
class TDynamicMulticastDelegate<void(ParamTypes...)> : public FMulticastScriptDelegate
{
public:
	template <class UserClass, typename MethodPtr>
	void __Internal_AddDynamic(UserClass* InUserObject, MethodPtr, FName InFunctionName)
	{
		static_assert(std::is_member_function_pointer_v<MethodPtr>, "AddDynamic takes a member function");
		FScriptDelegate Delegate;
		Delegate.BindUFunction((UObject*)InUserObject, InFunctionName);
		Add(Delegate);
	}
	template <class UserClass, typename MethodPtr>
	void __Internal_AddUniqueDynamic(UserClass* InUserObject, MethodPtr, FName InFunctionName)
	{
		static_assert(std::is_member_function_pointer_v<MethodPtr>, "AddUniqueDynamic takes a member function");
		FScriptDelegate Delegate;
		Delegate.BindUFunction((UObject*)InUserObject, InFunctionName);
		AddUnique(Delegate);
	}
	template <class UserClass, typename MethodPtr>
	void __Internal_RemoveDynamic(UserClass* InUserObject, MethodPtr, FName InFunctionName)
	{
		Remove((const UObject*)InUserObject, InFunctionName);
	}
	template <class UserClass, typename MethodPtr>
	bool __Internal_IsAlreadyBound(UserClass* InUserObject, MethodPtr, FName InFunctionName) const
	{
		return Contains((const UObject*)InUserObject, InFunctionName);
	}

	void Broadcast(ParamTypes... Params) const
	{
		// Most events have no listener: a hit's notifies broadcast several per blocking hit.
		if (GetInvocationList().Num() == 0)
		{
			return;
		}
		FScriptDelegateArg Args[sizeof...(ParamTypes) + 1] = {UE::Delegates::Private::MakeScriptDelegateArg<ParamTypes>(Params)...};
		ProcessMulticastDelegate(Args, sizeof...(ParamTypes));
	}
};

#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, STATIC_FUNCTION_FNAME(TEXT(#FuncName)))

#define UE_DYNAMIC_DELEGATE_CLASS(Name, Base, Signature) \
	class Name : public Base<Signature> \
	{ \
	};

#define DECLARE_DYNAMIC_DELEGATE(Name) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void())
#define DECLARE_DYNAMIC_DELEGATE_OneParam(Name, T1, N1) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1))
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(Name, T1, N1, T2, N2) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1, T2))
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1, T2, T3))
#define DECLARE_DYNAMIC_DELEGATE_FourParams(Name, T1, N1, T2, N2, T3, N3, T4, N4) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1, T2, T3, T4))
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1, T2, T3, T4, T5))
#define DECLARE_DYNAMIC_DELEGATE_SixParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1, T2, T3, T4, T5, T6))
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1, T2, T3, T4, T5, T6, T7))
#define DECLARE_DYNAMIC_DELEGATE_EightParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, void(T1, T2, T3, T4, T5, T6, T7, T8))
#define DECLARE_DYNAMIC_DELEGATE_RetVal(R, Name) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R())
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(R, Name, T1, N1) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(R, Name, T1, N1, T2, N2) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1, T2))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(R, Name, T1, N1, T2, N2, T3, N3) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1, T2, T3))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(R, Name, T1, N1, T2, N2, T3, N3, T4, N4) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1, T2, T3, T4))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FiveParams(R, Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1, T2, T3, T4, T5))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SixParams(R, Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1, T2, T3, T4, T5, T6))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SevenParams(R, Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1, T2, T3, T4, T5, T6, T7))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_EightParams(R, Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicDelegate, R(T1, T2, T3, T4, T5, T6, T7, T8))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void())
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, N1) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, N1, T2, N2) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1, T2))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1, T2, T3))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(Name, T1, N1, T2, N2, T3, N3, T4, N4) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1, T2, T3, T4))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1, T2, T3, T4, T5))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1, T2, T3, T4, T5, T6))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1, T2, T3, T4, T5, T6, T7))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8) UE_DYNAMIC_DELEGATE_CLASS(Name, TDynamicMulticastDelegate, void(T1, T2, T3, T4, T5, T6, T7, T8))
