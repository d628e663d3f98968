// The player weapon's persistent data.
#include "Game/Weapons/PlayerWeapon.h"

#include "CorvainHelperLibrary.h"
#include "CorvainStoredPropertyCache.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/GunSlotUpgradeHelper.h"
#include "Game/Weapons/WeaponLog.h"
#include "Serialization/Archive.h"

namespace
{
	// Everything a stream holds, read whole before any of it touches the weapon.
	struct FPersistentWeaponStream
	{
		// Read into components of the weapon that are not registered until the whole stream
		// has read back, and destroyed when it does not.
		TArray<UMetaModifierComponent*> Mods;
		TArray<TArray<uint8>> ModBlobs;
		TArray<FGunSlotUpgrades> Groups;
		FGunUpgrades Permanent;
		TArray<FTimedGunUpgrades> Timed;
		TArray<FTimedGunUpgrades> Pending;
	};

	// The weapon's limit on every byte array of the stream, for as long as it reads.
	struct FScopedByteLimit
	{
		FScopedByteLimit(FArchive& InAr, int64 Limit)
			: Ar(InAr)
			, Previous(InAr.GetMaxSerializeSize())
		{
			Ar.SetMaxSerializeSize(Limit);
		}
		~FScopedByteLimit() { Ar.SetMaxSerializeSize(Previous); }
		FArchive& Ar;
		int64 Previous;
	};

	void WriteUpgradesBlob(FArchive& Ar, UObject* Outer, const FGunUpgrades& Upgrades)
	{
		UGunSlotUpgradeHelper* Helper = NewObject<UGunSlotUpgradeHelper>(Outer);
		Helper->Upgrades = Upgrades;
		TArray<uint8> Blob;
		UCorvainHelperLibrary::SerializeObjectChanges(Helper, GetDefault<UGunSlotUpgradeHelper>(), Blob);
		Ar << Blob;
	}

	bool ReadUpgradesBlob(FArchive& Ar, UObject* Outer, FGunUpgrades& OutUpgrades)
	{
		TArray<uint8> Blob;
		Ar << Blob;
		if (Ar.IsError())
		{
			return false;
		}
		UGunSlotUpgradeHelper* Helper = NewObject<UGunSlotUpgradeHelper>(Outer);
		if (!UCorvainHelperLibrary::DeserializeObject(Helper, Blob) || Helper->Upgrades.FindFieldOutOfBounds() != nullptr)
		{
			return false;
		}
		OutUpgrades = Helper->Upgrades;
		return true;
	}

	void WriteTimedUpgrades(FArchive& Ar, UObject* Outer, TArray<FTimedGunUpgrades>& Records)
	{
		int32 Count = Records.Num();
		Ar << Count;
		for (FTimedGunUpgrades& Record : Records)
		{
			Ar << Record.Duration << Record.DisplayName << Record.Type;
			WriteUpgradesBlob(Ar, Outer, Record.Upgrades);
		}
	}

	bool ReadTimedUpgrades(FArchive& Ar, UObject* Outer, TArray<FTimedGunUpgrades>& OutRecords)
	{
		int32 Count = 0;
		Ar << Count;
		if (Ar.IsError() || Count < 0 || Count > APlayerWeapon::MaxPersistentTimedUpgrades)
		{
			return false;
		}
		OutRecords.SetNum(Count);
		for (FTimedGunUpgrades& Record : OutRecords)
		{
			Ar << Record.Duration << Record.DisplayName << Record.Type;
			if (Ar.IsError() || !FMath::IsFinite(Record.Duration) || Record.Duration < 0.f || Record.Type > EGunUpgradeType::StatBlock
				|| !ReadUpgradesBlob(Ar, Outer, Record.Upgrades))
			{
				return false;
			}
		}
		return true;
	}

