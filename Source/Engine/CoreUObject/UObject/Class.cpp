/*
 * Answers what a reflected class can do at run time: its default object, functions, interfaces and
 * script overrides. Its own functions are built late from FunctionBuilders under the link mutex,
 * singly for a look-up by name or all together when the list is wanted; once bFunctionsMade is
 * set, readers skip the lock. Answers that need a walk up the class chain are remembered on the
 * game thread only, and other threads search afresh. Those memories are dropped only when
 * DispatchVersion moves, so a change to functions, interfaces or overrides has to move it.
 */
#include "UObject/Class.h"

#include "UObject/NativeTypeRegistration.h"
#include "UObject/Package.h"
#include "Private/ReflectionRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <cxxabi.h>
#include <cstdlib>
#include <mutex>

FString FTopLevelAssetPath::ToString() const
{
	if (PackageName.IsNone())
	{
		return FString();
	}
	return PackageName.ToString() + TEXT(".") + AssetName.ToString();
}

UClass::UClass(EInternalConstruct)
	: UStruct(InternalConstruct)
{
}

UClass::~UClass()
{
	// The count is shared by all classes; left too high, it would cost FindScriptOverride its
	// early exit for good.
	NumScriptOverrides -= ScriptOverrides.Num();
	for (UFunction* Function : Functions)
	{
		delete Function;
	}
}

FTopLevelAssetPath UClass::GetClassPathName() const
{
	return FTopLevelAssetPath(GetOuter() ? GetOuter()->GetFName() : FName(), GetFName());
}

FString UClass::GetCppName() const
{
	if (CppType)
	{
		int Status = 0;
		char* Demangled = abi::__cxa_demangle(CppType->name(), nullptr, nullptr, &Status);
		if (Demangled)
		{
			FString Result(Demangled);
			std::free(Demangled);
			// Only the part after the last "::" is kept: "Game::AMyActor" gives "AMyActor".
			const int32 Colons = Result.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			return Colons == INDEX_NONE ? Result : Result.Mid(Colons + 2);
		}
	}
	return FString(TEXT("U")) + GetName();
}

const TCHAR* UClass::GetPrefixCPP() const
{
	// Goes by the first letter alone; the fallback name of GetCppName starts with "U" and so gives
	// "U".
	const FString Name = GetCppName();
	return Name.StartsWith(TEXT("A"), ESearchCase::CaseSensitive) ? TEXT("A") : TEXT("U");
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (!ClassDefaultObject && bCreateIfNeeded)
	{
		UE::CoreUObject::Private::EnsureLinked();
		if (UClass* Super = GetSuperClass())
		{
			Super->GetDefaultObject();
		}
		// Checked again, because linking or constructing the super's default object may already
		// have led to this one being made.
		if (!ClassDefaultObject)
		{
			FStaticConstructObjectParameters Params;
			Params.Class = this;
			Params.Outer = GetOuter();
			Params.Name = GetDefaultObjectName();
			Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
			// The constructor sees ClassDefaultObject set through NoteDefaultObject.
			UObject* Created = StaticConstructObject_Internal(Params);
			if (!ClassDefaultObject)
			{
				ClassDefaultObject = Created;
			}
		}
	}
	return ClassDefaultObject;
}

FName UClass::GetDefaultObjectName() const
{
	// The class's name is written after the prefix, not made as a string of its own and joined.
	FString Name(TEXT("Default__"));
	GetFName().AppendString(Name);
	return FName(*Name);
}

std::atomic<uint32> UClass::DispatchVersion = 1;
std::atomic<int32> UClass::NumScriptOverrides = 0;

void UClass::NoteDispatchChange()
{
	++DispatchVersion;
}

void UClass::AddFunction(UFunction* Function)
{
	++DispatchVersion;
	Functions.Add(Function);
	// A second function of the same name replaces the first here while Functions keeps both, so a
	// look-up finds the last one added.
	FuncMap.Add(Function->GetFName(), Function);
}

