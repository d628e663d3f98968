/*
 * Implements script delegates: an object reference plus a function name, called with type-erased
 * arguments. A single delegate caches the function it found together with the class dispatch
 * version, and looks it up again once that version has moved. ProcessDelegate checks the arguments
 * against the function's call layout, then calls its DirectFunc or, failing that, goes through a
 * parameter block and ProcessEvent. The multicast form keeps a list of such delegates, drops dead
 * ones as it grows, and broadcasts over a copy so that handlers may edit the list.
 */
#include "UObject/ScriptDelegates.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace UE::Delegates::Private
{
	// Keeps what follows the last "::", so "&AHero::OnHit" becomes OnHit.
	FName GetTrimmedMemberFunctionName(const TCHAR* InMacroFunctionName)
	{
		const TCHAR* Name = InMacroFunctionName;
		for (const TCHAR* It = InMacroFunctionName; *It; ++It)
		{
			// Reading It[1] stays within the string: It[0] is not the terminator, so It[1] is at
			// worst the terminator itself.
			if (It[0] == TEXT(':') && It[1] == TEXT(':'))
			{
				Name = It + 2;
			}
		}
		// Matters for text without "::", where the ampersand is still in front, and for spaces
		// after the last "::".
		while (*Name == TEXT('&') || *Name == TEXT(' '))
		{
			++Name;
		}
		FString Trimmed(Name);
		// A macro argument written in parentheses leaves its closing one at the end:
		// "(&AHero::OnHit)" is "OnHit)" by now.
		while (Trimmed.Len() > 0 && (Trimmed[Trimmed.Len() - 1] == TEXT(' ') || Trimmed[Trimmed.Len() - 1] == TEXT(')')))
		{
			Trimmed = Trimmed.LeftChop(1);
		}
		return FName(*Trimmed);
	}
}

// A name that is not found is logged but stays bound, so the delegate can still resolve it after
// the dispatch version moves.
void FScriptDelegate::BindUFunction(UObject* InObject, const FName& InFunctionName)
{
	Object = InObject;
	FunctionName = InFunctionName;
	CachedFunction = nullptr;
	CachedDispatchVersion = 0;
	bCachedDirect = false;
	if (InObject && !ResolveFunction(InObject))
	{
		UE_LOG(LogObj, Error, TEXT("Delegate bound to %s, which %s does not have as a reflected function"), *InFunctionName.ToString(), *InObject->GetName());
	}
}

void FScriptDelegate::Unbind()
{
	Object.Reset();
	FunctionName = FName();
	CachedFunction = nullptr;
	CachedDispatchVersion = 0;
	bCachedDirect = false;
}

// Caches a failed lookup too: CachedFunction stays null for this version, so later calls do not
// search again.
UFunction* FScriptDelegate::ResolveFunction(const UObject* Target) const
{
	// Looking the function up links pending classes, which may move the version: read it after.
	UFunction* Function = Target->FindFunction(FunctionName);
	CachedFunction = Function;
	// A direct call bypasses ProcessEvent. It is therefore ruled out for network functions and for
	// functions the target's class overrides in script, as the native body would run in place of
	// the override.
	bCachedDirect = Function != nullptr && Function->DirectFunc != nullptr && !Function->HasAnyFunctionFlags(FUNC_Net)
		&& Target->GetClass()->FindScriptOverride(Function->GetFName()) == nullptr;
	CachedDispatchVersion = UClass::GetDispatchVersion();
	return Function;
}

// With the object gone the old cache stays, but ProcessDelegate gives up on a missing target
// before it reads the cache.
void FScriptDelegate::RefreshFunction() const
{
	if (CachedDispatchVersion != UClass::GetDispatchVersion() && !FunctionName.IsNone())
	{
		if (const UObject* Target = Object.Get())
		{
			ResolveFunction(Target);
		}
	}
}

// Says nothing about the function: a live object with an unknown function name still counts as
// bound.
bool FScriptDelegate::IsBound() const
{
	return !FunctionName.IsNone() && Object.Get() != nullptr;
}

