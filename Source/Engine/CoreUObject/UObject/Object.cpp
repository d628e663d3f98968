/*
 * Implements the common behavior of objects: naming and outer chains, flags, destruction steps,
 * default subobjects and function calls. Much of it delegates to the object's class, which knows
 * the properties, functions and interfaces, while lifetime state sits in internal flags kept for
 * each object. Outer links form a chain that path names, world lookup and template tests walk
 * upwards. Calls by text end in ProcessEvent, which chooses between remote, overridden and native
 * execution.
 */
#include "UObject/Object.h"

#include "Misc/OutputDevice.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "Private/ReflectionRegistry.h"
#include "UObject/UObjectArray.h"
#include "UObject/UnrealType.h"

using namespace UE::CoreUObject::Private;

UObject::UObject()
{
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
}

UObject::UObject(EInternalConstruct)
	: UObjectBase(InternalConstruct)
{
}

UObject::~UObject()
{
}

void UObject::PostInitProperties()
{
}

void UObject::PostLoad()
{
}

void UObject::BeginDestroy()
{
}

void UObject::FinishDestroy()
{
}

void UObject::Serialize(FArchive& Ar)
{
	// Without a class there is no property list, so nothing is serialized.
	if (UClass* Class = GetClass())
	{
		Class->SerializeTaggedProperties(Ar, (uint8*)this);
	}
}

UWorld* UObject::GetWorld() const
{
	// Each outer is asked in turn through its own GetWorld, so an override anywhere up the chain
	// can answer. The end of the chain gives null.
	if (UObject* Outer = GetOuter())
	{
		return Outer->GetWorld();
	}
	return nullptr;
}

void UObject::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
}

FString UObject::GetName() const
{
	return GetFName().ToString();
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return FString(TEXT("None"));
	}
	FString Result;
	UObject* Outer = GetOuter();
	if (Outer && Outer != StopOuter)
	{
		// Builds the path from the outside in. With package /Game/Map, object Map inside it, Level
		// inside that and Door inside Level, the result is /Game/Map.Map:Level.Door: the colon
		// appears once, below the package's top-level object.
		Result = Outer->GetPathName(StopOuter);
		// Objects inside a package's top-level object are separated by ':'.
		const bool bSubobject = !Outer->IsA(UPackage::StaticClass()) && Outer->GetOuter() && Outer->GetOuter()->IsA(UPackage::StaticClass());
		Result += bSubobject ? TEXT(":") : TEXT(".");
	}
	Result += GetName();
	return Result;
}

FString UObject::GetFullName(const UObject* StopOuter) const
{
	return GetClass()->GetName() + TEXT(" ") + GetPathName(StopOuter);
}

UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	// An object without an outer is its own outermost.
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return static_cast<UPackage*>(const_cast<UObject*>(Top));
}

UObject* UObject::GetTypedOuter(UClass* Target) const
{
	// The search starts at the outer, so the object itself is never returned even if it is of the
	// Target class.
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer->IsA(Target))
		{
			return Outer;
		}
	}
	return nullptr;
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer == SomeOuter)
		{
			return true;
		}
	}
	return SomeOuter == nullptr;
}

bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter, uint32 Flags)
{
	// A null NewOuter keeps the present outer, and a null NewName asks for a generated unique name
	// there.
	UObject* TargetOuter = NewOuter ? NewOuter : GetOuter();
	const FName TargetName = NewName ? FName(NewName) : MakeUniqueObjectName(TargetOuter, GetClass());
	UObject* Existing = StaticFindObjectFast(nullptr, TargetOuter, TargetName);
	// Finding this object under the target name is no conflict, so renaming to the current name
	// succeeds.
	if (Existing && Existing != this)
	{
		UE_LOG(LogObj, Warning, TEXT("Cannot rename %s to %s: the name is taken"), *GetName(), *TargetName.ToString());
		return false;
	}
	LowLevelRename(TargetName, TargetOuter);
	return true;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && GetClass() && GetClass()->IsChildOf(SomeBase);
}

