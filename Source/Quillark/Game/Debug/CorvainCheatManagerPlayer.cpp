// The cheat manager's commands on players: health and state, adrenaline, proficiency and sanity,
// meta-modifiers, money, keys and items, each with its multiplayer form over the Players mask.
#include "Game/Debug/CorvainCheatManager.h"

#include "ClassUtil.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Debug/CorvainCheatMessages.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootTable.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Pickups/MetaModifierDefinition.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Social/ServerRelay.h"
#include "UObject/Enum.h"

#include <cstdlib>

namespace
{
	// A component marked for destruction can still sit behind a non-null pointer. It comes back as
	// null here, so callers need only one test.
	UHealthComponent* HealthOf(const APlayerCharacter& Player)
	{
		UHealthComponent* Health = Player.GetHealthComponent();
		return IsValid(Health) ? Health : nullptr;
	}

	// Runs Action on the character's health component when it has one and Value is a number.
	void WithHealth(APlayerCharacter& Player, float Value, TFunctionRef<void(UHealthComponent&)> Action)
	{
		// Value is only tested here and is not handed to Action. The caller's lambda captures its
		// own copy, so both must be given the same number for the test to mean anything.
		if (UHealthComponent* Health = FMath::IsFinite(Value) ? HealthOf(Player) : nullptr)
		{
			Action(*Health);
		}
	}

	// Calls Die directly, where DamageCorvainPlayer goes through the damage utility with an
	// amount. A character without a usable health component is left as it is.
	void Kill(APlayerCharacter& Player)
	{
		if (UHealthComponent* Health = HealthOf(Player))
		{
			Health->Die();
		}
	}

	// Turns an object that is being destroyed into null, so that a lookup and its check fit into
	// one if condition.
	template <class T>
	T* Valid(T* Object)
	{
		return IsValid(Object) ? Object : nullptr;
	}

	// The key type of that name; false for names of no type.
	bool FindKeyType(const FString& KeyType, EInventoryKeyType& Out)
	{
		// An unknown name yields -1. The upper bound also turns away the name _COUNT_ itself and
		// whatever follows it, which the enumeration can look up although they are no key types.
		const int64 Found = StaticEnum<EInventoryKeyType>()->GetValueByNameString(KeyType);
		if (Found < 0 || Found >= static_cast<int64>(EInventoryKeyType::_COUNT_))
		{
			return false;
		}
		Out = static_cast<EInventoryKeyType>(Found);
		return true;
	}

	void ModifyKeysOf(APlayerCharacter& Player, const FString& KeyType, int32 Value)
	{
		// Left unset on purpose: FindKeyType writes it only when it returns true, so it must not
		// be read outside the if. An unknown key name changes nothing and reports nothing.
		EInventoryKeyType Type;
		if (FindKeyType(KeyType, Type))
		{
			Player.Inventory->ModifyKeys(Type, Value);
		}
	}

	// Shared by the single and the multiplayer command. It does not ask whether the player already
	// holds the modifier; the commands that spawn by type filter with MissingModifiersOfType
	// first.
	void SpawnModifier(APlayerCharacter& Player, FName MetaModifierName)
	{
		if (UMetaModifierOwnerComponent* Owner = Valid(Player.GetMetaModifierOwner()))
		{
			Owner->SpawnMetaModifier(MetaModifierName);
		}
	}

	// The type's definitions the player does not hold yet, in definition order.
	TArray<FName> MissingModifiersOfType(const UMetaModifierOwnerComponent& Owner, EMetaModifierType Type)
	{
		TArray<FMetaModifierDefinitionPtr> Definitions;
		GetMetaModifierDefinitionsOfType(Type, Definitions);
		// The names are gathered before anything is spawned, so callers can walk the result while
		// their own spawns change what the owner holds. An owner that has the whole set gets an
		// empty array, and the callers' loops then do nothing.
		TArray<FName> Missing;
		for (const FMetaModifierDefinitionPtr& Definition : Definitions)
		{
			if (Definition.IsValid() && !Owner.HasMetaModifier(Definition->CodeName))
			{
				Missing.Add(Definition->CodeName);
			}
		}
		return Missing;
	}
}

// ---- Health and state.

