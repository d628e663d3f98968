// The player weapon's upgrades, timed and slot upgrades.
#include "Game/Weapons/PlayerWeapon.h"

#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunSlotUpgrade.h"

namespace
{
	// Null stands for an empty slot and for a class that is no slot upgrade, and the slot code
	// below treats both as a free slot. What comes back is the class default object, which
	// everything using that class shares, so it is for reading.
	const UGunSlotUpgrade* GetSlotUpgradeDefaults(const TSubclassOf<UGunSlotUpgrade>& Class)
	{
		const UClass* SlotClass = Class.Get();
		if (SlotClass == nullptr || !SlotClass->IsChildOf(UGunSlotUpgrade::StaticClass()))
		{
			return nullptr;
		}
		return Cast<UGunSlotUpgrade>(SlotClass->GetDefaultObject());
	}

	// The groups a slot query covers: all of them for Any, else the one of that index (none for
	// None or past the last group).
	template <typename FunctionType>
	void ForEachQueriedGroup(const TArray<FGunSlotUpgrades>& Groups, EGunUpgradeSlotType SlotType, FunctionType&& Function)
	{
		if (SlotType == EGunUpgradeSlotType::Any)
		{
			for (const FGunSlotUpgrades& Group : Groups)
			{
				Function(Group);
			}
			return;
		}
		// A slot type's number is the index of its group in UpgradeSlots. FindSlotGroupFor relies
		// on the same mapping, so the order of the groups must follow the enum.
		const int32 Index = static_cast<int32>(SlotType);
		if (SlotType != EGunUpgradeSlotType::None && Groups.IsValidIndex(Index))
		{
			Function(Groups[Index]);
		}
	}

	// A type in neither of these two sets appears in neither name list, so GetModifierNames leaves
	// it out too.
	const TSet<EMetaModifierType> PositiveModTypes = {EMetaModifierType::WeaponMod_Pos_Req, EMetaModifierType::WeaponMod_Pos_Free,
		EMetaModifierType::WeaponMod_Pos_Req_Shop, EMetaModifierType::WeaponMod_Pos_Free_Shop};
	const TSet<EMetaModifierType> NegativeModTypes = {EMetaModifierType::WeaponMod_Neg_Req, EMetaModifierType::WeaponMod_Neg_Free,
		EMetaModifierType::WeaponMod_Neg_Req_Shop, EMetaModifierType::WeaponMod_Neg_Free_Shop};
}

// ---- Adding upgrades

void APlayerWeapon::ServerAddGunUpgrade_Implementation(const FGunUpgrades& NewUpgrades, float Duration, const FText& DisplayName, EGunUpgradeType Type)
{
	if (IsCallFromClient(TEXT("ServerAddGunUpgrade")))
	{
		LogRefusedCall(ERefusedCall::ClientUpgrade, TEXT("an upgrade"), TEXT("only the host grants upgrades"));
		return;
	}
	// The multicast body applies what it gets without testing it, so the bounds and list limits
	// have to be checked before the call goes out.
	if (AcceptsUpgrade(NewUpgrades, Duration))
	{
		MulticastAddGunUpgrade(NewUpgrades, Duration, DisplayName, Type);
	}
}