void UClass::MakeFunctions() const
{
	if (HasMadeFunctions())
	{
		return;
	}
	LinkBeforeQuery();
	// The mutex has to be recursive: FindOwnFunction calls this method while already holding it.
	std::lock_guard<std::recursive_mutex> Lock(UE::CoreUObject::Private::GetLinkMutex());
	// Another thread may have made them all during the wait for the lock.
	if (HasMadeFunctions())
	{
		return;
	}
	// The last one built notes them made.
	for (int32 Index = 0; Index < NumFunctionBuilders && !HasMadeFunctions(); ++Index)
	{
		// BuiltFunctions is empty until the first build sizes it, so its length is tested before
		// it is indexed. Functions already made by name are not built twice.
		if (BuiltFunctions.Num() != NumFunctionBuilders || BuiltFunctions[Index] == nullptr)
		{
			BuildFunction(Index);
		}
	}
	// Reached when the class has no builders, since no build was there to set the flag.
	if (!HasMadeFunctions())
	{
		NoteFunctionsMade();
	}
}

UFunction* UClass::FindOwnFunction(FName InName) const
{
	if (!HasMadeFunctions())
	{
		LinkBeforeQuery();
		std::lock_guard<std::recursive_mutex> Lock(UE::CoreUObject::Private::GetLinkMutex());
		if (!HasMadeFunctions())
		{
			// Made by an earlier look-up; its builder must not run again.
			if (UFunction* const* Made = FuncMap.Find(InName))
			{
				return *Made;
			}
			// Names compare ignoring case, and a name's text reads back as that name.
			const FString Text = InName.ToString();
			// Most builders' names differ at their first letter: compared first, without a call.
			const TCHAR First = FChar::ToLower(**Text);
			int32 Match = INDEX_NONE;
			int32 Matches = 0;
			// Looking for "tick" among BeginPlay and Tick passes the first on its letter and
			// matches the second, so Match is 1, Matches is 1 and only that function is built.
			// Without a match nothing is built.
			for (int32 Index = 0; Index < NumFunctionBuilders; ++Index)
			{
				const TCHAR* BuilderName = FunctionBuilders[Index].Name;
				if (FChar::ToLower(BuilderName[0]) == First && FCString::Stricmp(BuilderName, *Text) == 0)
				{
					Match = Index;
					++Matches;
				}
			}
			if (Matches == 1)
			{
				BuildFunction(Match);
			}
			else if (Matches > 1)
			{
				// The last of the same name is the one found, as when all are made in order.
				MakeFunctions();
			}
			else if (NumFunctionBuilders == 0)
			{
				// Lets later look-ups take the path without the lock.
				NoteFunctionsMade();
			}
			UFunction* const* Found = FuncMap.Find(InName);
			return Found ? *Found : nullptr;
		}
	}
	UFunction* const* Found = FuncMap.Find(InName);
	return Found ? *Found : nullptr;
}

void UClass::BuildFunction(int32 Index) const
{
	if (BuiltFunctions.Num() != NumFunctionBuilders)
	{
		BuiltFunctions.Init(nullptr, NumFunctionBuilders);
	}
	UFunction* Function = FunctionBuilders[Index].Build(const_cast<UClass*>(this));
	BuiltFunctions[Index] = Function;
	++NumBuiltFunctions;
	// LinkInternal links only the functions present when it runs, so one made later is linked
	// here.
	Function->StaticLink();
	if (NumBuiltFunctions == NumFunctionBuilders)
	{
		NoteFunctionsMade();
	}
}