void UCorvainCheatManager::ModifyPlayerHealth(float Value)
{
	// The outer lambda receives the player; the inner one runs only after WithHealth has accepted
	// Value and found the component. The other health commands that take a Value, and their
	// multiplayer forms, follow the same pattern.
	WithPlayer([Value](APlayerCharacter& Player) { WithHealth(Player, Value, [Value](UHealthComponent& Health) { Health.ModifyHealth(Value); }); });
}

void UCorvainCheatManager::ModifyPlayerMaxHealth(float Value)
{
	WithPlayer([Value](APlayerCharacter& Player) { WithHealth(Player, Value, [Value](UHealthComponent& Health) { Health.ModifyMaxHealth(Value); }); });
}

void UCorvainCheatManager::SetPlayerMaxHealth(float Value)
{
	WithPlayer([Value](APlayerCharacter& Player) { WithHealth(Player, Value, [Value](UHealthComponent& Health) { Health.SetMaxHealth(Value); }); });
}

void UCorvainCheatManager::ResetPlayerMaxHealth()
{
	// A reset needs no number. The 0 is there only to pass the finite check in WithHealth and
	// never reaches the health component.
	WithPlayer([](APlayerCharacter& Player) { WithHealth(Player, 0.f, [](UHealthComponent& Health) { Health.ResetMaxHealth(); }); });
}

void UCorvainCheatManager::DamageCorvainPlayer(float Damage)
{
	if (FMath::IsFinite(Damage))
	{
		// The player is passed for both actor arguments, so the command needs no enemy in the
		// level.
		WithPlayer([Damage](APlayerCharacter& Player) { UCorvainDamageUtil::ApplySimpleCorvainDamage(&Player, &Player, Damage); });
	}
}

void UCorvainCheatManager::KillCorvainPlayer()
{
	WithPlayer([](APlayerCharacter& Player) { Kill(Player); });
}

void UCorvainCheatManager::KillClientPlayer()
{
	// The class default object has no running game to act on, so it is turned away before GetWorld
	// is asked.
	UWorld* World = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The characters are listed first and killed afterwards, because Die may add or remove actors
	// and the iterator should not be walking the world while that happens.
	TArray<APlayerCharacter*> Remote;
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		// Whoever is not controlled on this machine counts as remote. Run on a client, that
		// includes the host's character.
		if (IsValid(*It) && !It->IsLocallyControlled())
		{
			Remote.Add(*It);
		}
	}
	for (APlayerCharacter* Player : Remote)
	{
		Kill(*Player);
	}
}

void UCorvainCheatManager::ToggleEnemiesCanSee()
{
	WithPlayer([](APlayerCharacter& Player) {
		// Flipped before the message is built, so the message shows the new state: 1 means that
		// enemies can see the player again.
		Player.bCanBeSeenByEnemies = !Player.bCanBeSeenByEnemies;
		CorvainCheatMessages::Show(FString::Printf(TEXT("Toggle Enemies can see Player to=%d"), Player.bCanBeSeenByEnemies ? 1 : 0), FColor::Cyan, 3.f);
	});
}

void UCorvainCheatManager::SetPlayerVisibility(bool bVisibility)
{
	WithPlayer([bVisibility](APlayerCharacter& Player) { Player.SetVisibility(bVisibility); });
}

void UCorvainCheatManager::ToggleFirstPersonCharacter()
{
	ACorvainPlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : Cast<ACorvainPlayerController>(GetPlayerController());
	const APawn* Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	if (!IsValid(Pawn))
	{
		return;
	}
	// The pawn now possessed is the toggle's only state. Nothing is remembered here, so the
	// command still picks the right direction after the pawn was changed by other means.
	if (Pawn->IsA<AFirstPersonPlayerCharacter>())
	{
		Controller->DestroyFirstPersonPawn();
	}
	else
	{
		Controller->SpawnAndPossessFirstPersonPawn();
	}
}

void UCorvainCheatManager::MPModifyPlayerHealth(int32 Players, float Value)
{
	// The finite check and the component lookup run anew for each selected player, so one without
	// a health component is skipped and the others are still changed.
	ForEachSelected(Players, [Value](APlayerCharacter& Player) { WithHealth(Player, Value, [Value](UHealthComponent& Health) { Health.ModifyHealth(Value); }); });
}