bool FScriptDelegate::IsBoundToObject(const void* InUserObject) const
{
	return InUserObject && Object.Get() == InUserObject;
}

bool FScriptDelegate::IsBoundToObjectEvenIfUnreachable(const void* InUserObject) const
{
	return InUserObject && Object.Get(true) == InUserObject;
}

// Stricter than the opposite of IsBound: an object that only Get(true) still returns makes the
// delegate unbound, yet its entry is kept.
bool FScriptDelegate::IsCompactable() const
{
	return FunctionName.IsNone() || !Object.Get(true);
}

UObject* FScriptDelegate::GetUObject() const
{
	return Object.Get();
}

UObject* FScriptDelegate::GetUObjectEvenIfUnreachable() const
{
	return Object.Get(true);
}

FString FScriptDelegate::ToString() const
{
	UObject* Target = Object.Get();
	if (!Target)
	{
		return FString(TEXT("(null)"));
	}
	return Target->GetPathName() + TEXT(".") + FunctionName.ToString();
}

namespace
{
	// The arguments match the parameters by position and C++ type.
	bool FitsCall(const UFunction::FCallLayout& Layout, const FScriptDelegateArg* Args, int32 NumArgs, const FScriptDelegateArg* ReturnValue)
	{
		const bool bWithReturn = ReturnValue != nullptr;
		const std::type_info* ReturnType = bWithReturn ? ReturnValue->Type : nullptr;
		// Fast path for repeated calls with one signature. It compares type_info addresses: equal
		// addresses prove equal types, but unequal ones prove nothing, as a type can have several
		// type_info objects across modules. A mismatch therefore falls through to the comparison
		// by value below.
		if (Layout.bHasFitted && Layout.bFittedWithReturn == bWithReturn && Layout.FittedReturnType == ReturnType && Layout.FittedArgTypes.Num() == NumArgs)
		{
			int32 Index = 0;
			while (Index < NumArgs && Layout.FittedArgTypes[Index] == Args[Index].Type)
			{
				++Index;
			}
			if (Index == NumArgs)
			{
				return true;
			}
		}
		const TArray<FProperty*, TInlineAllocator<8>>& Params = Layout.Params;
		FProperty* ReturnProperty = Layout.ReturnProperty;
		// A caller that passes no ReturnValue fits a function that returns something; the result
		// is then discarded.
		bool bFits = Params.Num() == NumArgs && (!bWithReturn || (ReturnProperty && ReturnProperty->CppType && *ReturnProperty->CppType == *ReturnType));
		for (int32 Index = 0; bFits && Index < NumArgs; ++Index)
		{
			// An argument carries a single value, so a fixed-array parameter never fits.
			bFits = Params[Index]->CppType && *Params[Index]->CppType == *Args[Index].Type && Params[Index]->ArrayDim == 1;
		}
		if (bFits)
		{
			// Only the last fitting signature is remembered; callers with different ones replace
			// each other's entry and take the slow path.
			Layout.FittedArgTypes.Reset();
			for (int32 Index = 0; Index < NumArgs; ++Index)
			{
				Layout.FittedArgTypes.Add(Args[Index].Type);
			}
			Layout.bHasFitted = true;
			Layout.bFittedWithReturn = bWithReturn;
			Layout.FittedReturnType = ReturnType;
		}
		return bFits;
	}
}

