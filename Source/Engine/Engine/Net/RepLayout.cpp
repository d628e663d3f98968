#include "Net/RepLayout.h"

#include "GameFramework/Actor.h"
#include "Net/NetLog.h"
#include "Net/UnrealNetwork.h"
#include "Private/Net/NetPropertySerializer.h"
#include "Private/Net/NetValueKey.h"
#include "UObject/Class.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>

namespace
{
	// A command's bit in a check's mask (FRepCheck::CmdMask): none past the mask's bits.
	uint64 CmdBit(int32 Index)
	{
		return Index < 64 ? uint64(1) << Index : 0;
	}

	// A run's mask with one more command: none once one of them has no bit.
	uint64 JoinBit(uint64 Mask, int32 Index)
	{
		return Mask != 0 && Index < 64 ? Mask | CmdBit(Index) : 0;
	}

	// The roles travel in the channel header, swapped for the receiving side.
	bool IsRoleProperty(const FProperty* Property)
	{
		static const FName RoleName(TEXT("Role"));
		static const FName RemoteRoleName(TEXT("RemoteRole"));
		return Property->GetOwnerClass() == AActor::StaticClass() && (Property->GetFName() == RoleName || Property->GetFName() == RemoteRoleName);
	}
}

FRepLayout::FRepLayout() = default;
FRepLayout::~FRepLayout() = default;

const FRepLayout& FRepLayout::Get(const UClass* Class)
{
	static TMap<const UClass*, std::unique_ptr<FRepLayout>> Layouts;
	if (std::unique_ptr<FRepLayout>* Found = Layouts.Find(Class))
	{
		return **Found;
	}
	std::unique_ptr<FRepLayout> Layout = std::make_unique<FRepLayout>();
	Layout->Build(Class);
	const FRepLayout& Result = *Layout;
	Layouts.Add(Class, MoveTemp(Layout));
	return Result;
}

int32 FRepLayout::GetRemoteFunctionIndex(const UFunction* Function) const
{
	const int32* Found = Function ? RemoteFunctionIndices.Find(Function->GetFName()) : nullptr;
	return Found ? *Found : INDEX_NONE;
}

UFunction* FRepLayout::FindRemoteFunction(int32 Index) const
{
	return RemoteFunctions.IsValidIndex(Index) ? RemoteFunctions[Index] : nullptr;
}

void FRepLayout::BuildRemoteFunctions(const UClass* Class)
{
	TArray<const UClass*> Chain;
	for (const UClass* Each = Class; Each != nullptr; Each = Each->GetSuperClass())
	{
		Chain.Insert(Each, 0);
	}
	for (const UClass* Each : Chain)
	{
		for (UFunction* Function : Each->GetOwnFunctions())
		{
			if (Function->HasAnyFunctionFlags(FUNC_Net) && !RemoteFunctionIndices.Contains(Function->GetFName()))
			{
				RemoteFunctionIndices.Add(Function->GetFName(), RemoteFunctions.Num());
				RemoteFunctions.Add(Function);
			}
		}
	}
	for (UFunction*& Function : RemoteFunctions)
	{
		if (UFunction* Own = Class->FindFunctionByName(Function->GetFName()))
		{
			Function = Own;
		}
	}
}