bool APlayerWeapon::AcceptsUpgrade(const FGunUpgrades& NewUpgrades, float Duration)
{
	if (const TCHAR* Field = NewUpgrades.FindFieldOutOfBounds())
	{
		LogRefusedCall(ERefusedCall::UpgradeBounds, TEXT("an upgrade"), FString::Printf(TEXT("%s is out of bounds"), Field));
		return false;
	}
	// A NaN duration would fail both the zero and the positive test and start to run at once, and
	// no countdown would bring it or an infinite one to zero.
	if (!FMath::IsFinite(Duration))
	{
		LogRefusedCall(ERefusedCall::UpgradeBounds, TEXT("an upgrade"), TEXT("its duration is not finite"));
		return false;
	}
	// Running and waiting records share one limit because ActivatePendingTimedUpgrade later moves
	// every waiting record over without a check. With a limit of 8, 5 running and 3 waiting leave
	// no room for another.
	if (Duration != 0.f && TimedUpgrades.Num() + PendingTimedUpgrades.Num() >= MaxTimedUpgrades)
	{
		LogRefusedCall(ERefusedCall::UpgradeListFull, TEXT("an upgrade"), FString::Printf(TEXT("%d timed upgrades run or wait already"), MaxTimedUpgrades));
		return false;
	}
	const FBulletPatternModifier& Pattern = NonremovableUpgrades.BulletPatternModifier;
	// The sum of held and new entries is tested, so an upgrade goes in whole or not at all: with a
	// limit of 10 and 8 entries held, one that brings 3 is refused. Timed upgrades skip this test,
	// as they never join NonremovableUpgrades.
	if (Duration == 0.f
		&& (NonremovableUpgrades.DamageList.Num() + NewUpgrades.DamageList.Num() > MaxPermanentListEntries
			|| NonremovableUpgrades.SizeDamageModifier.Num() + NewUpgrades.SizeDamageModifier.Num() > MaxPermanentListEntries
			|| Pattern.OnKillEvents.Num() + NewUpgrades.BulletPatternModifier.OnKillEvents.Num() > MaxPermanentListEntries))
	{
		LogRefusedCall(ERefusedCall::UpgradeListFull, TEXT("an upgrade"), FString::Printf(TEXT("the permanent lists hold %d entries at most"), MaxPermanentListEntries));
		return false;
	}
	return true;
}

void APlayerWeapon::MulticastAddGunUpgrade_Implementation(const FGunUpgrades& NewUpgrades, float Duration, const FText& DisplayName, EGunUpgradeType Type)
{
	// The sign of Duration picks the path: 0 is permanent, 5 waits for ActivatePendingTimedUpgrade
	// and then runs 5 seconds, -5 runs 5 seconds from now.
	if (Duration == 0.f)
	{
		// The upgrade goes into NonremovableUpgrades and not into Upgrades, which
		// BuildPermamentUpgrades overwrites from it on each rebuild.
		NonremovableUpgrades += NewUpgrades;
		bUpgradesDirty = true;
		BuildPermamentUpgrades();
		if (Type != EGunUpgradeType::StatBlock)
		{
			OnGunUpgraded.Broadcast(this);
		}
		return;
	}
	FTimedGunUpgrades Record;
	Record.Upgrades = NewUpgrades;
	// The sign has done its work by here. The record keeps the plain length, which UpdateUpgrades
	// counts down to zero.
	Record.Duration = FMath::Abs(Duration);
	Record.DisplayName = DisplayName;
	Record.Type = Type;
	if (Duration > 0.f)
	{
		// Waits for the next shot.
		PendingTimedUpgrades.Add(Record);
		OnTimedUpgradePending.Broadcast(Record);
	}
	else
	{
		// The record is only listed here. Its values reach ActiveUpgrades with the next
		// UpdateUpgrades.
		TimedUpgrades.Add(Record);
		OnTimedUpgradeActivated.Broadcast(Record);
		bUpgradesDirty = true;
	}
}

void APlayerWeapon::ActivatePendingTimedUpgrade()
{
	if (PendingTimedUpgrades.Num() == 0)
	{
		return;
	}
	for (const FTimedGunUpgrades& Record : PendingTimedUpgrades)
	{
		TimedUpgrades.Add(Record);
		OnTimedUpgradeActivated.Broadcast(Record);
	}
	// The records were copied to TimedUpgrades by the loop, so emptying the list keeps a later
	// call from starting them a second time.
	PendingTimedUpgrades.Empty();
	bUpgradesDirty = true;
	// A step of zero seconds brings the new records into ActiveUpgrades at once, without taking
	// time from those already running.
	UpdateUpgrades(0.f);
}