void UCorvainCheatManager::MPModifyPlayerMaxHealth(int32 Players, float Value)
{
	ForEachSelected(Players, [Value](APlayerCharacter& Player) { WithHealth(Player, Value, [Value](UHealthComponent& Health) { Health.ModifyMaxHealth(Value); }); });
}

void UCorvainCheatManager::MPSetPlayerMaxHealth(int32 Players, float Value)
{
	ForEachSelected(Players, [Value](APlayerCharacter& Player) { WithHealth(Player, Value, [Value](UHealthComponent& Health) { Health.SetMaxHealth(Value); }); });
}

void UCorvainCheatManager::MPKillPlayer(int32 Players)
{
	ForEachSelected(Players, [](APlayerCharacter& Player) { Kill(Player); });
}

void UCorvainCheatManager::MPSetPlayerGlitchState(int32 Players, int32 State, int32 Target)
{
	// Only the low byte of each argument counts: 257 is read as 1. Cutting down before the range
	// check means that the value tested is exactly the value cast to the enumeration later.
	const uint8 StateByte = static_cast<uint8>(State & 0xFF);
	const uint8 TargetByte = static_cast<uint8>(Target & 0xFF);
	// Beyond the enumerations' ends a byte names no state or target.
	if (StateByte > static_cast<uint8>(EPlayerGlitchState::GlitchedOutWithIndicatorVisible) || TargetByte > static_cast<uint8>(EPlayerGlitchTarget::NonReplicated))
	{
		return;
	}
	ForEachSelected(Players, [&](APlayerCharacter& Player) {
		Player.SetGlitchState(static_cast<EPlayerGlitchState>(StateByte), static_cast<EPlayerGlitchTarget>(TargetByte));
	});
}

void UCorvainCheatManager::MPInteract(int32 Players)
{
	ForEachSelected(Players, [](APlayerCharacter& Player) {
		// The relay is looked up from each selected character. Where none is found, that character
		// is skipped and the rest still get their call.
		if (AServerRelay* Relay = AServerRelay::Get(&Player))
		{
			Relay->Client_Interact();
		}
	});
}

// ---- Adrenaline, proficiency and sanity.

void UCorvainCheatManager::ModifyAdrenalineLevel(int32 Delta)
{
	WithPlayer([Delta](APlayerCharacter& Player) {
		// Delta is passed on with its sign and without a clamp; any limits on the level are the
		// component's to apply.
		if (UAdrenalineComponent* Adrenaline = Valid(Player.AdrenalineComponent))
		{
			Adrenaline->ModifyAdrenalineLevel(Delta);
		}
	});
}

void UCorvainCheatManager::ModifyAdrenalineStep(int32 Delta)
{
	WithPlayer([Delta](APlayerCharacter& Player) {
		if (UAdrenalineComponent* Adrenaline = Valid(Player.AdrenalineComponent))
		{
			Adrenaline->ModifyAdrenalineProgression(Delta);
		}
	});
}

void UCorvainCheatManager::MPModifyAdrenalineLevel(int32 Players, int32 Delta)
{
	ForEachSelected(Players, [Delta](APlayerCharacter& Player) {
		if (UAdrenalineComponent* Adrenaline = Valid(Player.AdrenalineComponent))
		{
			Adrenaline->ModifyAdrenalineLevel(Delta);
		}
	});
}

void UCorvainCheatManager::MPModifyAdrenalineStep(int32 Players, int32 Delta)
{
	ForEachSelected(Players, [Delta](APlayerCharacter& Player) {
		if (UAdrenalineComponent* Adrenaline = Valid(Player.FindComponentByClass<UAdrenalineComponent>()))
		{
			Adrenaline->ModifyAdrenalineProgression(Delta);
		}
	});
}

void UCorvainCheatManager::ModifyProficiency(int32 Points)
{
	WithPlayer([Points](APlayerCharacter& Player) {
		if (UProficiencyComponent* Proficiency = Valid(Player.ProficiencyComponent))
		{
			// The points become a float, which holds whole numbers exactly up to 16777216; larger
			// ones may be rounded.
			Proficiency->AddPoints(static_cast<float>(Points), true, NAME_None);
		}
	});
}

