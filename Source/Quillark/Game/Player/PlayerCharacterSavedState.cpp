// The player character's saved state: its part of a suspended run (written when the run is
// suspended, read back when it resumes) and the persistent form of its weapon slots, carried
// into the next level.

#include "Game/Player/PlayerCharacter.h"

#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Components/WeaponCollectibleMetaModifier.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/SpawnArg.h"
#include "Serialization/MemoryWriter.h"
#include "UI/CorvainHUD.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerSavedState, Log, All);

namespace PlayerSavedState
{
	// Longer than any class path content can have.
	constexpr int32 MaxWeaponClassPathLength = 1024;

	bool IsLive(const UObject* Object)
	{
		return Object != nullptr && IsValid(Object);
	}

	// Only a concrete player weapon class is ever spawned from saved data.
	bool IsSpawnableWeaponClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(APlayerWeapon::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract);
	}

	ACorvainHUD* GetHUD(const APlayerCharacter& Player)
	{
		const APlayerController* Controller = Cast<APlayerController>(Player.GetController());
		return Controller != nullptr ? Cast<ACorvainHUD>(Controller->GetHUD()) : nullptr;
	}

	// The live counters and their saved form have the same fields; one copy serves both ways.
	template <typename FromType, typename ToType>
	void CopyFootsteps(const FromType& From, ToType& To)
	{
		To.FootStepCounter_AF = From.FootStepCounter_AF;
		To.FootStepCounter_SW = From.FootStepCounter_SW;
		To.FootStepCounter_CI = From.FootStepCounter_CI;
		To.FootStepCounter_CD = From.FootStepCounter_CD;
		To.FootStepCounter_UR = From.FootStepCounter_UR;
		To.FootStepCounter_IC = From.FootStepCounter_IC;
		To.FootStepCounter_TT = From.FootStepCounter_TT;
		To.IsReseting = From.IsReseting;
	}

	// The held modifiers are replaced by the saved ones, each made again from its current
	// definition and then given its saved state; they spawn no children meanwhile. A record that
	// is too large is left out; a client's bytes are not the host's to trust, so its modifiers
	// come by name.
	void LoadMetaModifiers(APlayerCharacter& Player, UMetaModifierOwnerComponent& Owner, const TArray<FSerializedMetaModifierData>& Saved)
	{
		Owner.DestroyAllMetaModifiers();
		Owner.bAllowChildSpawns = false;
		Owner.bNotifyModifierSpawns = false;
		if (Saved.Num() > FPlayerStateSaveData::MaxMetaModifiers)
		{
			UE_LOG(LogPlayerSavedState, Warning, TEXT("%s: %d saved meta-modifiers, only the first %d are loaded"), *Player.GetName(), Saved.Num(), FPlayerStateSaveData::MaxMetaModifiers);
		}
		const int32 Count = FMath::Min(Saved.Num(), FPlayerStateSaveData::MaxMetaModifiers);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const FSerializedMetaModifierData& Entry = Saved[Index];
			if (Entry.MetaModifierBlobData.Num() > FPlayerStateSaveData::MaxMetaModifierBlobBytes)
			{
				UE_LOG(LogPlayerSavedState, Warning, TEXT("%s: saved meta-modifier %d (%s) of %d bytes is too large; not loaded"), *Player.GetName(), Index,
					*Entry.CodeName.ToString().Left(128), Entry.MetaModifierBlobData.Num());
				continue;
			}
			Owner.SpawnMetaModifier(Entry.CodeName, FMetaModifierSpawnParams(), Player.HasAuthority() ? Entry.MetaModifierBlobData : TArray<uint8>());
		}
		Owner.bNotifyModifierSpawns = true;
		Owner.bAllowChildSpawns = true;
	}

	void SaveMetaModifiers(const UMetaModifierOwnerComponent& Owner, TArray<FSerializedMetaModifierData>& Saved)
	{
		Saved.Reset();
		for (UMetaModifierBaseComponent* Modifier : Owner.GetMetaModifiers())
		{
			FSerializedMetaModifierData& Entry = Saved.AddDefaulted_GetRef();
			Entry.CodeName = Modifier->CodeName;
			FMemoryWriter Writer(Entry.MetaModifierBlobData, false);
			Modifier->SerializeState(Writer);
		}
	}

	// The held gun goes only once the saved one can take its place: a class that is missing or no
	// player weapon leaves the player armed, with the default gun when it held none.
	void LoadSavedGun(APlayerCharacter& Player, FSerializedWeaponData& Saved)
	{
		UClass* Class = Saved.WeaponClass.Get();
		UWorld* World = Player.GetWorld();
		if (!IsSpawnableWeaponClass(Class) || World == nullptr || !Player.HasAuthority())
		{
			if (Class != nullptr)
			{
				UE_LOG(LogPlayerSavedState, Warning, TEXT("%s: saved gun class %s is no player weapon; the current gun is kept"), *Player.GetName(), *Class->GetPathName());
			}
			if (!IsLive(Player.CurrentGun))
			{
				Player.GiveDefaultWeapons(true, false);
			}
			return;
		}
		if (IsLive(Player.CurrentGun))
		{
			Player.DropWeapon(Player.CurrentGun, true, false);
		}
		FActorSpawnParameters Params;
		Params.Owner = &Player;
		Params.Instigator = &Player;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		APlayerWeapon* Weapon = World->SpawnActor<APlayerWeapon>(Class, FTransform::Identity, Params);
		if (Weapon == nullptr)
		{
			return;
		}
		if (Weapon->UpgradeSlots.Num() > 0)
		{
			Weapon->UpgradeSlots[0].Slots.SetNum(FMath::Max(Player.DefaultGunUpgradeSlots, 0));
		}
		Weapon->SerializeWeaponData(Saved, false);
		Player.CollectWeaponObject(Weapon, true, nullptr);
	}
}