void APlayerWeapon::UpdateUpgrades(float DeltaSeconds)
{
	// With no record running and nothing changed, ActiveUpgrades still holds the right sum. The
	// pass that drops the last record already leaves it out of the sum, so the next call can stop
	// here.
	if (!bUpgradesDirty && TimedUpgrades.Num() == 0)
	{
		return;
	}
	// The sum is built anew from the permanent part each time, so an expired upgrade ends by not
	// being added and nothing has to be subtracted.
	ActiveUpgrades = Upgrades;
	// The index moves on only past a kept record, because RemoveAt shifts the next one into its
	// place. With 0.5 and 2 seconds left and a step of 1, the first is removed, and the second
	// slides to index 0, drops to 1 and is added.
	for (int32 Index = 0; Index < TimedUpgrades.Num();)
	{
		FTimedGunUpgrades& Record = TimedUpgrades[Index];
		// Reduced before it is tested: a record shorter than the tick never applies.
		Record.Duration -= DeltaSeconds;
		if (Record.Duration <= 0.f)
		{
			// Record refers into the array and no longer means this entry after the removal, so
			// the loop must continue without touching it.
			TimedUpgrades.RemoveAt(Index);
			continue;
		}
		ActiveUpgrades += Record.Upgrades;
		++Index;
	}
	bUpgradesDirty = false;
}

void APlayerWeapon::BuildPermamentUpgrades()
{
	// Starting over from NonremovableUpgrades keeps repeated rebuilds from adding a slot's upgrade
	// twice.
	Upgrades = NonremovableUpgrades;
	for (const FGunSlotUpgrades& Group : UpgradeSlots)
	{
		for (const TSubclassOf<UGunSlotUpgrade>& Slot : Group.Slots)
		{
			// Slots store only a class, so the values come from its defaults. Free slots add
			// nothing.
			if (const UGunSlotUpgrade* Defaults = GetSlotUpgradeDefaults(Slot))
			{
				Upgrades += Defaults->Upgrades;
				bUpgradesDirty = true;
			}
		}
	}
}

// ---- Slots

FGunSlotUpgrades* APlayerWeapon::FindSlotGroupFor(TSubclassOf<UGunSlotUpgrade> SlotUpgrade)
{
	const UGunSlotUpgrade* Defaults = GetSlotUpgradeDefaults(SlotUpgrade);
	if (Defaults == nullptr)
	{
		return nullptr;
	}
	const int32 Index = static_cast<int32>(Defaults->SlotType);
	// Null when the weapon has no group for that type. The pointer refers into UpgradeSlots and
	// holds only until that array is resized or replaced.
	return UpgradeSlots.IsValidIndex(Index) ? &UpgradeSlots[Index] : nullptr;
}

void APlayerWeapon::ServerAddGunSlotUpgrade_Implementation(TSubclassOf<UGunSlotUpgrade> NewSlotUpgrade)
{
	if (IsCallFromClient(TEXT("ServerAddGunSlotUpgrade")))
	{
		LogRefusedCall(ERefusedCall::ClientSlotUpgrade, TEXT("a slot upgrade"), TEXT("only the host places slot upgrades"));
		return;
	}
	FGunSlotUpgrades* Group = FindSlotGroupFor(NewSlotUpgrade);
	if (Group == nullptr)
	{
		return;
	}
	// Free means the same here as in GetUsedUpgradeSlots. The class is not compared with those
	// already placed, so one upgrade may fill several slots.
	const int32 FreeIndex = Group->Slots.IndexOfByPredicate([](const TSubclassOf<UGunSlotUpgrade>& Slot) { return GetSlotUpgradeDefaults(Slot) == nullptr; });
	// A full group refuses the upgrade quietly: nothing is replaced and no event is sent.
	if (FreeIndex == INDEX_NONE)
	{
		return;
	}
	Group->Slots[FreeIndex] = NewSlotUpgrade;
	BuildPermamentUpgrades();
	OnGunUpgraded.Broadcast(this);
}