bool UObject::IsTemplate(EObjectFlags TemplateTypes) const
{
	// Starts with the object itself and goes up, so anything nested inside a template counts as
	// one.
	for (const UObject* Test = this; Test; Test = Test->GetOuter())
	{
		if (Test->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

UObject* UObject::GetArchetype() const
{
	// A class default object takes its defaults from the parent class's default object, and the
	// root class has none. Other objects use the default object of their own class.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		UClass* Super = GetClass()->GetSuperClass();
		return Super ? Super->GetDefaultObject() : nullptr;
	}
	return GetClass()->GetDefaultObject();
}

void* UObject::GetInterfaceAddress(UClass* InterfaceClass)
{
	return GetClass() ? GetClass()->GetInterfaceAddress(this, InterfaceClass) : nullptr;
}

bool UObject::ImplementsInterfaceClass(const UClass* InterfaceClass) const
{
	return GetClass() && GetClass()->ImplementsInterface(InterfaceClass);
}

bool UObject::IsPendingKill() const
{
	return HasInternalFlags(this, EInternalObjectFlags::PendingKill);
}

bool UObject::IsPendingKillOrUnreachable() const
{
	return HasInternalFlags(this, EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable);
}

bool UObject::IsUnreachable() const
{
	return HasInternalFlags(this, EInternalObjectFlags::Unreachable);
}

void UObject::MarkPendingKill()
{
	// Rooting keeps an object alive, which contradicts marking it as garbage, so callers must
	// remove it from the root first.
	checkf(!IsRooted(), TEXT("Cannot mark rooted object %s as garbage"), *GetFullName());
	SetInternalFlags(this, EInternalObjectFlags::PendingKill);
}

void UObject::ClearPendingKill()
{
	UE::CoreUObject::Private::ClearInternalFlags(this, EInternalObjectFlags::PendingKill);
}

void UObject::AddToRoot()
{
	SetInternalFlags(this, EInternalObjectFlags::RootSet);
}

void UObject::RemoveFromRoot()
{
	UE::CoreUObject::Private::ClearInternalFlags(this, EInternalObjectFlags::RootSet);
}

bool UObject::IsRooted() const
{
	return HasInternalFlags(this, EInternalObjectFlags::RootSet);
}

bool UObject::HasAnyInternalFlags(uint32 Flags) const
{
	return HasInternalFlags(this, (EInternalObjectFlags)Flags);
}

void UObject::ClearInternalFlags(EInternalObjectFlags Flags) const
{
	// The mask restricts this method to flags within Async; the root and garbage flags are changed
	// through their own methods.
	UE::CoreUObject::Private::ClearInternalFlags(this, Flags & EInternalObjectFlags::Async);
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	// Set before the virtual call, so a nested call from within BeginDestroy returns false instead
	// of starting again.
	SetFlags(RF_BeginDestroyed);
	BeginDestroy();
	return true;
}

bool UObject::ConditionalFinishDestroy()
{
	// Finishing runs once, and only after destruction has begun.
	if (HasAnyFlags(RF_FinishDestroyed) || !HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	SetFlags(RF_FinishDestroyed);
	FinishDestroy();
	return true;
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	FObjectInitializer* Initializer = FObjectInitializer::GetCurrent();
	// Subobjects can be created only while this object's own constructor runs, when the current
	// initializer refers to it.
	checkf(Initializer && Initializer->GetObj() == this, TEXT("CreateDefaultSubobject(%s) can only be called from the constructor of %s"), *SubobjectName.ToString(), *GetName());
	return Initializer->CreateDefaultSubobject(this, SubobjectName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
}

UObject* UObject::GetDefaultSubobjectByName(FName ToFind) const
{
	UObject* Found = StaticFindObjectFast(nullptr, const_cast<UObject*>(this), ToFind);
	// Other objects may share this outer, so a match by name alone is not enough.
	return Found && Found->IsDefaultSubobject() ? Found : nullptr;
}

void UObject::GetDefaultSubobjects(TArray<UObject*>& OutDefaultSubobjects) const
{
	TArray<UObject*> Inner;
	GetObjectsWithOuter(this, Inner, false);
	for (UObject* Object : Inner)
	{
		if (Object->IsDefaultSubobject())
		{
			OutDefaultSubobjects.Add(Object);
		}
	}
}

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass() ? GetClass()->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Function = FindFunction(InName);
	checkf(Function, TEXT("Failed to find function %s in %s"), *InName.ToString(), *GetFullName());
	return Function;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	check(Function);
	// Network functions first ask where they should run. The answer is a bit mask, so a call can
	// be sent away, run here, or both.
	if (Function->HasAnyFunctionFlags(FUNC_Net))
	{
		const int32 Callspace = GetFunctionCallspace(Function, nullptr);
		if (Callspace & FunctionCallspace::Remote)
		{
			CallRemoteFunction(Function, Parms, nullptr, nullptr);
		}
		if (!(Callspace & FunctionCallspace::Local))
		{
			return;
		}
	}
	// An override registered under the function's name replaces the native body. It is reached
	// only after the network decision, so it runs only where the call is local.
	if (const UClass::FScriptOverride* Override = GetClass()->FindScriptOverride(Function->GetFName()))
	{
		(*Override)(this, Parms);
		return;
	}
	Function->Invoke(this, Parms);
}

int32 UObject::GetFunctionCallspace(UFunction* Function, FFrame* Stack)
{
	// By default calls stay local, so CallRemoteFunction is not reached unless a subclass
	// overrides this.
	return FunctionCallspace::Local;
}

bool UObject::CallRemoteFunction(UFunction* Function, void* Parms, FOutParmRec* OutParms, FFrame* Stack)
{
	return false;
}

void UObject::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
}

bool UObject::IsNameStableForNetworking() const
{
	// These objects get their names from loading, class construction or native code rather than
	// from being spawned at run time.
	return HasAnyFlags(RF_WasLoaded | RF_DefaultSubObject | RF_ClassDefaultObject) || HasInternalFlags(this, EInternalObjectFlags::Native);
}


FString GetNameSafe(const UObject* Object)
{
	return Object ? Object->GetName() : FString(TEXT("None"));
}

FString GetPathNameSafe(const UObject* Object)
{
	return Object ? Object->GetPathName() : FString(TEXT("None"));
}

FString GetFullNameSafe(const UObject* Object)
{
	return Object ? Object->GetFullName() : FString(TEXT("None"));
}

namespace
{
	// One argument of a command line: a quoted string, a parenthesised group or a bare word.
	const TCHAR* ReadCommandToken(const TCHAR* Str, FString& Out)
	{
		Out.Empty();
		if (*Str == TEXT('"'))
		{
			const TCHAR* End = Str + 1;
			while (*End && *End != TEXT('"'))
			{
				// A backslash skips the character after it, so an escaped quote does not end the
				// string. The End[1] test keeps the step from jumping past the terminator.
				End += (*End == TEXT('\\') && End[1]) ? 2 : 1;
			}
			if (*End != TEXT('"'))
			{
				return nullptr;
			}
			// Both quotes stay in the token for ImportText to interpret: for "ab" End is 3
			// characters in, and 3 + 1 takes all four.
			Out = FString(Str).Left((int32)(End - Str) + 1);
			return End + 1;
		}
		int32 Depth = 0;
		const TCHAR* End = Str;
		// Spaces end a token only outside parentheses, so (X=1, Y=2) stays one argument.
		while (*End && (Depth > 0 || (*End != TEXT(' ') && *End != TEXT('\t'))))
		{
			Depth += *End == TEXT('(') ? 1 : (*End == TEXT(')') ? -1 : 0);
			++End;
		}
		// Catches a missing closing parenthesis as well as a surplus one, which makes the depth
		// negative.
		if (Depth != 0)
		{
			return nullptr;
		}
		Out = FString(Str).Left((int32)(End - Str));
		return End;
	}

	const TCHAR* SkipSpaces(const TCHAR* Str)
	{
		while (*Str == TEXT(' ') || *Str == TEXT('\t'))
		{
			++Str;
		}
		return Str;
	}
}

// Runs a function from a line of text holding its name and arguments. False means that no callable
// function was named, so the caller may try another target; true means the command was recognised,
// even if its arguments were bad and only an error was logged.
bool UObject::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	const TCHAR* Str = SkipSpaces(Cmd);
	FString FunctionName;
	while (*Str && *Str != TEXT(' ') && *Str != TEXT('\t'))
	{
		FunctionName += *Str++;
	}
	if (FunctionName.IsEmpty())
	{
		return false;
	}
	UFunction* Function = FindFunction(FName(*FunctionName));
	if (!Function || (!Function->HasAnyFunctionFlags(FUNC_Exec) && !bForceCallWithNonExec))
	{
		return false;
	}

	TArray<uint8> Storage;
	Storage.AddZeroed(Function->ParmsSize + 16);
	// Moves the parameter block up to a 16-byte boundary: an address with remainder 8 moves by 8,
	// and an aligned one by (16 - 0) % 16 = 0. The 16 extra bytes above make room for the shift.
	uint8* Parms = Storage.GetData() + (16 - (int32)((UPTRINT)Storage.GetData() % 16)) % 16;
	// Parameters must be constructed before ImportText writes to them, and DestroyParms below is
	// the counterpart.
	Function->InitializeParms(Parms);
	bool bFailed = false;
	for (FProperty* Param : Function->GetOwnProperties())
	{
		// The return value is filled by the call, not by the command line.
		if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			continue;
		}
		Str = SkipSpaces(Str);
		FString Token;
		if (*Str)
		{
			Str = ReadCommandToken(Str, Token);
			if (!Str)
			{
				Ar.Logf(TEXT("Unterminated argument for '%s' of %s"), *Param->GetName(), *FunctionName);
				bFailed = true;
				break;
			}
		}
		else
		{
			// When the text runs out, the default recorded in the function's metadata is used, and
			// it goes through the same import as typed text.
			const FString* Default = Function->FindMetaData(FName(*(FString(TEXT("CPP_Default_")) + Param->GetName())));
			if (!Default)
			{
				Ar.Logf(TEXT("Missing argument '%s' of %s"), *Param->GetName(), *FunctionName);
				bFailed = true;
				break;
			}
			Token = *Default;
		}
		// The whole token must be the value: "12abc" is not an int.
		const TCHAR* End = Param->ImportText(*Token, Param->ContainerPtrToValuePtr<void>(Parms), PPF_Delimited, this, &Ar);
		// Trailing spaces are allowed, but other leftover text makes the argument invalid.
		if (!End || *SkipSpaces(End) != TEXT('\0'))
		{
			Ar.Logf(TEXT("Bad value '%s' for argument '%s' of %s"), *Token, *Param->GetName(), *FunctionName);
			bFailed = true;
			break;
		}
	}
	if (!bFailed && *SkipSpaces(Str) != TEXT('\0'))
	{
		Ar.Logf(TEXT("Too many arguments for %s"), *FunctionName);
		bFailed = true;
	}
	if (!bFailed)
	{
		ProcessEvent(Function, Parms);
	}
	// Argument errors break out of the loop rather than return, so the constructed parameters are
	// destroyed on failure too, before Storage releases their memory.
	Function->DestroyParms(Parms);
	return true;
}