// The list in declaration order, however the functions came to be made; any added otherwise
// after them.
void UClass::NoteFunctionsMade() const
{
	if (BuiltFunctions.Num() > 0)
	{
		// Every slot is filled by now. If builders A, B, C ran in the order C, A, B and X was
		// added separately, Functions goes from C, X, A, B to A, B, C, X.
		TArray<UFunction*> Ordered = BuiltFunctions;
		for (UFunction* Function : Functions)
		{
			if (!BuiltFunctions.Contains(Function))
			{
				Ordered.Add(Function);
			}
		}
		const_cast<UClass*>(this)->Functions = MoveTemp(Ordered);
		BuiltFunctions.Empty();
	}
	bFunctionsMade.store(true, std::memory_order_release);
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	LinkBeforeQuery();
	if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper)
	{
		return FindOwnFunction(InName);
	}
	// The remembered answers have no lock, so only the game thread may touch them.
	if (!IsInGameThread())
	{
		return SearchFunction(InName);
	}
	if (FoundFunctionsVersion != DispatchVersion)
	{
		FoundFunctions.Reset();
		FoundFunctionsVersion = DispatchVersion;
	}
	// A remembered miss is a null entry, which still ends the search here.
	if (UFunction* const* Found = FoundFunctions.Find(InName))
	{
		return *Found;
	}
	UFunction* Function = SearchFunction(InName);
	// Should the search itself move the dispatch version, this entry is merely dropped at the next
	// look-up.
	FoundFunctions.Add(InName, Function);
	return Function;
}

UFunction* UClass::SearchFunction(FName InName) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		if (UFunction* Found = Class->FindOwnFunction(InName))
		{
			return Found;
		}
	}
	// A second pass, so that a function of any super class wins over one from an interface, even
	// an interface of this class itself.
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			if (UFunction* Found = Interface.Class ? Interface.Class->FindFunctionByName(InName) : nullptr)
			{
				return Found;
			}
		}
	}
	return nullptr;
}

const TArray<UFunction*>& UClass::GetOwnFunctions() const
{
	MakeFunctions();
	return Functions;
}

bool UClass::ImplementsInterface(const UClass* SomeInterface) const
{
	// A class that is not an interface gets false, without a search or a remembered answer.
	if (!SomeInterface || !SomeInterface->HasAnyClassFlags(CLASS_Interface))
	{
		return false;
	}
	UE::CoreUObject::Private::EnsureLinked();
	if (!IsInGameThread())
	{
		return SearchInterface(SomeInterface);
	}
	if (ImplementedAnswersVersion != DispatchVersion)
	{
		ImplementedAnswers.Reset();
		ImplementedAnswersVersion = DispatchVersion;
	}
	for (const TPair<const UClass*, bool>& Known : ImplementedAnswers)
	{
		if (Known.Key == SomeInterface)
		{
			return Known.Value;
		}
	}
	const bool bImplements = SearchInterface(SomeInterface);
	ImplementedAnswers.Add({SomeInterface, bImplements});
	return bImplements;
}

bool UClass::SearchInterface(const UClass* SomeInterface) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			// Implementing an interface derived from SomeInterface counts too.
			if (Interface.Class && Interface.Class->IsChildOf(SomeInterface))
			{
				return true;
			}
		}
	}
	return false;
}

void* UClass::GetInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const
{
	if (!Object || !InterfaceClass)
	{
		return nullptr;
	}
	UE::CoreUObject::Private::EnsureLinked();
	const FCastToInterface Cast = FindInterfaceCast(InterfaceClass);
	return Cast ? Cast(Object) : nullptr;
}

// The cast the generated event calls make: the class's first native implementation of it.
UClass::FCastToInterface UClass::FindInterfaceCast(const UClass* InterfaceClass) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			// An entry without a cast is passed over, and the search goes on up the chain.
			if (Interface.Class && Interface.Class->IsChildOf(InterfaceClass) && Interface.CastToInterface)
			{
				return Interface.CastToInterface;
			}
		}
	}
	return nullptr;
}

void* UClass::GetNativeEventsInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const
{
	if (!Object || !InterfaceClass || !InterfaceClass->HasAnyClassFlags(CLASS_Interface))
	{
		return nullptr;
	}
	UE::CoreUObject::Private::EnsureLinked();
	if (!IsInGameThread())
	{
		const FCastToInterface Cast = SearchNativeEventsCast(InterfaceClass);
		return Cast ? Cast(Object) : nullptr;
	}
	if (NativeEventsCastsVersion != DispatchVersion)
	{
		NativeEventsCasts.Reset();
		NativeEventsCastsVersion = DispatchVersion;
	}
	for (const TPair<const UClass*, FCastToInterface>& Known : NativeEventsCasts)
	{
		if (Known.Key == InterfaceClass)
		{
			// The cast is remembered rather than the address, which differs per object. A null
			// cast is an answer too: the events' calls must be made.
			return Known.Value ? Known.Value(Object) : nullptr;
		}
	}
	const FCastToInterface Cast = SearchNativeEventsCast(InterfaceClass);
	NativeEventsCasts.Add({InterfaceClass, Cast});
	return Cast ? Cast(Object) : nullptr;
}