void FRepLayout::Build(const UClass* Class)
{
	ClassPath = Class->GetPathName();
	BuildRemoteFunctions(Class);
	for (const FProperty* Property : Class->GetProperties())
	{
		if (!Property->HasAnyPropertyFlags(CPF_Net))
		{
			continue;
		}
		UFunction* Notify = Property->HasAnyPropertyFlags(CPF_RepNotify) ? Class->FindFunctionByName(Property->RepNotifyFunc) : nullptr;
		if (Property->HasAnyPropertyFlags(CPF_RepNotify) && Notify == nullptr)
		{
			UE_LOG(LogNet, Warning, TEXT("%s::%s: rep-notify %s not found"), *Class->GetName(), *Property->GetName(), *Property->RepNotifyFunc.ToString());
		}
		for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
		{
			FRepLayoutCmd& Cmd = Cmds.AddDefaulted_GetRef();
			Cmd.Property = Property;
			Cmd.ArrayIndex = Element;
			Cmd.RepNotify = Notify;
			// As ContainerPtrToValuePtr places it.
			Cmd.ValueOffset = Property->GetOffset_ForInternal() + Property->GetElementSize() * Element;
			Cmd.ValueSize = Property->GetElementSize();
		}
	}

	TArray<FLifetimeProperty> Lifetime;
	if (const UObject* Default = Class->GetDefaultObject())
	{
		Default->GetLifetimeReplicatedProps(Lifetime);
	}
	for (const FLifetimeProperty& Entry : Lifetime)
	{
		if (!Cmds.IsValidIndex(Entry.RepIndex))
		{
			continue;
		}
		FRepLayoutCmd& Cmd = Cmds[Entry.RepIndex];
		Cmd.Condition = Entry.Condition;
		Cmd.NotifyCondition = Entry.RepNotifyCondition;
		Cmd.bEnabled = Entry.Condition != COND_Never && !IsRoleProperty(Cmd.Property) && UE::Net::CanNetSerialize(Cmd.Property);
	}
	for (FRepLayoutCmd& Cmd : Cmds)
	{
		if (Cmd.bEnabled && UE::Net::IsPlainNetValue(Cmd.Property))
		{
			Cmd.PlainOffset = PlainSize;
			PlainSize += Cmd.ValueSize;
		}
		else if (Cmd.bEnabled)
		{
			if (TUniquePtr<FNetValueKey> Key = FNetValueKey::Make(Cmd.Property))
			{
				Cmd.Key = Key.Get();
				Keys.Add(MoveTemp(Key));
			}
		}
	}
	// After the plain values, so their runs stay back to back.
	constexpr int32 KeyAlignment = alignof(FNetRefKey);
	PlainSize = (PlainSize + KeyAlignment - 1) / KeyAlignment * KeyAlignment;
	for (FRepLayoutCmd& Cmd : Cmds)
	{
		if (Cmd.Key != nullptr && Cmd.Key->IsSingleObject())
		{
			Cmd.RefKeyOffset = PlainSize;
			PlainSize += sizeof(FNetRefKey);
		}
	}
	for (FRepLayoutCmd& Cmd : Cmds)
	{
		if (Cmd.Key != nullptr && !Cmd.Key->IsSingleObject() && Cmd.Key->GetFixedSize() != INDEX_NONE)
		{
			Cmd.KeyOffset = PlainSize;
			PlainSize += Cmd.Key->GetFixedSize();
		}
	}
	BuildAllowedCmds();
	for (const FRepLayoutCmd& Cmd : Cmds)
	{
		if (!Cmd.bEnabled && !IsRoleProperty(Cmd.Property) && Cmd.ArrayIndex == 0 && !Lifetime.Contains(FLifetimeProperty(static_cast<int32>(&Cmd - Cmds.GetData()))))
		{
			UE_LOG(LogNet, Warning, TEXT("%s::%s is marked Replicated but not registered in GetLifetimeReplicatedProps"), *Class->GetName(), *Cmd.Property->GetName());
		}
	}
}

void FRepLayout::BuildAllowedCmds()
{
	for (int32 Flags = 0; Flags < 8; ++Flags)
	{
		TArray<uint16>& Allowed = AllowedCmds[Flags];
		for (int32 Index = 0; Index < Cmds.Num(); ++Index)
		{
			const FRepLayoutCmd& Cmd = Cmds[Index];
			if (Cmd.bEnabled && UE::Net::ConditionAllows(Cmd.Condition, (Flags & 1) != 0, (Flags & 2) != 0, (Flags & 4) != 0))
			{
				Allowed.Add(static_cast<uint16>(Index));
			}
		}
		BuildChecks(Flags);
	}
}