	bool ReadMods(FArchive& Ar, AActor* Weapon, TArray<UMetaModifierComponent*>& OutMods, TArray<TArray<uint8>>& OutBlobs)
	{
		int32 Count = 0;
		Ar << Count;
		if (Ar.IsError() || Count < 0 || Count > APlayerWeapon::MaxPersistentMods)
		{
			return false;
		}
		for (int32 Index = 0; Index < Count; ++Index)
		{
			TArray<uint8>& Blob = OutBlobs.AddDefaulted_GetRef();
			Ar << Blob;
			if (Ar.IsError())
			{
				return false;
			}
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Weapon);
			OutMods.Add(Mod);
			if (!UCorvainHelperLibrary::DeserializeObject(Mod, Blob))
			{
				return false;
			}
		}
		return true;
	}

	bool ReadSlotGroups(FArchive& Ar, TArray<FGunSlotUpgrades>& OutGroups)
	{
		int32 GroupCount = 0;
		Ar << GroupCount;
		if (Ar.IsError() || GroupCount < 0 || GroupCount > APlayerWeapon::MaxPersistentSlotGroups)
		{
			return false;
		}
		OutGroups.SetNum(GroupCount);
		for (FGunSlotUpgrades& Group : OutGroups)
		{
			int32 SlotCount = 0;
			Ar << SlotCount;
			if (Ar.IsError() || SlotCount < 0 || SlotCount > APlayerWeapon::MaxPersistentSlots)
			{
				return false;
			}
			Group.Slots.SetNum(SlotCount);
			for (TSubclassOf<UGunSlotUpgrade>& Slot : Group.Slots)
			{
				FString Path;
				Ar << Path;
				if (Ar.IsError())
				{
					return false;
				}
				// A class that no longer loads, or is no slot upgrade, leaves its slot free.
				UClass* Class = Path.IsEmpty() ? nullptr : StaticLoadClass(UGunSlotUpgrade::StaticClass(), nullptr, *Path);
				Slot = Class != nullptr && Class->IsChildOf(UGunSlotUpgrade::StaticClass()) ? Class : nullptr;
			}
		}
		return true;
	}

	// Whether an object graph of Class can hold no object but its root: every object its stored
	// values can refer to is of a class the graph never makes (an actor), so reading it fills
	// the stored properties and nothing else.
	bool ReadsNoInnerObjects(FCorvainStoredPropertyCache& Cache, const UClass* Class)
	{
		for (const UClass* Referenced : Cache.GetAllReferencedClasses(Class))
		{
			if (!Referenced->IsChildOf(AActor::StaticClass()))
			{
				return false;
			}
		}
		return true;
	}

	// Same takes the state that Restored read from Blob. Restored started at its class default,
	// so its stored properties are what the blob means whole; they are copied when a graph of
	// the class holds no inner objects. Otherwise the blob is read again into Same, whose stored
	// properties go back to the class default first: the blob leaves out the values at it.
	void TakeCarriedState(UMetaModifierComponent& Same, const UMetaModifierComponent& Restored, const TArray<uint8>& Blob)
	{
		UClass* Class = Restored.GetClass();
		FCorvainStoredPropertyCache Cache;
		if (Same.GetClass() != Class || !ReadsNoInnerObjects(Cache, Class))
		{
			const UObject* Defaults = Class->GetDefaultObject();
			for (const FProperty* Property : Cache.Get(Class).Properties)
			{
				Property->CopyCompleteValue_InContainer(&Same, Defaults);
			}
			UCorvainHelperLibrary::DeserializeObject(&Same, Blob);
			return;
		}
		for (const FProperty* Property : Cache.Get(Class).Properties)
		{
			Property->CopyCompleteValue_InContainer(&Same, &Restored);
		}
	}

	bool ReadStream(FArchive& Ar, AActor* Weapon, FPersistentWeaponStream& Out)
	{
		return ReadMods(Ar, Weapon, Out.Mods, Out.ModBlobs) && ReadSlotGroups(Ar, Out.Groups) && ReadUpgradesBlob(Ar, Weapon, Out.Permanent)
			&& ReadTimedUpgrades(Ar, Weapon, Out.Timed) && ReadTimedUpgrades(Ar, Weapon, Out.Pending);
	}
}

void APlayerWeapon::SerializePersistentData(FArchive& Ar)
{
	if (Ar.IsSaving())
	{
		WritePersistentData(Ar);
	}
	else
	{
		ReadPersistentData(Ar);
	}
}

void APlayerWeapon::WritePersistentData(FArchive& Ar)
{
	TArray<UMetaModifierComponent*> Mods;
	GetComponents(Mods);
	int32 ModCount = Mods.Num();
	Ar << ModCount;
	// One buffer for every blob: after the first mod it has room for the next.
	TArray<uint8> Blob;
	for (UMetaModifierComponent* Mod : Mods)
	{
		Blob.Reset();
		// Read back into a new mod component (or one reset to its defaults): defaults go unwritten.
		UCorvainHelperLibrary::SerializeObjectChanges(Mod, GetDefault<UMetaModifierComponent>(), Blob);
		Ar << Blob;
	}
	int32 GroupCount = UpgradeSlots.Num();
	Ar << GroupCount;
	for (const FGunSlotUpgrades& Group : UpgradeSlots)
	{
		int32 SlotCount = Group.Slots.Num();
		Ar << SlotCount;
		for (const TSubclassOf<UGunSlotUpgrade>& Slot : Group.Slots)
		{
			FString Path = Slot.Get() != nullptr ? Slot.Get()->GetPathName() : FString();
			Ar << Path;
		}
	}
	WriteUpgradesBlob(Ar, this, NonremovableUpgrades);
	WriteTimedUpgrades(Ar, this, TimedUpgrades);
	WriteTimedUpgrades(Ar, this, PendingTimedUpgrades);
}

void APlayerWeapon::ReadPersistentData(FArchive& Ar)
{
	TArray<UMetaModifierComponent*> Existing;
	GetComponents(Existing);
	FPersistentWeaponStream Stream;
	bool bRead = false;
	{
		FScopedByteLimit Limit(Ar, MaxPersistentBlobSize);
		bRead = ReadStream(Ar, this, Stream);
	}
	if (!bRead)
	{
		Ar.SetError();
		for (UMetaModifierComponent* Mod : Stream.Mods)
		{
			Mod->DestroyComponent();
		}
		UE_LOG(LogWeapons, Warning, TEXT("%s: the carried-over weapon data does not read back; the weapon keeps its own"), *GetName());
		return;
	}
	for (int32 Index = 0; Index < Stream.Mods.Num(); ++Index)
	{
		UMetaModifierComponent* Restored = Stream.Mods[Index];
		UMetaModifierComponent** Same = Existing.FindByPredicate([Restored](const UMetaModifierComponent* Mod) { return Mod->CodeName == Restored->CodeName; });
		if (Same == nullptr)
		{
			Restored->RegisterComponent();
			continue;
		}
		// The class's own component of that name takes the carried state.
		TakeCarriedState(**Same, *Restored, Stream.ModBlobs[Index]);
		Existing.RemoveSingleSwap(*Same);
		Restored->DestroyComponent();
	}
	for (UMetaModifierComponent* Unmatched : Existing)
	{
		Unmatched->DestroyComponent();
	}
	UpgradeSlots = MoveTemp(Stream.Groups);
	NonremovableUpgrades = Stream.Permanent;
	TimedUpgrades = MoveTemp(Stream.Timed);
	PendingTimedUpgrades = MoveTemp(Stream.Pending);
	BuildPermamentUpgrades();
	bUpgradesDirty = true;
}