void APlayerWeapon::ServerRemoveGunSlotUpgrade_Implementation(TSubclassOf<UGunSlotUpgrade> SlotUpgrade)
{
	if (IsCallFromClient(TEXT("ServerRemoveGunSlotUpgrade")))
	{
		LogRefusedCall(ERefusedCall::ClientSlotRemoval, TEXT("a slot upgrade removal"), TEXT("only the host removes slot upgrades"));
		return;
	}
	FGunSlotUpgrades* Group = FindSlotGroupFor(SlotUpgrade);
	if (Group == nullptr)
	{
		return;
	}
	// Only the first slot with exactly this class is cleared. Removing A from A, B, A leaves a
	// free slot, B and A.
	const int32 Index = Group->Slots.IndexOfByKey(SlotUpgrade);
	if (Index == INDEX_NONE)
	{
		return;
	}
	// The slot is emptied and stays in the array, so the slot count and the positions of the
	// others do not change.
	Group->Slots[Index] = nullptr;
	BuildPermamentUpgrades();
	OnGunUpgradeRemoved.Broadcast(this, SlotUpgrade);
}

int32 APlayerWeapon::GetUpgradeSlots(EGunUpgradeSlotType SlotType) const
{
	int32 Count = 0;
	ForEachQueriedGroup(UpgradeSlots, SlotType, [&](const FGunSlotUpgrades& Group) { Count += Group.Slots.Num(); });
	return Count;
}

int32 APlayerWeapon::GetFreeUpgradeSlots(EGunUpgradeSlotType SlotType) const
{
	return GetUpgradeSlots(SlotType) - GetUsedUpgradeSlots(SlotType);
}

int32 APlayerWeapon::GetUsedUpgradeSlots(EGunUpgradeSlotType SlotType) const
{
	int32 Count = 0;
	ForEachQueriedGroup(UpgradeSlots, SlotType, [&](const FGunSlotUpgrades& Group) {
		for (const TSubclassOf<UGunSlotUpgrade>& Slot : Group.Slots)
		{
			Count += GetSlotUpgradeDefaults(Slot) != nullptr ? 1 : 0;
		}
	});
	return Count;
}

TArray<UGunSlotUpgrade*> APlayerWeapon::GetUpgradeSlotData(EGunUpgradeSlotType SlotType) const
{
	TArray<UGunSlotUpgrade*> Data;
	ForEachQueriedGroup(UpgradeSlots, SlotType, [&](const FGunSlotUpgrades& Group) {
		for (const TSubclassOf<UGunSlotUpgrade>& Slot : Group.Slots)
		{
			// Each slot gives one entry, null when free, so positions in the result match
			// positions in the group. The objects are class defaults, and a caller that writes to
			// one changes it for every user of the class.
			Data.Add(const_cast<UGunSlotUpgrade*>(GetSlotUpgradeDefaults(Slot)));
		}
	});
	return Data;
}

bool APlayerWeapon::HasSlotUpgrade(TSubclassOf<UGunSlotUpgrade> UpgradeType) const
{
	const UGunSlotUpgrade* Defaults = GetSlotUpgradeDefaults(UpgradeType);
	if (Defaults == nullptr)
	{
		return false;
	}
	bool bFound = false;
	// Contains compares the exact class, so a subclass of UpgradeType does not count.
	ForEachQueriedGroup(UpgradeSlots, Defaults->SlotType, [&](const FGunSlotUpgrades& Group) { bFound = bFound || Group.Slots.Contains(UpgradeType); });
	return bFound;
}

