/*
 * Makes, replaces and removes modifier components on the owning actor, and screens the requests
 * that reach it from a remote peer. A spawn by name passes the client checks, the combo switch and
 * the OnCanSpawnModifier question; then the component is created, filled from its definition and
 * from saved bytes if there are some, and registered last. The connection component on the same
 * actor supplies the connected modifiers that decide a switch on spawn and whether a temporary
 * buff is refreshed instead of added. Changes are announced through delegates, and the Client_
 * calls repeat them on a peer without authority.
 */
#include "Game/Components/MetaModifierOwnerComponent.h"

#include "CorvainHelperLibrary.h"
#include "Engine/NetDriver.h"
#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/ObjectProperty.h"
#include "UObject/StructProperty.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierOwner, Log, All);

namespace
{
	// Enough of a refused name to recognise it; a peer's name can be of any length.
	constexpr int32 MaxLoggedCodeNameLength = 128;

	// Object and pointer properties (class references excepted) are never set from content.
	bool HoldsObjectPointer(const FProperty* Property, int32 Depth = 0)
	{
		// A missing property or nesting deeper than 8 counts as holding a pointer, so what cannot
		// be judged is refused; the limit also ends the recursion.
		if (Property == nullptr || Depth > 8)
		{
			return true;
		}
		// This test has to come before the next one: class and soft object properties derive from
		// FObjectPropertyBase too and would be refused there. Soft references pass along with
		// class references.
		if (Property->IsA<FClassProperty>() || Property->IsA<FSoftObjectProperty>())
		{
			return false;
		}
		if (Property->IsA<FObjectPropertyBase>() || Property->IsA<FInterfaceProperty>() || Property->IsA<FMulticastDelegateProperty>() ||
			Property->IsA<FDelegateProperty>())
		{
			return true;
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			return HoldsObjectPointer(Array->Inner, Depth + 1);
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			return HoldsObjectPointer(Set->ElementProp, Depth + 1);
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			// One pointer member is enough to refuse the whole struct, since an argument may fill
			// the struct as a unit.
			for (TFieldIterator<FProperty> It(Struct->Struct); It; ++It)
			{
				if (HoldsObjectPointer(*It, Depth + 1))
				{
					return true;
				}
			}
		}
		return false;
	}

	bool IsFiniteArg(const FSpawnArg& Arg, int32 Depth = 0)
	{
		// Depth is 0 for the argument itself, so children down to MaxNetDepth levels below it
		// pass, and one level more fails the whole argument.
		if (!FMath::IsFinite(Arg.Value) || !FMath::IsFinite(Arg.MaxValue) || Depth > FSpawnArg::MaxNetDepth)
		{
			return false;
		}
		for (const FSpawnArg& Child : Arg.Children)
		{
			if (!IsFiniteArg(Child, Depth + 1))
			{
				return false;
			}
		}
		return true;
	}

	// HoldsObjectPointer of a property of a native class, which lives as long as the process:
	// walked once per property and thread rather than for every argument of every spawn.
	bool HoldsObjectPointerCached(const FProperty* Property)
	{
		const UClass* Owner = Property != nullptr ? Property->GetOwnerClass() : nullptr;
		// A class that is not native can be unloaded and its property's address used again, so a
		// verdict stored under that address could belong to something else. Those are walked
		// afresh.
		if (Owner == nullptr || !Owner->IsNative())
		{
			return HoldsObjectPointer(Property);
		}
		// One map per thread needs no lock, at the price of each thread walking a property once
		// for itself.
		thread_local TMap<const FProperty*, bool> Verdicts;
		if (const bool* Known = Verdicts.Find(Property))
		{
			return *Known;
		}
		return Verdicts.Add(Property, HoldsObjectPointer(Property));
	}

	bool IsSafeArg(const FSpawnArg& Arg, const UClass& Class)
	{
		FName BareName = Arg.Name;
		ParseSpawnArgIndex(BareName);
		const FProperty* Property = Class.FindPropertyByName(BareName);
		// The identity fields are the host's; a missing property is the applier's to skip.
		static const FName RepDataName(TEXT("RepData"));
		static const FName SpawnParamsName(TEXT("SpawnParams"));
		static const FName CodeNameName(TEXT("CodeName"));
		const bool bIdentity = BareName == RepDataName || BareName == SpawnParamsName || BareName == CodeNameName;
		return IsFiniteArg(Arg) && !bIdentity && (Property == nullptr || !HoldsObjectPointerCached(Property));
	}