// Returns true only when the function was really called. With the target gone or no name set it
// returns false without logging.
bool FScriptDelegate::ProcessDelegate(const FScriptDelegateArg* Args, int32 NumArgs, FScriptDelegateArg* ReturnValue) const
{
	UObject* Target = Object.Get();
	if (!Target || FunctionName.IsNone())
	{
		return false;
	}
	// ResolveFunction also refreshes bCachedDirect, so this must come before that flag is read
	// below.
	UFunction* Function = CachedDispatchVersion == UClass::GetDispatchVersion() ? CachedFunction : ResolveFunction(Target);
	if (!Function)
	{
		UE_LOG(LogObj, Warning, TEXT("Delegate call skipped: %s has no function %s"), *Target->GetName(), *FunctionName.ToString());
		return false;
	}
	const UFunction::FCallLayout& Layout = Function->GetCallLayout();
	FProperty* ReturnProperty = Layout.ReturnProperty;
	if (!FitsCall(Layout, Args, NumArgs, ReturnValue))
	{
		UE_LOG(LogObj, Error, TEXT("Delegate call skipped: %s.%s does not take the delegate's parameters"), *Target->GetName(), *FunctionName.ToString());
		return false;
	}
	// What ProcessEvent would only unpack and call is called with the arguments where they lie:
	// no parameter block to build, fill, copy back and tear down for every listener of a hit.
	constexpr int32 MaxDirectArgs = 16;
	// A function that returns a value needs somewhere to put it. When the caller gave no place,
	// the call takes the parameter block, which has room for the result.
	if (bCachedDirect && NumArgs <= MaxDirectArgs && (ReturnValue != nullptr || ReturnProperty == nullptr))
	{
		void* ArgValues[MaxDirectArgs + 1];
		for (int32 Index = 0; Index < NumArgs; ++Index)
		{
			// Output parameters are written straight into the caller's values here, so nothing
			// needs copying back.
			ArgValues[Index] = Args[Index].Value;
		}
		Function->DirectFunc(Target, ArgValues, ReturnValue != nullptr ? ReturnValue->Value : nullptr);
		return true;
	}
	ProcessWithParms(Target, Function, Args, NumArgs, ReturnValue);
	return true;
}

// Kept out of line so that the 1024-byte buffer takes up stack only in calls that need a parameter
// block.
FORCENOINLINE void FScriptDelegate::ProcessWithParms(UObject* Target, UFunction* Function, const FScriptDelegateArg* Args, int32 NumArgs, FScriptDelegateArg* ReturnValue)
{
	const UFunction::FCallLayout& Layout = Function->GetCallLayout();
	const TArray<FProperty*, TInlineAllocator<8>>& Params = Layout.Params;
	FProperty* ReturnProperty = Layout.ReturnProperty;
	// A function without parameters still gets a block of one byte, so ProcessEvent has a real
	// address to work with.
	const int32 Size = Function->ParmsSize > 0 ? Function->ParmsSize : 1;
	const int32 Alignment = Function->GetMinAlignment() > (int32)alignof(std::max_align_t) ? Function->GetMinAlignment() : (int32)alignof(std::max_align_t);
	// Calls made every frame (a movement update's event) stay off the heap: the parameter block
	// lives on the stack, with room for the damage road's event structs.
	constexpr int32 StackParmsSize = 1024;
	alignas(std::max_align_t) uint8 StackParms[StackParmsSize];
	// The buffer is aligned for max_align_t only, so a block with a stricter alignment goes to the
	// heap however small it is. A block of exactly 1024 bytes still fits.
	const bool bStackParms = Size <= StackParmsSize && Alignment <= (int32)alignof(std::max_align_t);
	void* Parms = bStackParms ? static_cast<void*>(StackParms) : ::operator new((size_t)Size, std::align_val_t((size_t)Alignment));
	// Parameters are constructed before the loop copies the arguments over them.
	Function->InitializeParms(Parms);
	for (int32 Index = 0; Index < NumArgs; ++Index)
	{
		Params[Index]->CopySingleValue(Params[Index]->ContainerPtrToValuePtr<void>(Parms), Args[Index].Value);
	}
	Target->ProcessEvent(Function, Parms);
	for (int32 Index = 0; Index < NumArgs; ++Index)
	{
		// Only arguments marked bOut are copied back, so changes a handler makes to its other
		// parameters are lost with the block.
		if (Args[Index].bOut)
		{
			Params[Index]->CopySingleValue(Args[Index].Value, Params[Index]->ContainerPtrToValuePtr<void>(Parms));
		}
	}
	if (ReturnValue && ReturnProperty)
	{
		ReturnProperty->CopySingleValue(ReturnValue->Value, ReturnProperty->ContainerPtrToValuePtr<void>(Parms));
	}
	// Must follow the copies back, which read from the block, and precede freeing its memory.
	Function->DestroyParms(Parms);
	if (!bStackParms)
	{
		::operator delete(Parms, std::align_val_t((size_t)Alignment));
	}
}