void APlayerWeapon::GetAllSlotUpgrades(TArray<TSubclassOf<UGunSlotUpgrade>>& Out) const
{
	Out.Reset();
	for (const FGunSlotUpgrades& Group : UpgradeSlots)
	{
		for (const TSubclassOf<UGunSlotUpgrade>& Slot : Group.Slots)
		{
			if (GetSlotUpgradeDefaults(Slot) != nullptr)
			{
				// An upgrade placed in two slots is listed twice.
				Out.Add(Slot);
			}
		}
	}
}

// ---- Weapon mods: the meta-modifier components of the weapon actor itself

void APlayerWeapon::GetModComponentsOfTypes(TArray<UMetaModifierComponent*>& Out, const TSet<EMetaModifierType>& Types) const
{
	Out.Reset();
	TArray<UMetaModifierComponent*> Mods;
	GetComponents(Mods);
	for (UMetaModifierComponent* Mod : Mods)
	{
		// An empty set matches nothing here, whereas GetModsOfTypes takes an empty set as no
		// filter.
		if (Types.Contains(Mod->Type))
		{
			Out.Add(Mod);
		}
	}
}

void APlayerWeapon::GetModsOfTypes(TArray<FWeaponMetaModifierData>& OutDatas, const TSet<EMetaModifierType>& Types, APlayerCharacter* PlayerCharacter) const
{
	OutDatas.Reset();
	TArray<UMetaModifierComponent*> Mods;
	GetComponents(Mods);
	TArray<FWeaponMetaModifierData> Disabled;
	for (const UMetaModifierComponent* Mod : Mods)
	{
		if (Types.Num() > 0 && !Types.Contains(Mod->Type))
		{
			continue;
		}
		FWeaponMetaModifierData Data;
		Data.CodeName = Mod->CodeName;
		Data.Type = Mod->Type;
		Data.Description1 = Mod->Name;
		Data.Description2 = Mod->Description2;
		Data.Icon1 = Mod->Icon1;
		Data.Icon2 = Mod->Icon2;
		// A check without binding changes nothing on the modifier.
		Data.bIsEnabled = const_cast<UMetaModifierComponent*>(Mod)->CheckOwnerConditions(PlayerCharacter, false);
		(Data.bIsEnabled ? OutDatas : Disabled).Add(MoveTemp(Data));
	}
	// Enabled mods come first and disabled ones follow, each in component order: A disabled, B and
	// C enabled gives B, C, A.
	OutDatas.Append(MoveTemp(Disabled));
}

void APlayerWeapon::GetModifierNamesOfTypes(TArray<FText>& ModifierNames, const TSet<EMetaModifierType>& Types) const
{
	TArray<UMetaModifierComponent*> Mods;
	GetComponents(Mods);
	for (const UMetaModifierComponent* Mod : Mods)
	{
		if (Types.Contains(Mod->Type))
		{
			// Names are appended to what the caller passes in, and GetModifierNames depends on
			// that to join its two lists.
			ModifierNames.Add(Mod->Name);
		}
	}
}

void APlayerWeapon::GetModifierNamesOfType(TArray<FText>& ModifierNames, EMetaModifierType Type) const
{
	GetModifierNamesOfTypes(ModifierNames, TSet<EMetaModifierType>{Type});
}

void APlayerWeapon::GetPositiveModifierNames(TArray<FText>& ModifierNames) const
{
	GetModifierNamesOfTypes(ModifierNames, PositiveModTypes);
}

void APlayerWeapon::GetNegativeModifierNames(TArray<FText>& ModifierNames) const
{
	GetModifierNamesOfTypes(ModifierNames, NegativeModTypes);
}

void APlayerWeapon::GetModifierNames(TArray<FText>& ModifierNames) const
{
	GetPositiveModifierNames(ModifierNames);
	GetNegativeModifierNames(ModifierNames);
}

bool APlayerWeapon::HasAnyModifiers() const
{
	// Any modifier component counts, whatever its type and whether or not its conditions hold.
	return FindComponentByClass<UMetaModifierComponent>() != nullptr;
}