	bool IsFiniteParams(const FMetaModifierSpawnParams& Params)
	{
		return Params.SpawnActorTransform.IsValid();
	}
}

UMetaModifierOwnerComponent::UMetaModifierOwnerComponent()
{
	// The Server_ and Client_ calls of a component are routed over the network only if the
	// component itself replicates.
	SetIsReplicatedByDefault(true);
}

void UMetaModifierOwnerComponent::GetMetaModifiersInternal(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	if (const AActor* Owner = GetOwner())
	{
		// Straight into the caller's list: the conditions and queries of every hit ask for it.
		for (UActorComponent* Component : Owner->GetComponents())
		{
			// A component joins the actor's set when it is created with the actor as outer, so a
			// modifier can be listed here before it is registered.
			if (UMetaModifierBaseComponent* Modifier = Cast<UMetaModifierBaseComponent>(Component))
			{
				OutMetaModifiers.Add(Modifier);
			}
		}
	}
}

// ---- Spawn roads

void UMetaModifierOwnerComponent::SpawnMetaModifier(FName CodeName)
{
	Server_SpawnMetaModifier(CodeName, TArray<uint8>(), FMetaModifierSpawnParams());
}

void UMetaModifierOwnerComponent::SpawnMetaModifier(FName CodeName, const FMetaModifierSpawnParams& Params, const TArray<uint8>& Data)
{
	Server_SpawnMetaModifier(CodeName, Data, Params);
}

void UMetaModifierOwnerComponent::SpawnMetaModifierOfClass(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass)
{
	Server_SpawnMetaModifierOfClass(MetaModifierClass);
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::GetOrSpawnMetaModifier(FName CodeName)
{
	if (UMetaModifierBaseComponent* Existing = GetMetaModifier(CodeName))
	{
		return Existing;
	}
	SpawnMetaModifier(CodeName);
	// With authority the spawn has run by now and the look-up can find its result. On a client the
	// request has only been sent, so this returns null. It is also null when the spawn was turned
	// down, or when a combo switch made a modifier of another name.
	return GetMetaModifier(CodeName);
}

void UMetaModifierOwnerComponent::Server_SpawnMetaModifier_Implementation(FName CodeName, const TArray<uint8>& Data, const FMetaModifierSpawnParams& Params)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || !AcceptsClientSpawn(CodeName, Data, Params))
	{
		return;
	}
	// The switch comes before the question, so listeners judge the name that will really be made
	// and not the one asked for.
	const FName Name = ApplyComboSwitch(CodeName);
	// Cleared before the broadcast so an earlier refusal does not carry over. A listener refuses
	// by calling RejectSpawnModifier while bAskingCanSpawn is set.
	bSpawnRejected = false;
	bAskingCanSpawn = true;
	OnCanSpawnModifier.Broadcast(this, Name);
	bAskingCanSpawn = false;
	// The owner is checked again because a listener may have destroyed it during the broadcast.
	if (bSpawnRejected || !IsValid(Owner))
	{
		return;
	}
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(Name);
	// A temporary buff that is already connected is refreshed in place, and the spawn ends here
	// without a second component.
	if (Definition == nullptr || RefreshTemporaryBuff(*Definition))
	{
		return;
	}
	UMetaModifierBaseComponent* Modifier = CreateMetaModifierComponent(UMetaModifierComponent::StaticClass());
	// The class is fixed and concrete and the owner was checked above, so a null here means a
	// mistake in the code, not bad input.
	if (!ensureMsgf(Modifier != nullptr, TEXT("The owner component %s could not make a modifier of a class it makes itself"), *GetName()))
	{
		return;
	}
	// The low 32 bits of the cycle counter serve as one seed for both InitializeData and the spawn
	// arguments, so both draw on the same number.
	const uint32 Seed = static_cast<uint32>(FPlatformTime::Cycles64());
	Modifier->InitializeData(Name, static_cast<int32>(Seed), Params);
	ApplySpawnArgs(*Modifier, *Definition, Seed);
	if (Definition->Type == EMetaModifierType::Parasite)
	{
		// Before the saved bytes: a restored parasite keeps the place it had.
		PlaceParasite(*CastChecked<UMetaModifierComponent>(Modifier), *Definition);
	}
	// Saved bytes are read after the spawn arguments, so restored values replace the freshly made
	// ones. Reading them earlier would let the definition overwrite the saved state.
	if (Data.Num() > 0 && !RestoreState(*Modifier, Data))
	{
		// An older resume point's object that does not read back leaves no half-filled modifier:
		// it never registered, so it goes without the removal road.
		Modifier->UActorComponent::DestroyComponent(false);
		return;
	}
	// Registered last: on an actor that has begun play this can run the modifier's begin play at
	// once, which must find the name, arguments and restored state in place.
	Modifier->RegisterComponent();
}