bool FMulticastScriptDelegate::IsBound() const
{
	for (const FScriptDelegate& Delegate : InvocationList)
	{
		if (Delegate.IsBound())
		{
			return true;
		}
	}
	return false;
}

bool FMulticastScriptDelegate::Contains(const FScriptDelegate& InDelegate) const
{
	// A binding of a live object equals only one of the same object: its index and serial
	// number tell, without resolving every other binding's object.
	if (InDelegate.GetUObjectRef().IsValid(true))
	{
		const FName FunctionName = InDelegate.GetFunctionName();
		for (const FScriptDelegate& Delegate : InvocationList)
		{
			if (Delegate.GetFunctionName() == FunctionName && Delegate.GetUObjectRef().HasSameIndexAndSerialNumber(InDelegate.GetUObjectRef()))
			{
				return true;
			}
		}
		return false;
	}
	// Without a live object there is no index to rely on, so the delegates' own equality decides.
	return InvocationList.Contains(InDelegate);
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, FName InFunctionName) const
{
	for (const FScriptDelegate& Delegate : InvocationList)
	{
		if (Delegate.GetFunctionName() == InFunctionName && Delegate.IsBoundToObjectEvenIfUnreachable(InObject))
		{
			return true;
		}
	}
	return false;
}

// Duplicates are accepted; AddUnique filters them. Compaction runs only at the threshold, which
// then becomes twice the number of survivors: 8 entries of which 5 are dead shrink to 3, and the
// next pass waits for 6. This keeps the average cost of an Add low.
void FMulticastScriptDelegate::Add(const FScriptDelegate& InDelegate)
{
	if (InvocationList.Num() >= CompactionThreshold)
	{
		CompactInvocationList();
		CompactionThreshold = FMath::Max(2, 2 * InvocationList.Num());
	}
	InvocationList.Add(InDelegate);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& InDelegate)
{
	if (!Contains(InDelegate))
	{
		Add(InDelegate);
	}
}

void FMulticastScriptDelegate::Remove(const FScriptDelegate& InDelegate)
{
	InvocationList.Remove(InDelegate);
}

// Removes the first match only; a function added twice stays bound once.
void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
	for (int32 Index = 0; Index < InvocationList.Num(); ++Index)
	{
		const FScriptDelegate& Delegate = InvocationList[Index];
		if (Delegate.GetFunctionName() == InFunctionName && Delegate.IsBoundToObjectEvenIfUnreachable(InObject))
		{
			InvocationList.RemoveAt(Index);
			return;
		}
	}
}

void FMulticastScriptDelegate::RemoveAll(const void* Object)
{
	// Bindings hold objects by index and serial number: one of Object's has Object's, which are
	// compared without resolving each binding (a live object only; any other takes the long way).
	FWeakObjectPtr Target;
	// The cast assumes that Object, if not null, points to a UObject and was not converted from
	// another base class pointer.
	Target = static_cast<const UObject*>(Object);
	const bool bByIndex = Object != nullptr && Target.Get(true) == Object;
	// Runs backwards because RemoveAt shifts the later entries down; going forwards would skip the
	// entry after each removed one.
	for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
	{
		const FScriptDelegate& Delegate = InvocationList[Index];
		if (bByIndex ? Delegate.GetUObjectRef().HasSameIndexAndSerialNumber(Target) : Delegate.IsBoundToObjectEvenIfUnreachable(Object))
		{
			InvocationList.RemoveAt(Index);
		}
	}
}