void UCorvainCheatManager::ResetProficiency()
{
	WithPlayer([](APlayerCharacter& Player) {
		if (UProficiencyComponent* Proficiency = Valid(Player.ProficiencyComponent))
		{
			Proficiency->Reset(true);
		}
	});
}

void UCorvainCheatManager::ModifySanity(float Value)
{
	// Tested before the player is looked up. Any sum with NaN is NaN again, so one bad number
	// added to a running value could not be undone by later changes.
	if (!FMath::IsFinite(Value))
	{
		return;
	}
	WithPlayer([Value](APlayerCharacter& Player) {
		if (UPlayerSanityComponent* Sanity = Valid(Player.PlayerSanity))
		{
			Sanity->ModifySanity(Value);
		}
	});
}

// ---- Meta-modifiers.

void UCorvainCheatManager::SpawnPlayerMetaModifier(FName MetaModifierName)
{
	WithPlayer([MetaModifierName](APlayerCharacter& Player) { SpawnModifier(Player, MetaModifierName); });
}

void UCorvainCheatManager::MPSpawnPlayerMetaModifier(int32 Players, FName MetaModifierName)
{
	ForEachSelected(Players, [MetaModifierName](APlayerCharacter& Player) { SpawnModifier(Player, MetaModifierName); });
}

void UCorvainCheatManager::DestroyPlayerMetaModifier(FName MetaModifierName)
{
	WithPlayer([MetaModifierName](APlayerCharacter& Player) {
		// Either lookup can fail: there may be no owner, or the player may not hold this modifier.
		// Both cases end in a null Modifier, and the command does nothing.
		const UMetaModifierOwnerComponent* Owner = Valid(Player.GetMetaModifierOwner());
		if (UMetaModifierBaseComponent* Modifier = Owner != nullptr ? Valid(Owner->GetMetaModifier(MetaModifierName)) : nullptr)
		{
			Modifier->DestroyComponent();
		}
	});
}

void UCorvainCheatManager::SpawnPlayerAllMetaModifiersOfType(EMetaModifierType ModifierType)
{
	WithPlayer([ModifierType](APlayerCharacter& Player) {
		if (UMetaModifierOwnerComponent* Owner = Valid(Player.GetMetaModifierOwner()))
		{
			// The list is complete before the first spawn and lives until the loop ends, so the
			// modifiers added on the way cannot change which names are visited.
			for (const FName& CodeName : MissingModifiersOfType(*Owner, ModifierType))
			{
				Owner->SpawnMetaModifier(CodeName);
			}
		}
	});
}

void UCorvainCheatManager::SpawnPlayerRandomMetaModifiersOfType(EMetaModifierType ModifierType, int32 Count)
{
	WithPlayer([ModifierType, Count](APlayerCharacter& Player) {
		UMetaModifierOwnerComponent* Owner = Valid(Player.GetMetaModifierOwner());
		if (Owner == nullptr)
		{
			return;
		}
		// Serves as the draw pile: each name drawn is taken out below, so one command never spawns
		// the same entry twice.
		TArray<FName> Missing = MissingModifiersOfType(*Owner, ModifierType);
		// A Count below 1 stands for 15, not for none. The loop also ends once nothing is missing,
		// so a Count of 5 with three names left spawns three.
		const int32 Limit = Count < 1 ? 15 : Count;
		for (int32 Spawned = 0; Spawned < Limit && Missing.Num() > 0; ++Spawned)
		{
			// The shared 15-bit generator, scaled as the tools that replay a draw expect.
			const int32 Num = Missing.Num();
			// With four names left, a roll of 16384 gives about 2.0001 and so index 2. The top
			// roll of 32767 scales to about 4, one past the end, and the Min brings it back to 3.
			const int32 Index = FMath::Min(Num - 1, FMath::FloorToInt(static_cast<float>(std::rand()) * (1.f / 32767.f) * Num));
			Owner->SpawnMetaModifier(Missing[Index]);
			// RemoveAt keeps the order of the remaining names. A removal that swaps in the last
			// element would make the same rolls pick other modifiers from the second draw on.
			Missing.RemoveAt(Index);
		}
	});
}