// ---- The suspend record

void APlayerCharacter::SavePlayerStateSaveData(FPlayerStateSaveData& Data)
{
	using namespace PlayerSavedState;
	Data.ReloadMinigameInSuccessionCompleted = ConsecutiveReloadMinigameSuccesses;
	if (IsLive(MaxHealthUpgrade))
	{
		Data.MaxHealthUpgrade = MaxHealthUpgrade->GetValue();
	}
	if (IsLive(ProficiencyComponent))
	{
		ProficiencyComponent->SaveDataToSaveGame(Data.ProficiencyComponent);
	}
	if (IsLive(AdrenalineComponent))
	{
		AdrenalineComponent->SaveDataToSaveGame(Data.AdrenalineComponent);
	}
	if (const UObjectiveSystemComponent* Objectives = FindComponentByClass<UObjectiveSystemComponent>())
	{
		Objectives->SaveDataToSaveGame(Data.ObjectiveSystemComponent);
	}
	if (IsLive(Inventory))
	{
		Inventory->SaveSerializedInventoryData(Data.InventoryData);
	}
	Data.MetaModifiers.Reset();
	if (IsLive(GetMetaModifierOwner()))
	{
		SaveMetaModifiers(*GetMetaModifierOwner(), Data.MetaModifiers);
	}
	Data.PlayerWeapon = FSerializedWeaponData();
	if (IsLive(CurrentGun))
	{
		Data.PlayerWeapon.WeaponClass = CurrentGun->GetClass();
		CurrentGun->SerializeWeaponData(Data.PlayerWeapon, true);
	}
	if (IsLive(GetHealthComponent()))
	{
		GetHealthComponent()->SaveDataToSaveGame(Data.HealthComponent);
	}
	if (IsLive(SafeLocationComponent))
	{
		SafeLocationComponent->CopySafeLocationTo(Data.SafeLocationData.SafeLocation, Data.SafeLocationData.SafeRotation);
	}
	CopyFootsteps(PlayerFootstepData, Data.SerializedFootstepData);
}