void UMetaModifierOwnerComponent::Server_SpawnMetaModifierOfClass_Implementation(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass)
{
	UClass* Class = MetaModifierClass.Get();
	// The class check holds for local callers as well. No definition is looked up on this road, so
	// the combo switch, the OnCanSpawnModifier question and the spawn arguments play no part.
	if (!AcceptsClientClassSpawn(Class))
	{
		return;
	}
	if (UMetaModifierBaseComponent* Modifier = CreateMetaModifierComponent(Class))
	{
		RegisterByPathName(*Modifier);
	}
}

void UMetaModifierOwnerComponent::RegisterByPathName(UMetaModifierBaseComponent& Modifier)
{
	// RepData carries the path too, or the modifier would never attach: begin play takes the
	// code name from RepData, and a client finds the template object by it.
	const FString FullName = Modifier.GetFullName();
	// A full name is the class name, a blank, then the path. For "Mod /Game/Map.Map:Pawn.Mod_0"
	// the blank is at 3 and Mid(4) yields the path from "/Game" on.
	int32 Blank = INDEX_NONE;
	const FString PathName = FullName.FindChar(TEXT(' '), Blank) ? FullName.Mid(Blank + 1) : FullName;
	Modifier.CodeName = FName(*PathName);
	Modifier.RepData.CodeName = Modifier.CodeName;
	Modifier.RegisterComponent();
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::CreateMetaModifierComponent(UClass* Class)
{
	AActor* Owner = GetOwner();
	// NewObject must not be given an abstract class, so that is turned away here together with a
	// missing owner and unrelated classes.
	if (Owner == nullptr || Class == nullptr || !Class->IsChildOf(UMetaModifierBaseComponent::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	// The actor as outer makes the modifier one of its components, and NAME_None picks a unique
	// name so several of one class can stand side by side. It comes back unregistered: the caller
	// fills it, then registers it or destroys it.
	return NewObject<UMetaModifierBaseComponent>(Owner, Class, NAME_None, RF_Transient);
}

void UMetaModifierOwnerComponent::CopyMetaModifierSubclassProperties(const UMetaModifierBaseComponent* Template)
{
	if (Template == nullptr || !IsValid(Template))
	{
		return;
	}
	// A pickup's modifier joins once, known by its own code name and with all its values (its
	// type and texts too): a copy known only by its object path would be a stranger to every
	// look-up by name, and a second pickup of it would stack.
	if (!Template->CodeName.IsNone() && GetMetaModifier(Template->CodeName) != nullptr)
	{
		return;
	}
	UMetaModifierBaseComponent* Modifier = CreateMetaModifierComponent(Template->GetClass());
	if (Modifier == nullptr || !IsValid(Modifier))
	{
		return;
	}
	CopyPropertiesBeyond(*Template, *Modifier, UZRNActorComponent::StaticClass());
	// A template without a code name skipped the duplicate test above and is known by the path of
	// the new copy, so copying it twice gives two modifiers.
	if (Template->CodeName.IsNone())
	{
		RegisterByPathName(*Modifier);
		return;
	}
	// CopyPropertiesBeyond leaves the code name out, so it is set here, in RepData as well, before
	// registration.
	Modifier->CodeName = Template->CodeName;
	Modifier->RepData.CodeName = Template->CodeName;
	Modifier->RegisterComponent();
}

void UMetaModifierOwnerComponent::CopyPropertiesBeyond(const UObject& Template, UObject& Target, const UClass* StopClass)
{
	for (TFieldIterator<FProperty> It(Target.GetClass()); It; ++It)
	{
		const FProperty* Property = *It;
		const UClass* Declaring = Property->GetOwnerClass();
		// Copies what is declared below StopClass and exists in both objects. With
		// UZRNActorComponent as the stop, its own fields and those of UActorComponent stay as
		// made. The last test matters when Target's class is the more derived one: the template
		// has no memory for such a field, and copying would read past it.
		if (Declaring == nullptr || Declaring == StopClass || !Declaring->IsChildOf(StopClass) || !Template.GetClass()->IsChildOf(Declaring))
		{
			continue;
		}
		// The template's run-time state (its owner, bindings, delegates) is its own.
		if (Property->GetFName() == FName(TEXT("CodeName")) || Property->HasAnyPropertyFlags(CPF_Transient))
		{
			continue;
		}
		Property->CopyCompleteValue_InContainer(&Target, &Template);
	}
}

void UMetaModifierOwnerComponent::ApplySpawnArgs(UObject& Target, const FMetaModifierDefinition& Definition, uint32 Seed)
{
	const UClass& Class = *Target.GetClass();
	for (const FSpawnArg& Arg : Definition.SpawnArgs)
	{
		// A refused argument is left out by itself; the rest of the definition still applies.
		if (IsSafeArg(Arg, Class))
		{
			Arg.ApplyToObjectWithSeed(&Target, Seed);
		}
	}
}

// Tells the two saved forms apart by the first byte. A small count such as 3 starts with 0 when
// written big-endian, while version 1 starts with 1 when written little-endian. Empty data counts
// as neither and gives false.
bool UMetaModifierOwnerComponent::IsTaggedObjectForm(TArrayView<const uint8> Data)
{
	// That form opens with its object count, big-endian: a state record opens with version 1,
	// little-endian.
	return Data.Num() > 0 && Data[0] == 0;
}

bool UMetaModifierOwnerComponent::RestoreState(UMetaModifierBaseComponent& Modifier, const TArray<uint8>& Data)
{
	if (!IsTaggedObjectForm(Data))
	{
		// A record that does not read leaves the made values (SerializeState logs it).
		FMemoryReader Reader(Data, false);
		Modifier.SerializeState(Reader);
		// This road reports success even if the record did not read, so the caller keeps and
		// registers the modifier with the values it was made with.
		return true;
	}
	// An older resume point holds the whole object; its identity stays the one just made.
	const FName Name = Modifier.CodeName;
	const FMetaModifierRepData Identity = Modifier.RepData;
	const EMetaModifierType Type = Modifier.Type;
	// The read may write into the modifier before it fails, so the identity saved above is put
	// back whatever the result.
	const bool bRead = UCorvainHelperLibrary::DeserializeObject(&Modifier, Data);
	if (!bRead)
	{
		UE_LOG(LogMetaModifierOwner, Warning, TEXT("%s: an older saved record does not read back; not loaded"), *Name.ToString().Left(MaxLoggedCodeNameLength));
	}
	Modifier.CodeName = Name;
	Modifier.RepData = Identity;
	Modifier.Type = Type;
	// Cleared so that no cached owner from the record is taken for the actor that holds the
	// modifier now.
	Modifier.CachedOwnerCharacter = nullptr;
	return bRead;
}

// ---- The combo switch and temporary buffs

void UMetaModifierOwnerComponent::ComboModSwitch(EMetaModifierType Type, FName SrcType1, FName SrcType2, FName DstType1, FName DstType2)
{
	// The host alone replaces modifiers: each peer switching would replace them twice.
	const AActor* Owner = GetOwner();
	if ((Type != EMetaModifierType::Curse && Type != EMetaModifierType::Parasite) || Owner == nullptr || !Owner->HasAuthority())
	{
		return;
	}
	TArray<UMetaModifierBaseComponent*> OfType;
	GetMetaModifiersOfType(Type, OfType);
	// Choosing and replacing are two passes, since replacing changes the actor's components. The
	// weak pointers let the second pass skip a modifier that went away when an earlier one was
	// replaced.
	TArray<TPair<FName, TWeakObjectPtr<UMetaModifierBaseComponent>>> Switches;
	for (UMetaModifierBaseComponent* Modifier : OfType)
	{
		const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(Modifier->CodeName);
		// None as a source type matches whatever the definition has; a named one must be equal.
		if (Definition == nullptr || !(SrcType1.IsNone() || SrcType1 == Definition->PartType1) || !(SrcType2.IsNone() || SrcType2 == Definition->PartType2))
		{
			continue;
		}
		// None as a destination keeps the present part type. With source (A, None) and destination
		// (B, None), a modifier of types (A, X) becomes (B, X), and one of (C, X) was skipped
		// above.
		const FName Dst1 = DstType1.IsNone() ? Definition->PartType1 : DstType1;
		const FName Dst2 = DstType2.IsNone() ? Definition->PartType2 : DstType2;
		// If no definition exists for the new combination, the modifier stays as it is.
		if (const FMetaModifierDefinitionPtr Switched = FindMetaModifierDefinitionByKeys(Type, Definition->Part1, Definition->Part2, Dst1, Dst2))
		{
			Switches.Emplace(Switched->CodeName, Modifier);
		}
	}
	for (const TPair<FName, TWeakObjectPtr<UMetaModifierBaseComponent>>& Switch : Switches)
	{
		UMetaModifierBaseComponent* Modifier = Switch.Value.Get();
		if (!IsValid(Modifier))
		{
			continue;
		}
		// The replacement starts with the old one's state: counters, chosen victim, lifetime.
		TArray<uint8> State;
		FMemoryWriter Writer(State, false);
		// State and params must be taken before DestroyComponent, while the old modifier is still
		// whole.
		Modifier->SerializeState(Writer);
		const FMetaModifierSpawnParams Params = Modifier->SpawnParams;
		Modifier->DestroyComponent(false);
		// The replacement takes the normal spawn road, so connected switchers and
		// OnCanSpawnModifier listeners have their say on it too.
		Server_SpawnMetaModifier(Switch.Key, State, Params);
	}
}

FName UMetaModifierOwnerComponent::ApplyComboSwitch(FName Requested) const
{
	const AActor* Owner = GetOwner();
	const UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	// Without a connection component there are no connected modifiers to switch by, so the
	// definition is not looked up and the requested name goes back unchanged.
	const FMetaModifierDefinition* Definition = Connection != nullptr ? FindMetaModifierDefinition(Requested) : nullptr;
	if (Definition == nullptr)
	{
		return Requested;
	}
	for (const UMetaModifierBaseComponent* Base : Connection->ConnectedMetaModifiers)
	{
		const UMetaModifierComponent* Switcher = Cast<UMetaModifierComponent>(Base);
		// The cast gives null for an empty entry or another modifier class, so this test must come
		// first in the chain. None as a source type matches whatever the definition has.
		if (Switcher == nullptr || !Switcher->bComboModSwitchOnSpawn || Switcher->ComboModSwitchType != Definition->Type ||
			!(Switcher->ComboModSwitchSrcType1.IsNone() || Switcher->ComboModSwitchSrcType1 == Definition->PartType1) ||
			!(Switcher->ComboModSwitchSrcType2.IsNone() || Switcher->ComboModSwitchSrcType2 == Definition->PartType2))
		{
			continue;
		}
		const FName Dst1 = Switcher->ComboModSwitchDstType1.IsNone() ? Definition->PartType1 : Switcher->ComboModSwitchDstType1;
		const FName Dst2 = Switcher->ComboModSwitchDstType2.IsNone() ? Definition->PartType2 : Switcher->ComboModSwitchDstType2;
		// The first switcher that leads to an existing definition wins, and its result is not
		// switched again. One whose combination is undefined is passed over for the next.
		if (const FMetaModifierDefinitionPtr Switched = FindMetaModifierDefinitionByKeys(Definition->Type, Definition->Part1, Definition->Part2, Dst1, Dst2))
		{
			return Switched->CodeName;
		}
	}
	return Requested;
}

bool UMetaModifierOwnerComponent::RefreshTemporaryBuff(const FMetaModifierDefinition& Definition)
{
	const bool bBuff = Definition.Type == EMetaModifierType::TemporaryBuff || Definition.Type == EMetaModifierType::TemporaryBuffNode;
	// A buff marked stackable gets a new component for each spawn, so it is never refreshed here.
	if (!bBuff || Definition.GetSpawnArgBool(FName(TEXT("bStackableTemporaryBuff")), false))
	{
		return false;
	}
	const AActor* Owner = GetOwner();
	UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	UMetaModifierComponent* Held = Connection != nullptr ? Cast<UMetaModifierComponent>(Connection->GetMetaModifier(Definition.CodeName)) : nullptr;
	if (Held == nullptr)
	{
		return false;
	}
	// The held value is the fallback: a definition without the argument leaves the lifetime alone,
	// while one with 15 turns a held 10 into 15. A non-finite value is ignored below.
	const float Lifetime = Definition.GetSpawnArgFloat(TEXT("ModifierLifeTime"), Held->ModifierLifetime);
	if (FMath::IsFinite(Lifetime) && Lifetime != Held->ModifierLifetime)
	{
		Held->ModifierLifetime = Lifetime;
	}
	// Sent even when the lifetime stayed the same, so listeners hear of a repeated pickup. The
	// client call carries the resulting lifetime.
	Connection->OnModifierChanged.Broadcast(Connection, Held);
	Client_MetaModifierChanged(Definition.CodeName, Held->ModifierLifetime);
	return true;
}

// ---- What a client may ask for

void UMetaModifierOwnerComponent::LogRefusal(const TCHAR* Call, const FString& Why)
{
	const AActor* Owner = GetOwner();
	UE_LOG_RATE_LIMITED(RefusedCallWarning, UGameplayStatics::GetRealTimeSeconds(this), LogMetaModifierOwner, TEXT("%s dropped on %s: %s"), Call,
		Owner != nullptr ? *Owner->GetName() : TEXT("None"), *Why);
}

bool UMetaModifierOwnerComponent::AcceptsClientSpawn(FName CodeName, const TArray<uint8>& Data, const FMetaModifierSpawnParams& Params)
{
	// With no remote sender the call is the host's own, and the limits below do not apply to it.
	if (UNetDriver::FindRemoteCallSender(this, TEXT("Server_SpawnMetaModifier")) == nullptr)
	{
		return true;
	}
	// A refusal is not a reason to drop the player's connection: the call is taken and ignored.
	const FString Shown = CodeName.ToString().Left(MaxLoggedCodeNameLength);
	if (FindMetaModifierDefinition(CodeName) == nullptr)
	{
		LogRefusal(TEXT("Server_SpawnMetaModifier"), FString::Printf(TEXT("no meta-modifier is defined as %s"), *Shown));
		return false;
	}
	// State bytes are for the host's own calls, such as ComboModSwitch handing over a modifier's
	// state; a client could otherwise choose that state itself.
	if (Data.Num() > 0 || !IsFiniteParams(Params))
	{
		LogRefusal(TEXT("Server_SpawnMetaModifier"), FString::Printf(TEXT("%s came with state bytes or non-finite params"), *Shown));
		return false;
	}
	const double Now = UGameplayStatics::GetRealTimeSeconds(this);
	// A negative start means no window is open yet. A clock that runs behind the start opens a new
	// one as well, or the old count would hold until the clock caught up.
	if (ClientSpawnWindowStart < 0.0 || Now - ClientSpawnWindowStart >= 1.0 || Now < ClientSpawnWindowStart)
	{
		ClientSpawnWindowStart = Now;
		ClientSpawnsInWindow = 0;
	}
	// Counted before comparing: with a limit of 5, calls 1 to 5 pass and the 6th is refused until
	// a new window opens. Requests refused by the earlier checks do not use up the allowance.
	if (++ClientSpawnsInWindow > MaxClientSpawnsPerSecond)
	{
		LogRefusal(TEXT("Server_SpawnMetaModifier"), FString::Printf(TEXT("more than %d spawns a second"), MaxClientSpawnsPerSecond));
		return false;
	}
	return true;
}

bool UMetaModifierOwnerComponent::AcceptsClientClassSpawn(const UClass* Class)
{
	if (Class == nullptr || !Class->IsChildOf(UMetaModifierBaseComponent::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		// The refusal applies to local callers too, but it is logged only when a remote peer sent
		// the call.
		if (UNetDriver::FindRemoteCallSender(this, TEXT("Server_SpawnMetaModifierOfClass")) != nullptr)
		{
			LogRefusal(TEXT("Server_SpawnMetaModifierOfClass"), FString::Printf(TEXT("%s is no concrete meta-modifier class"), Class != nullptr ? *Class->GetName() : TEXT("None")));
		}
		return false;
	}
	return true;
}

bool UMetaModifierOwnerComponent::AcceptsRemoteDestroy(const UMetaModifierBaseComponent& Modifier)
{
	// The sender is looked up on the modifier, not on this component, because
	// Server_DestroyComponent is called on the modifier itself.
	if (UNetDriver::FindRemoteCallSender(&Modifier, TEXT("Server_DestroyComponent")) == nullptr)
	{
		return true;
	}
	// The engine delivers a client's call only for its own character's components.
	if (Modifier.Type == EMetaModifierType::Curse || Modifier.Type == EMetaModifierType::Parasite || Modifier.GetOwner() != GetOwner())
	{
		LogRefusal(TEXT("Server_DestroyComponent"), FString::Printf(TEXT("%s may not be removed by its client"), *Modifier.CodeName.ToString().Left(MaxLoggedCodeNameLength)));
		return false;
	}
	return true;
}

// ---- Announcements

void UMetaModifierOwnerComponent::NotifyModifierAdded(FName MetaModifierName)
{
	// The flag silences additions only; NotifyModifierRemoved broadcasts regardless.
	if (bNotifyModifierSpawns)
	{
		OnModifierAdded.Broadcast(this, MetaModifierName);
	}
}

void UMetaModifierOwnerComponent::NotifyModifierRemoved(FName MetaModifierName)
{
	OnModifierRemoved.Broadcast(this, MetaModifierName);
}

void UMetaModifierOwnerComponent::Client_MetaModifierAdded_Implementation(FName MetaModifierName)
{
	const AActor* Owner = GetOwner();
	// A client call runs locally when the host owns the character. The authority test keeps it
	// from broadcasting there in addition to NotifyModifierAdded; the removal below does the same.
	if (Owner != nullptr && !Owner->HasAuthority())
	{
		OnModifierAdded.Broadcast(this, MetaModifierName);
	}
}

void UMetaModifierOwnerComponent::Client_MetaModifierRemoved_Implementation(FName MetaModifierName)
{
	const AActor* Owner = GetOwner();
	if (Owner != nullptr && !Owner->HasAuthority())
	{
		OnModifierRemoved.Broadcast(this, MetaModifierName);
	}
}

void UMetaModifierOwnerComponent::Client_MetaModifierChanged_Implementation(FName MetaModifierName, float ModifierLifetime)
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr || Owner->HasAuthority() || !FMath::IsFinite(ModifierLifetime))
	{
		return;
	}
	UMetaModifierConnectionComponent* Connection = Owner->FindComponentByClass<UMetaModifierConnectionComponent>();
	UMetaModifierComponent* Modifier = Connection != nullptr ? Cast<UMetaModifierComponent>(Connection->GetMetaModifier(MetaModifierName)) : nullptr;
	if (Modifier != nullptr)
	{
		// Written before the broadcast, so listeners that read the modifier see the new lifetime.
		// A modifier not yet connected on this client is passed over without an announcement.
		Modifier->ModifierLifetime = ModifierLifetime;
		Connection->OnModifierChanged.Broadcast(Connection, Modifier);
	}
}

// ---- Removal

void UMetaModifierOwnerComponent::DestroyAllMetaModifiers()
{
	TArray<UMetaModifierBaseComponent*> Held;
	// The list is copied first because destroying a component takes it out of the actor's set,
	// which must not change while it is being walked.
	GetMetaModifiersInternal(Held);
	for (UMetaModifierBaseComponent* Modifier : Held)
	{
		Modifier->DestroyComponent(false);
	}
}

void UMetaModifierOwnerComponent::DestroyMetaModifier(FName CodeName)
{
	// Takes the first modifier of that name; another with the same name needs another call, and an
	// unknown name does nothing.
	if (UMetaModifierBaseComponent* Modifier = GetMetaModifier(CodeName))
	{
		Modifier->DestroyComponent(false);
	}
}

void UMetaModifierOwnerComponent::RejectSpawnModifier()
{
	// Counts only during the OnCanSpawnModifier broadcast. Called at another time it stores false,
	// so a stray refusal cannot block a later spawn.
	bSpawnRejected = bAskingCanSpawn;
}