// Collects the keys of all live objects first, then filters the list in one pass, where calling
// RemoveAll per object would walk it once for each.
void FMulticastScriptDelegate::RemoveAllOf(TArrayView<const UObject* const> Objects)
{
	// A live object's bindings hold its index and serial number, as RemoveAll compares them.
	const auto KeyOf = [](const FWeakObjectPtr& Ref) { return ((uint64)(uint32)Ref.ObjectIndex << 32) | (uint32)Ref.ObjectSerialNumber; };
	// A key holds the index in the upper 32 bits and the serial number in the lower: index 5 with
	// serial 7 gives 0x0000000500000007. The uint32 cast on the serial number stops a negative one
	// from spilling into the upper half.
	TArray<uint64, TInlineAllocator<64>> Keys;
	for (const UObject* Object : Objects)
	{
		FWeakObjectPtr Target;
		Target = Object;
		if (Object != nullptr && Target.Get(true) == Object)
		{
			Keys.Add(KeyOf(Target));
		}
		else
		{
			// Not comparable by key, so it is handled at once. A null entry removes nothing, since
			// IsBoundToObjectEvenIfUnreachable is false for null.
			RemoveAll(Object);
		}
	}
	if (Keys.Num() == 0 || InvocationList.Num() == 0)
	{
		return;
	}
	uint64* First = Keys.GetData();
	uint64* Last = First + Keys.Num();
	// binary_search needs sorted keys. An object listed twice only leaves a duplicate key, which
	// does not change the result.
	std::sort(First, Last);
	InvocationList.RemoveAll([&](const FScriptDelegate& Delegate) { return std::binary_search(First, Last, KeyOf(Delegate.GetUObjectRef())); });
}

void FMulticastScriptDelegate::Clear()
{
	InvocationList.Empty();
}

// An object appears once per binding, so it can occur several times; bindings without a live
// object are left out.
TArray<UObject*> FMulticastScriptDelegate::GetAllObjects() const
{
	TArray<UObject*> Result;
	for (const FScriptDelegate& Delegate : InvocationList)
	{
		if (UObject* Object = Delegate.GetUObject())
		{
			Result.Add(Object);
		}
	}
	return Result;
}

// Gives "()" for an empty list, and "(null)" for each entry whose object is gone.
FString FMulticastScriptDelegate::ToString() const
{
	FString Result(TEXT("("));
	for (int32 Index = 0; Index < InvocationList.Num(); ++Index)
	{
		if (Index > 0)
		{
			Result += TEXT(",");
		}
		Result += InvocationList[Index].ToString();
	}
	return Result + TEXT(")");
}

// All listeners share the same Args, so what one writes to an output argument is what the next one
// receives. No return value is collected.
void FMulticastScriptDelegate::ProcessMulticastDelegate(const FScriptDelegateArg* Args, int32 NumArgs) const
{
	// Found functions travel with the snapshot's copies: refresh them where classes changed.
	for (const FScriptDelegate& Delegate : InvocationList)
	{
		Delegate.RefreshFunction();
	}
	// A snapshot: handlers may change the list; bindings added now run from the next broadcast.
	// Most events have one listener: its copy alone is the snapshot.
	if (InvocationList.Num() == 1)
	{
		// The copy is needed even for one listener: its handler may clear the list, which would
		// destroy the delegate while it is still running.
		const FScriptDelegate Only(InvocationList[0]);
		Only.ProcessDelegate(Args, NumArgs, nullptr);
		return;
	}
	// Up to four delegates are copied without a heap allocation.
	const TArray<FScriptDelegate, TInlineAllocator<4>> Snapshot(InvocationList);
	// A binding whose object is gone (or that names no function) is skipped by the call itself.
	for (const FScriptDelegate& Delegate : Snapshot)
	{
		Delegate.ProcessDelegate(Args, NumArgs, nullptr);
	}
}

// Order counts: the same bindings added in a different order compare as unequal.
bool FMulticastScriptDelegate::operator==(const FMulticastScriptDelegate& Other) const
{
	if (InvocationList.Num() != Other.InvocationList.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < InvocationList.Num(); ++Index)
	{
		if (InvocationList[Index] != Other.InvocationList[Index])
		{
			return false;
		}
	}
	return true;
}

// Const although it edits the list, and backwards for the same reason as RemoveAll. The remaining
// bindings keep their relative order.
void FMulticastScriptDelegate::CompactInvocationList() const
{
	for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
	{
		if (InvocationList[Index].IsCompactable())
		{
			InvocationList.RemoveAt(Index);
		}
	}
}