void APlayerCharacter::LoadPlayerStateSaveData(FPlayerStateSaveData& Data)
{
	using namespace PlayerSavedState;
	ACorvainHUD* HUD = GetHUD(*this);
	if (HUD != nullptr)
	{
		HUD->BlockNotifications();
	}
	ConsecutiveReloadMinigameSuccesses = Data.ReloadMinigameInSuccessionCompleted;
	if (IsLive(MaxHealthUpgrade) && MaxHealthUpgrade->GetValue() != Data.MaxHealthUpgrade)
	{
		MaxHealthUpgrade->ModifyValue(Data.MaxHealthUpgrade - MaxHealthUpgrade->GetValue());
	}
	if (IsLive(ProficiencyComponent))
	{
		ProficiencyComponent->LoadDataFromSaveGame(Data.ProficiencyComponent);
	}
	if (IsLive(AdrenalineComponent))
	{
		AdrenalineComponent->LoadDataFromSaveGame(Data.AdrenalineComponent);
	}
	if (UObjectiveSystemComponent* Objectives = FindComponentByClass<UObjectiveSystemComponent>())
	{
		Objectives->LoadDataFromSaveGame(Data.ObjectiveSystemComponent);
	}
	if (IsLive(Inventory))
	{
		Inventory->LoadSerializedInventoryData(Data.InventoryData);
	}
	UHealthComponent* Health = GetHealthComponent();
	if (IsLive(Health))
	{
		Health->LoadDataFromSaveGame(Data.HealthComponent);
	}
	if (IsLive(GetMetaModifierOwner()))
	{
		LoadMetaModifiers(*this, *GetMetaModifierOwner(), Data.MetaModifiers);
	}
	// Again: the modifiers just made may have moved the maximum and the health with it.
	if (IsLive(Health))
	{
		Health->LoadDataFromSaveGame(Data.HealthComponent);
	}
	LoadSavedGun(*this, Data.PlayerWeapon);
	CopyFootsteps(Data.SerializedFootstepData, PlayerFootstepData);
	if (HUD != nullptr)
	{
		HUD->UnblockNotifications();
	}
}

// ---- The persistent form of the weapon slots

void APlayerCharacter::SerializePersistentData(FArchive& Ar)
{
	// Each slot is read at its turn: reading one may change what the next holds.
	APlayerWeapon* Gun = CurrentGun;
	SerializeWeaponSlot(Gun, Ar);
	APlayerWeapon* Melee = CurrentMeleeWeapon;
	SerializeWeaponSlot(Melee, Ar);
	APlayerWeapon* Super = CurrentSuperWeapon;
	SerializeWeaponSlot(Super, Ar);
}

void APlayerCharacter::SerializeWeaponSlot(APlayerWeapon*& Slot, FArchive& Archive)
{
	const bool bHadWeapon = PlayerSavedState::IsLive(Slot);
	FString ClassPath = bHadWeapon ? Slot->GetClass()->GetPathName() : FString();
	TArray<FSpawnArg> SpawnArgs = bHadWeapon ? Slot->SpawnArgs : TArray<FSpawnArg>();
	if (Archive.IsLoading() && Archive.IsError())
	{
		return;
	}
	Archive << ClassPath;
	FSpawnArg::SerializeArray(Archive, SpawnArgs);
	if (!Archive.IsLoading())
	{
		return;
	}
	if (Archive.IsError() || ClassPath.Len() > PlayerSavedState::MaxWeaponClassPathLength)
	{
		// A damaged slot record leaves this slot and the ones after it as they are.
		UE_LOG(LogPlayerSavedState, Warning, TEXT("%s: a saved weapon slot does not read back; the slots keep their weapons"), *GetName());
		Archive.SetError();
		return;
	}
	if (ClassPath.Len() > 1)
	{
		UClass* Class = StaticLoadClass(APlayerWeapon::StaticClass(), nullptr, *ClassPath);
		if (PlayerSavedState::IsSpawnableWeaponClass(Class))
		{
			Slot = SpawnAndCollectWeapon(Class, SpawnArgs, TArray<FWeaponCollectibleMetaModifier>(), true);
		}
	}
	else if (bHadWeapon)
	{
		DropWeapon(Slot, true, false);
		Slot = nullptr;
	}
}