UClass::FCastToInterface UClass::SearchNativeEventsCast(const UClass* InterfaceClass) const
{
	for (const UFunction* Event : InterfaceClass->GetOwnFunctions())
	{
		if (!Event->HasAnyFunctionFlags(FUNC_BlueprintEvent))
		{
			continue;
		}
		const FName Name = Event->GetFName();
		// SearchFunction tries classes before interfaces, so finding anything but Event means
		// another function has taken its name. One such event rules out the whole interface.
		if (FindFunctionByName(Name) != Event || Event->HasAnyFunctionFlags(FUNC_Net) || FindScriptOverride(Name) != nullptr)
		{
			return nullptr;
		}
	}
	return FindInterfaceCast(InterfaceClass);
}

void UClass::SetScriptOverride(FName FunctionName, FScriptOverride Override)
{
	// The count is of overridden names, so replacing an override must not raise it.
	if (!ScriptOverrides.Contains(FunctionName))
	{
		++NumScriptOverrides;
	}
	ScriptOverrides.Add(FunctionName, MoveTemp(Override));
	++DispatchVersion;
}

void UClass::ClearScriptOverride(FName FunctionName)
{
	// Remove returns how many entries went, so clearing a name that was never set leaves the count
	// right.
	NumScriptOverrides -= ScriptOverrides.Remove(FunctionName);
	++DispatchVersion;
}

const UClass::FScriptOverride* UClass::FindScriptOverride(FName FunctionName) const
{
	if (NumScriptOverrides.load(std::memory_order_relaxed) == 0)
	{
		return nullptr;
	}
	// The nearest class wins. The returned pointer leads into that class's map and holds only
	// until its overrides change.
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		if (Class->ScriptOverrides.Num() > 0)
		{
			if (const FScriptOverride* Found = Class->ScriptOverrides.Find(FunctionName))
			{
				return Found;
			}
		}
	}
	return nullptr;
}

void UClass::ReleaseDefaultObject()
{
	// Only the pointer is dropped; the object is not destroyed here.
	ClassDefaultObject = nullptr;
}

void UClass::NoteDefaultObject(UObject* Object)
{
	// The first object noted stays.
	if (!ClassDefaultObject)
	{
		ClassDefaultObject = Object;
	}
}

void UClass::CallLinkFunction()
{
	if (ClassLinkFunction)
	{
		ClassLinkFunction(this);
	}
}

void UClass::LinkHierarchyInternal()
{
	if (UClass* Super = GetSuperClass())
	{
		// Takes the super's flags as they stand, so the super has to be linked first for flags
		// from further up to arrive.
		ClassFlags |= Super->ClassFlags & CLASS_Inherit;
		// A config name of the class's own is kept; only a missing one is inherited.
		if (ClassConfigName.IsNone())
		{
			ClassConfigName = Super->ClassConfigName;
		}
		if (!ClassAddReferencedObjects)
		{
			ClassAddReferencedObjects = Super->ClassAddReferencedObjects;
		}
	}
	if (ClassInterfacesFunction)
	{
		int32 Count = 0;
		const UE::CoreUObject::Private::FImplementedInterfaceParams* List = ClassInterfacesFunction(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (List[Index].ClassFunc)
			{
				FImplementedInterface Interface;
				Interface.Class = List[Index].ClassFunc();
				Interface.CastToInterface = List[Index].CastFunc;
				Interfaces.Add(Interface);
				// Functions found through the interfaces may change.
				++DispatchVersion;
			}
		}
	}
}

void UClass::LinkInternal()
{
	for (UFunction* Function : Functions)
	{
		Function->StaticLink();
	}
}