// ---- Money, keys and items.

void UCorvainCheatManager::ModifyMoney(int32 Value)
{
	UInventory* Inventory = GetPlayerInventory();
	if (Inventory == nullptr)
	{
		return;
	}
	// Read before the change and again for the log line, so the log shows what really happened to
	// the balance and not what was asked for. If nothing was taken, both numbers are equal.
	const int32 Before = Inventory->GetMoney();
	// The sign picks the call, and the inventory gets a positive amount for a removal: -50 becomes
	// TryRemoveMoney(50). Zero goes to AddMoney and is logged like any other value.
	if (Value < 0)
	{
		// The most negative value has no positive counterpart: nothing holds that much.
		if (Value != MIN_int32)
		{
			Inventory->TryRemoveMoney(-Value);
		}
	}
	else
	{
		Inventory->AddMoney(Value);
	}
	CorvainCheatMessages::Log(FString::Printf(TEXT("ModifyMoney: money %d -> %d"), Before, Inventory->GetMoney()));
}

void UCorvainCheatManager::ModifyPlayerKeys(const FString& KeyType, int32 Value)
{
	// KeyType is captured by reference, which saves a copy of the string but ties the lambda to
	// this call; it must not be stored to run later.
	WithPlayer([&](APlayerCharacter& Player) { ModifyKeysOf(Player, KeyType, Value); });
}

void UCorvainCheatManager::MPModifyPlayerKeys(int32 Players, const FString& KeyType, int32 Value)
{
	ForEachSelected(Players, [&](APlayerCharacter& Player) { ModifyKeysOf(Player, KeyType, Value); });
}

void UCorvainCheatManager::UnlockItem(const FString& ItemClass)
{
	UClass* Class = FClassUtil::GetClassByName(ItemClass, true);
	UInventory* Inventory = GetPlayerInventory();
	// A name that resolves to some other kind of class is refused here, since the lookup goes by
	// name alone. The null test has to come before IsChildOf.
	if (Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()) && Inventory != nullptr)
	{
		Inventory->UnlockItem(Class);
	}
}

void UCorvainCheatManager::UnlockAllItems()
{
	UInventory* Inventory = GetPlayerInventory();
	// The inventory serves as the context for finding the loot manager, so one null test on Loot
	// below covers both.
	ULootManager* Loot = Inventory != nullptr ? ULootManager::Get(Inventory) : nullptr;
	if (Loot == nullptr)
	{
		return;
	}
	TArray<TSubclassOf<AActor>> Classes;
	Loot->GetAllItemClasses(Classes);
	for (const TSubclassOf<AActor>& Class : Classes)
	{
		// The loot manager's list is typed only as actors. Entries that are not collectibles are
		// passed over, the same condition UnlockItem sets for a single class.
		if (Class->IsChildOf(ACollectibleBase::StaticClass()))
		{
			Inventory->UnlockItem(Class.Get());
		}
	}
}

void UCorvainCheatManager::SwitchPlayerWeapon(const FString& WeaponClassName)
{
	UClass* Class = FClassUtil::GetClassByName(WeaponClassName, true);
	APlayerCharacter* Player = GetOuterPlayerCharacter();
	// All three conditions are settled before any spawn data is built, so a mistyped weapon name
	// leaves the player's present weapon alone.
	if (Class == nullptr || !Class->IsChildOf(APlayerWeapon::StaticClass()) || Player == nullptr)
	{
		return;
	}
	TArray<FSpawnArg> SpawnArgs;
	TArray<FWeaponCollectibleMetaModifier> Modifiers;
	// Must come before the spawn below, which takes the same two arrays. They start out empty, and
	// the player's exploration progress goes into this call.
	AWeaponCollectible::GetSpawnArgs(SpawnArgs, Modifiers, Class, 0, UProgressManager::GetExplorationProgress(Player), false);
	Player->SpawnAndCollectWeapon(Class, SpawnArgs, Modifiers, true);
}

void UCorvainCheatManager::ReplaceConsumables()
{
	if (UInventory* Inventory = GetPlayerInventory())
	{
		Inventory->ReplaceConsumables();
	}
}