void FRepLayout::BuildChecks(int32 Flags)
{
	TArray<FRepCheck>& Out = Checks[Flags];
	for (const uint16 Index : AllowedCmds[Flags])
	{
		const FRepLayoutCmd& Cmd = Cmds[Index];
		if (Cmd.PlainOffset == INDEX_NONE)
		{
			if (Cmd.RefKeyOffset != INDEX_NONE)
			{
				Out.Add(FRepCheck{Index, 0, true, Cmd.ValueOffset, Cmd.RefKeyOffset, 0, CmdBit(Index)});
			}
			else if (Cmd.KeyOffset != INDEX_NONE)
			{
				Out.Add(FRepCheck{Index, 0, false, Cmd.ValueOffset, Cmd.KeyOffset, Cmd.Key->GetFixedSize(), CmdBit(Index)});
			}
			else
			{
				Out.Add(FRepCheck{Index, 0, false, 0, 0, 0, CmdBit(Index)});
			}
			continue;
		}
		// Plain offsets follow the rep index, so the next command continues a run when it is the
		// next index and lies right after the run in the object.
		FRepCheck* Run = Out.IsEmpty() ? nullptr : &Out.Last();
		const bool bNext = Run != nullptr && Run->NumPlain > 0 && Run->Index + Run->NumPlain == Index;
		if (bNext && Run->ValueOffset + Run->Size == Cmd.ValueOffset && Run->PlainOffset + Run->Size == Cmd.PlainOffset)
		{
			++Run->NumPlain;
			Run->Size += Cmd.ValueSize;
			Run->CmdMask = JoinBit(Run->CmdMask, Index);
			continue;
		}
		// Bits of one byte (a component's activation and replication flags): with the same
		// condition they are always compared together, so each one's kept byte is the byte the
		// run's last one keeps, and comparing that one answers for both.
		const FRepLayoutCmd* Last = bNext ? &Cmds[Run->Index + Run->NumPlain - 1] : nullptr;
		if (Last != nullptr && Last->ValueOffset == Cmd.ValueOffset && Last->ValueSize == Cmd.ValueSize && Last->Condition == Cmd.Condition
			&& Run->ValueOffset + Run->Size == Cmd.ValueOffset + Cmd.ValueSize)
		{
			++Run->NumPlain;
			Run->CmdMask = JoinBit(Run->CmdMask, Index);
			continue;
		}
		Out.Add(FRepCheck{Index, 1, false, Cmd.ValueOffset, Cmd.PlainOffset, Cmd.ValueSize, CmdBit(Index)});
	}
}

namespace UE::Net
{
	bool ConditionAllows(ELifetimeCondition Condition, bool bNetInitial, bool bNetOwner, bool bNetSimulated)
	{
		switch (Condition)
		{
		case COND_InitialOnly:
			return bNetInitial;
		case COND_OwnerOnly:
		case COND_ReplayOrOwner:
			return bNetOwner;
		case COND_SkipOwner:
			return !bNetOwner;
		case COND_SimulatedOnly:
		case COND_SimulatedOrPhysics:
		case COND_SimulatedOnlyNoReplay:
		case COND_SimulatedOrPhysicsNoReplay:
			return bNetSimulated;
		case COND_AutonomousOnly:
			return !bNetSimulated;
		case COND_InitialOrOwner:
			return bNetInitial || bNetOwner;
		case COND_ReplayOnly:
		case COND_Never:
			return false;
		default:
			return true;
		}
	}
}

UClass* UE::Net::FindClassByPath(const FString& ClassPath)
{
	// Classes live as long as the process, and every open names one: parsing the path and
	// searching the object hash each time was a good part of the cost of a join.
	static TMap<FString, TWeakObjectPtr<UClass>> Known;
	if (ClassPath.IsEmpty())
	{
		return nullptr;
	}
	if (const TWeakObjectPtr<UClass>* Found = Known.Find(ClassPath))
	{
		if (UClass* Class = Found->Get())
		{
			return Class;
		}
	}
	// Paths compare without case, as object names do: one entry per class at most.
	UClass* Class = Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, *ClassPath));
	// A class of our content the server already uses may not be loaded here yet (a client late
	// to stream in the rooms that name it): an open dropped for it would never come again. The
	// loader maps only "/Game/" paths inside the content directory to files.
	if (Class == nullptr && ClassPath.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive))
	{
		Class = StaticLoadClass(UObject::StaticClass(), nullptr, *ClassPath);
	}
	if (Class != nullptr)
	{
		Known.Add(ClassPath, Class);
	}
	return Class;
}
