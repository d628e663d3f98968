// Connecting a modifier: its standing effects on the owner, and exactly the owner events its
// settings need; disconnecting takes both back. The one-shot effects of a connect (the next shop
// closed, curses removed, children spawned) stay.
#include "Components/CapsuleComponent.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/MetaModifierVisualActorInterface.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Math/RandomStream.h"

// Joins a modifier to its owner's events, applies its standing effects and undoes both on
// disconnect. DoConnect runs the health, room, player and world steps in that order, and each step
// joins an event where a setting needs it. Leaving is not selective: unbinding walks the ForEach
// lists below and drops the modifier from every event on them. An event joined here must therefore
// be on those lists, or be removed by hand as the weapon's upgrade event is, or the binding
// outlasts the disconnect. The flag bOwnerEventsUnbound links the two halves: the group unbinding
// sets it, and the next DoConnect reads and clears it.
DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierConnect, Log, All);

// A modifier known to be on none of the owner's events skips AddUnique's walk of lists that grow
// with every modifier bound; the lists end the same.
#define JOIN_OWNER_EVENT(Event, Handler) (bFresh ? (Event).AddDynamic(this, Handler) : (Event).AddUniqueDynamic(this, Handler))

namespace
{
	// An unset class gives false, and so does a class of another family, so a setting filled with
	// the wrong kind of class counts as not set. The base class itself passes, since IsChildOf
	// includes equality.
	bool IsClassOf(const UClass* Class, const UClass* Base)
	{
		return Class != nullptr && Class->IsChildOf(Base);
	}

	bool IsActorClass(const UClass* Class)
	{
		return IsClassOf(Class, AActor::StaticClass());
	}

	// Either half is enough: a bullet type, or an actor class for the damage shape.
	bool IsBulletEventSet(const FMetaModifierBulletEvent& Event)
	{
		return IsClassOf(Event.Bullet.Get(), UBulletType::StaticClass()) || IsActorClass(Event.DamageShapeActorClass.Get());
	}

	// All three values must be positive; a chain with damage 10 and radius 300 but count 0 counts
	// as not set, and no event is joined for it.
	bool IsChainSet(const FMetaModifierChainDamage& Chain)
	{
		return Chain.Damage > 0.f && Chain.Radius > 0.f && Chain.Count > 0;
	}

	// A uniform draw in [0, 1] of the process-wide generator.
	float SharedDraw()
	{
		return static_cast<float>(FMath::Rand()) / 32767.f;
	}

	// The owner's components whose events a modifier binds. A player holds them as members: its
	// dozens of modifiers need not each walk its components (themselves among them) to find them.
	struct FOwnerEventSources
	{
		// A non-player owner is searched by class and is dereferenced without a check, so callers
		// pass a valid owner. The pointers are raw and meant for one walk over the events, not for
		// keeping.
		explicit FOwnerEventSources(ACorvainCharacter* Owner)
		{
			Player = Cast<APlayerCharacter>(Owner);
			Inventory = Player != nullptr ? Player->Inventory : Owner->FindComponentByClass<UInventory>();
			LootSpawner = Player != nullptr ? Player->LootSpawner : Owner->FindComponentByClass<ULootSpawnerComponent>();
			Dash = Player != nullptr ? Player->DashAbilityComponent : Owner->FindComponentByClass<UDashAbilityComponent>();
			// The alternate fire stays null for a non-player owner; its events are joined in the
			// player steps alone, so there is nothing to find there.
			AltFire = Player != nullptr ? Player->GetAltFireComponent() : nullptr;
		}

		APlayerCharacter* Player = nullptr;
		UInventory* Inventory = nullptr;
		ULootSpawnerComponent* LootSpawner = nullptr;
		UDashAbilityComponent* Dash = nullptr;
		UAltFireComponent* AltFire = nullptr;
	};

	// Every event of the owner's world the handlers may join.
	void ForEachWorldEvent(const UWorld* World, TFunctionRef<void(FMulticastScriptDelegate&)> Visit)
	{
		// These objects belong to the world, not to the owner, so they are visited even when the
		// owner character is already gone. Each is checked, as any of them may be absent.
		if (UProgressManager* Progress = UProgressManager::Get(World))
		{
			Visit(Progress->OnRoomCleared);
			Visit(Progress->OnRoomExplored);
		}
		if (ACorvainGameState* GameState = World != nullptr ? World->GetGameState<ACorvainGameState>() : nullptr)
		{
			Visit(GameState->OnPlayerInteract);
		}
		if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(World))
		{
			Visit(Social->OnClarityChanged);
		}
	}

	void ForEachPlayerEvent(APlayerCharacter& Player, TFunctionRef<void(FMulticastScriptDelegate&)> Visit)
	{
		// The events have different signatures but share FMulticastScriptDelegate as their base,
		// so one list can hold them. It holds pointers because a removal has to reach the live
		// event and not a copy of it.
		for (FMulticastScriptDelegate* Event : std::initializer_list<FMulticastScriptDelegate*>{&Player.OnPlayerLanded, &Player.OnPlayerJumped, &Player.OnItemCollected,
				 &Player.OnItemBought, &Player.OnEnemyDamaged, &Player.OnActorKilled, &Player.OnDodgedEnemy, &Player.OnMainWeaponChanged, &Player.OnWeaponUpgraded,
				 &Player.OnHealthSacrificed, &Player.OnActorStaggered})
		{
			Visit(*Event);
		}
		Visit(Player.PlayerSanity->OnSanityChanged);
		Visit(Player.AdrenalineComponent->OnAdrenalineLevelChanged);
		Visit(Player.AdrenalineComponent->OnAdrenalineReset);
		Visit(Player.MaxHealthUpgrade->OnConsumed);
		Visit(Player.MaxHealthUpgrade->OnChanged);
		if (Player.CurrentGun != nullptr)
		{
			Visit(Player.CurrentGun->OnReloadMinigameSuccess);
		}
	}

	// Every event of the owner and its components the handlers may join.
	void ForEachOwnerEvent(ACorvainCharacter* Owner, TFunctionRef<void(FMulticastScriptDelegate&)> Visit)
	{
		// Whatever the connect steps join on the character or its components must be reachable
		// from here. Inventory, loot spawner, dash, alternate fire and capsule may be missing and
		// are checked; the health component is taken as present.
		const FOwnerEventSources Sources(Owner);
		if (UInventory* Inventory = Sources.Inventory)
		{
			for (FMulticastScriptDelegate* Event : std::initializer_list<FMulticastScriptDelegate*>{
					 &Inventory->OnInventoryItemConsume, &Inventory->OnNoConsumeConsumable, &Inventory->OnNoConsumeKey, &Inventory->OnKeyAmountChanged, &Inventory->OnKeyUsed})
			{
				Visit(*Event);
			}
		}
		if (Sources.Player != nullptr)
		{
			ForEachPlayerEvent(*Sources.Player, Visit);
		}
		if (ULootSpawnerComponent* Spawner = Sources.LootSpawner)
		{
			Visit(Spawner->OnSpawnLoot);
		}
		UHealthComponent* Health = Owner->GetHealthComponent();
		for (FMulticastScriptDelegate* Event : std::initializer_list<FMulticastScriptDelegate*>{
				 &Health->OnLowHealthModeChanged, &Health->OnHealthChanged, &Health->OnDamageTaken, &Health->OnDamageAbsorbed, &Health->OnHealed})
		{
			Visit(*Event);
		}
		if (UDashAbilityComponent* Dash = Sources.Dash)
		{
			Visit(Dash->OnDashStart);
			Visit(Dash->OnDashStop);
		}
		if (UAltFireComponent* AltFire = Sources.AltFire)
		{
			Visit(AltFire->OnAltFireUsed);
			Visit(AltFire->OnReadyToUse);
		}
		// No connect step joins this event: HandleDashStart does, and HandleDashStop leaves it. A
		// modifier disconnected in the middle of a dash gets no stop call any more, so without
		// this visit its overlap handler would stay bound.
		if (UCapsuleComponent* Capsule = Owner->GetCapsuleComponent())
		{
			Visit(Capsule->OnComponentBeginOverlap);
		}
	}
}

// Looks at the types alone, not at whether the event has an effect, so an event with a type but no
// effect still makes the connect steps join.
bool UMetaModifierComponent::HasEventOfType(EMetaModifierEventType EventType) const
{
	return EventA.Type == EventType || EventB.Type == EventType;
}

// ---- Connect

void UMetaModifierComponent::DoConnect()
{
	// The flag is read and then cleared before the owner check, so it is down as soon as anything
	// may be bound. If it stayed up, UnbindOwnerEvents would return early and leave the new
	// bindings in place. The steps receive the old value as bFresh, the name the join macro
	// expects in scope. AddDynamic does not tolerate a duplicate, so a connect must join each pair
	// of event and handler once at most.
	const bool bFresh = bOwnerEventsUnbound;
	bOwnerEventsUnbound = false;
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (!IsValid(Owner))
	{
		return;
	}
	ConnectHealth(*Owner, bFresh);
	ConnectRooms(bFresh);
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(Owner))
	{
		ConnectPlayer(*Player, bFresh);
	}
	ConnectWorld(bFresh);
}

void UMetaModifierComponent::ConnectHealth(ACorvainCharacter& Owner, bool bFresh)
{
	// OnOwnerDamageTaken serves many settings, so one condition gathers them all. Regeneration and
	// drain are among them because that handler refreshes them after a hit. A new effect in the
	// handler needs its setting added here, or it does nothing for modifiers that have no other
	// reason to join.
	UHealthComponent* Health = Owner.GetHealthComponent();
	if (bInvincibility)
	{
		Health->RequestInvulnerabilityEnable();
	}
	const bool bHitMatters = IsBulletEventSet(OwnerHitBulletEvent) || bAbsorbAllDamage || LoseMoneyPercentOnDamage > 0.f || DamageReceivedUntilRemoved > 0.f
		|| HealthRegenPerSecond > 0.f || HealthDrainPerSecond > 0.f || DamageCountUntilRemoved > 0 || DamageReceivedModifySanity != 0.f
		|| HasEventOfType(EMetaModifierEventType::OwnerDamage) || OwnerHitInstigatorHealAmount > 0.f;
	if (bHitMatters)
	{
		JOIN_OWNER_EVENT(Health->OnDamageTaken, &UMetaModifierComponent::OnOwnerDamageTaken);
	}
	if (DamageReceivedModifierPercent != 0)
	{
		// Added as a signed amount and taken back by adding its negative in DoDisconnect: 20 on
		// connect, -20 on disconnect. The setting must not change in between, or a remainder stays
		// on the owner.
		Health->AddDamageModifier(DamageReceivedModifierPercent);
	}
	if (bAbsorbAllDamage)
	{
		JOIN_OWNER_EVENT(Health->OnDamageAbsorbed, &UMetaModifierComponent::OnDamageAbsorbed);
	}
	if (HasEventOfType(EMetaModifierEventType::Heal))
	{
		JOIN_OWNER_EVENT(Health->OnHealed, &UMetaModifierComponent::HandleOwnerHealed);
	}
}

void UMetaModifierComponent::ConnectRooms(bool bFresh)
{
	UProgressManager* Progress = UProgressManager::Get(this);
	// Without a progress manager there are no room events to join, and the steps after this one
	// still run.
	if (Progress == nullptr)
	{
		return;
	}
	if (HasEventOfType(EMetaModifierEventType::RoomCleared))
	{
		JOIN_OWNER_EVENT(Progress->OnRoomCleared, &UMetaModifierComponent::HandleRoomCleared);
	}
	if (HasEventOfType(EMetaModifierEventType::RoomExplored))
	{
		JOIN_OWNER_EVENT(Progress->OnRoomExplored, &UMetaModifierComponent::HandleRoomExplored);
	}
}

void UMetaModifierComponent::ConnectPlayer(APlayerCharacter& Player, bool bFresh)
{
	// A handle still valid from an earlier push blocks a second one, so connecting again does not
	// stack the same effects twice.
	if (!GameplayEffects.IsEmpty() && !UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(AppliedGameplayEffects))
	{
		AppliedGameplayEffects = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(&Player, GameplayEffects, EGameplayEffectStackType::DefaultStack);
	}
	UAltFireComponent* AltFire = Player.GetAltFireComponent();
	if (AltFireCooldownOneOffAdjustment != 0.f && AltFire != nullptr)
	{
		AltFire->ModifyCurrentCooldown(AltFireCooldownOneOffAdjustment);
	}
	ConnectPlayerInventory(Player, bFresh);
	ConnectPlayerEvents(Player, bFresh);
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		// These two go on the enemy manager, not on the owner, so they act on the enemies at
		// large. DisconnectPlayer adds the negated values to take them back.
		if (EnemyMovementSpeedModifierPercent != 0)
		{
			Enemies->AddSpeedModifier(EnemyMovementSpeedModifierPercent);
		}
		if (EnemyAggressionModifierPercent != 0.f)
		{
			Enemies->AddAggressionModifier(EnemyAggressionModifierPercent);
		}
	}
	UInventory* Inventory = Player.Inventory;
	if (ShopPriceModifierPercent != 0 || BoughtItemsUntilRemoved > 0)
	{
		JOIN_OWNER_EVENT(Player.OnItemBought, &UMetaModifierComponent::OnOwnerItemBought);
	}
	// Coins, money bounds, fragments and keys all hang on this one inventory event, so a setting
	// about money alone joins it too.
	const bool bKeysMatter = SanityModifiedPerCoinCollected != 0.f || MinAcceptableMoney > 0 || MaxAcceptableMoney > 0 || FMath::Abs(HealthRegainedByMoneyCollected) > 0.00000001f
		|| RequiresImpossibleFragments > 0 || KeysCollectedUntilRemoved > 0 || HasEventOfType(EMetaModifierEventType::KeysChanged);
	if (bKeysMatter)
	{
		JOIN_OWNER_EVENT(Inventory->OnKeyAmountChanged, &UMetaModifierComponent::OnOwnerKeyAmountChanged);
	}
	// The order of the tests matters. A chance of 0 is ruled out first, because a draw of exactly
	// 0 would pass the comparison; a chance of 1 always passes, as the draw is at most 1. The draw
	// comes last, so a player not controlled locally takes no number from the shared generator.
	if (NextShopClosedChance > 0.f && Player.IsLocallyControlled() && SharedDraw() <= NextShopClosedChance)
	{
		CloseNextShop();
	}
	if (bRemoveCurses && Inventory != nullptr)
	{
		RemoveCurses(Player);
	}
	UPlayerSanityComponent* Sanity = Player.PlayerSanity;
	if (SanityValueMaxDelta != 0.f || SanityValueMinDelta != 0.f)
	{
		// Every listener takes the new sanity limits into account.
		Sanity->OnSanityChanged.Broadcast(0.f, Sanity->GetSanityPercent(), false, Sanity->GetSanityState());
	}
	ConnectPlayerAbilities(Player, bFresh);
}

void UMetaModifierComponent::ConnectPlayerInventory(APlayerCharacter& Player, bool bFresh)
{
	UInventory* Inventory = Player.Inventory;
	if (ConsumeItemsUntilRemoved > 0 || HasEventOfType(EMetaModifierEventType::ConsumeConsumable))
	{
		JOIN_OWNER_EVENT(Inventory->OnInventoryItemConsume, &UMetaModifierComponent::HandleInventoryItemConsume);
	}
	// Stricter than HasEventOfType: the event must also have an effect. Either spare type, in
	// either event, joins both spare events below, and each handler passes on its own event type.
	const auto Spares = [](const FMetaModifierCombinationEvent& Event) {
		return Event.HasEffect() && (Event.Type == EMetaModifierEventType::NoConsumeKey || Event.Type == EMetaModifierEventType::NoConsumeConsumable);
	};
	const bool bSpareEvents = Spares(EventA) || Spares(EventB);
	// The key counter joins the spare event as well as the use event in ConnectPlayerEvents,
	// because a door key that was used but not consumed still counts as used.
	if (bSpareEvents || KeysUsedUntilRemoved > 0)
	{
		JOIN_OWNER_EVENT(Inventory->OnNoConsumeKey, &UMetaModifierComponent::HandleNoConsumeKey);
	}
	if (bSpareEvents || ConsumeItemsUntilRemoved >= 1)
	{
		JOIN_OWNER_EVENT(Inventory->OnNoConsumeConsumable, &UMetaModifierComponent::HandleNoConsumeConsumable);
	}
	USimpleAttributeComponent* Upgrades = Player.MaxHealthUpgrade;
	if (MaxHealthUpgradeAdd != 0)
	{
		// Works from the current maximum, so several modifiers add up in any order. With a maximum
		// of 5 and an addition of 2 the connect sets 7, and the disconnect subtracts 2 from
		// whatever the maximum is by then.
		Upgrades->SetMax(Upgrades->GetMax() + MaxHealthUpgradeAdd);
	}
	if (MaxHealthUpgradeAmountUntilRemoved > 0)
	{
		JOIN_OWNER_EVENT(Upgrades->OnChanged, &UMetaModifierComponent::HandleMaxHealthUpgradeChanged);
	}
	if (MaxHealthUpgradeModifyMaxSanity != 0.f)
	{
		JOIN_OWNER_EVENT(Upgrades->OnConsumed, &UMetaModifierComponent::HandleMaxHealthUpgradeConsumed);
	}
}

// The player's own events, in the order content sees them bound.
void UMetaModifierComponent::ConnectPlayerEvents(APlayerCharacter& Player, bool bFresh)
{
	// A bounce factor of 1 is the neutral value, so anything else joins both the jump and the
	// landing event.
	if (LandingBounceFactor != 1.f || HasEventOfType(EMetaModifierEventType::PlayerJump))
	{
		JOIN_OWNER_EVENT(Player.OnPlayerJumped, &UMetaModifierComponent::OnOwnerJumped);
	}
	if (DamageOnHardLanding > 0.f || LandingBounceFactor != 1.f || HasEventOfType(EMetaModifierEventType::PlayerLand))
	{
		JOIN_OWNER_EVENT(Player.OnPlayerLanded, &UMetaModifierComponent::OnOwnerLanding);
	}
	if (bFullHealthOnKeyUse || DamageOnKeyUse > 0.f || KeysUsedUntilRemoved > 0)
	{
		JOIN_OWNER_EVENT(Player.Inventory->OnKeyUsed, &UMetaModifierComponent::OnOwnerKeyUsed);
	}
	ACorvainGameState* GameState = ACorvainGameState::Get(this);
	// The interact event belongs to the game state, not to this player, so the handler has to sort
	// out whose interaction it was.
	if ((bFullHealthOnDoorUnlock || InteractsUntilRemoved > 0) && GameState != nullptr)
	{
		JOIN_OWNER_EVENT(GameState->OnPlayerInteract, &UMetaModifierComponent::OnPlayerInteract);
	}
	if (SanityGainedUntilRemoved > 0.f)
	{
		JOIN_OWNER_EVENT(Player.PlayerSanity->OnSanityChanged, &UMetaModifierComponent::OnOwnerSanityChanged);
	}
	// Spawning a child on collection needs both a collectible class and a child name; one without
	// the other does not join the event.
	const bool bCollectMatters = DamageOnManualCollecting > 0.f || ItemsCollectedUntilRemoved > 0 || ModsCollectedUntilRemoved > 0
		|| (IsClassOf(SpawnOnItemCollectClass.Get(), ACollectibleBase::StaticClass()) && !SpawnOnItemCollectChildName.IsNone())
		|| HasEventOfType(EMetaModifierEventType::Collect);
	// Collection counts on the host only.
	if (bCollectMatters && Player.GetLocalRole() == ROLE_Authority)
	{
		JOIN_OWNER_EVENT(Player.OnItemCollected, &UMetaModifierComponent::OnOwnerItemCollected);
	}
	// One handler serves kill counters, sanity changes, spawns, bullets, splitting and chains. As
	// with the damage condition in ConnectHealth, an effect added to HandleOwnerKilledActor needs
	// its setting here.
	const bool bKillsMatter = KillEliteModifySanity != 0.f || KillBossModifySanity != 0.f || KillsUntilRemoved >= 1 || BossKillsUntilRemoved >= 1
		|| IsActorClass(EnemyKillSpawnActor.Get()) || IsBulletEventSet(EnemyKillBulletEvent) || bEnemiesSplitOnDeath || SimultaneousKillsUntilRemoved > 0
		|| IsChainSet(MeleeKillChainDamage) || HasEventOfType(EMetaModifierEventType::EnemyKill);
	if (bKillsMatter)
	{
		JOIN_OWNER_EVENT(Player.OnActorKilled, &UMetaModifierComponent::HandleOwnerKilledActor);
	}
	if (HasEventOfType(EMetaModifierEventType::Stagger))
	{
		JOIN_OWNER_EVENT(Player.OnActorStaggered, &UMetaModifierComponent::HandleOwnerStaggeredActor);
	}
	if (IsBulletEventSet(EnemyHitBulletEvent) || HasEventOfType(EMetaModifierEventType::EnemyDamage) || DamageToHealthConversionMultiplier > 0.f)
	{
		JOIN_OWNER_EVENT(Player.OnEnemyDamaged, &UMetaModifierComponent::OnOwnerDamagedEnemy);
	}
	if ((PerfectDodgeExplosionDamage > 0.f && PerfectDodgeExplosionRadius > 0.f) || PerfectDodgesUntilRemoved != 0 || !PerfectDodgeChildName.IsNone() || PerfectDodgeModifySanity != 0.f)
	{
		JOIN_OWNER_EVENT(Player.OnDodgedEnemy, &UMetaModifierComponent::OnOwnerDodgedEnemy);
	}
	if (GunUpgradesUntilRemoved > 0 || bResetProficiencyOnMainGunUpgrade)
	{
		JOIN_OWNER_EVENT(Player.OnWeaponUpgraded, &UMetaModifierComponent::OnOwnerGunUpgraded);
	}
	if (HealthSacrificedUntilRemoved > 0.f)
	{
		JOIN_OWNER_EVENT(Player.OnHealthSacrificed, &UMetaModifierComponent::OnOwnerHealthSacrificed);
	}
}

// The weapon, disabling, dash, alternate fire, children, loot and adrenaline steps.
void UMetaModifierComponent::ConnectPlayerAbilities(APlayerCharacter& Player, bool bFresh)
{
	const bool bReloadsMatter = ActiveReloadsUntilRemoved > 0 || ActiveReloadReceiveDamage > 0.f || ActiveReloadModifySanity != 0.f || !ActiveReloadChildName.IsNone()
		|| IsChainSet(ActiveReloadChainDamage) || HasEventOfType(EMetaModifierEventType::ActiveReload);
	if (bReloadsMatter)
	{
		JOIN_OWNER_EVENT(Player.OnMainWeaponChanged, &UMetaModifierComponent::HandleMainWeaponChanged);
		// The event reports later weapon changes, so the gun already in hand is passed to the
		// handler directly; without this, reload effects would wait for the next weapon change.
		if (Player.CurrentGun != nullptr)
		{
			HandleMainWeaponChanged(Player.CurrentGun, nullptr);
		}
	}
	if (!DisableMetaModifierTypes.IsEmpty())
	{
		// Passes no candidate of its own, so the choice comes from the modifiers the connection
		// holds. On a client the call returns at once, because the choice needs authority.
		SelectDisabledMetaModifier(Player.GetMetaModifierConnection(), NAME_None);
		// A client may hold the host's choice from before this connect, when no disabler was
		// connected to find the chosen one off: it looks again now.
		if (!HasModifierAuthority())
		{
			OnRep_SelectedDisabledMetaModifier();
		}
	}
	UDashAbilityComponent* Dash = Player.DashAbilityComponent;
	// Dash damage needs both dash events: the start puts the overlap handler on the capsule and
	// the stop takes it off. With the start alone, touching an enemy after the dash would still
	// hurt it.
	if (DashEnemyCollisionCauseDamage > 0.f || HasEventOfType(EMetaModifierEventType::DashStart))
	{
		JOIN_OWNER_EVENT(Dash->OnDashStart, &UMetaModifierComponent::HandleDashStart);
	}
	if (DashEnemyCollisionCauseDamage > 0.f || HasEventOfType(EMetaModifierEventType::DashStop))
	{
		JOIN_OWNER_EVENT(Dash->OnDashStop, &UMetaModifierComponent::HandleDashStop);
	}
	if (UAltFireComponent* AltFire = Player.GetAltFireComponent())
	{
		if (HasEventOfType(EMetaModifierEventType::AltFireUse))
		{
			JOIN_OWNER_EVENT(AltFire->OnAltFireUsed, &UMetaModifierComponent::HandleAltFireUse);
		}
		if (HasEventOfType(EMetaModifierEventType::AltFireReady))
		{
			JOIN_OWNER_EVENT(AltFire->OnReadyToUse, &UMetaModifierComponent::HandleAltFireReady);
		}
	}
	SpawnChild(ChildMetaModToSpawn);
	if (LootSpawnWeightGroup != ECollectibleDropGroup::UNKNOWN)
	{
		JOIN_OWNER_EVENT(Player.LootSpawner->OnSpawnLoot, &UMetaModifierComponent::HandleSpawnLoot);
	}
	UAdrenalineComponent* Adrenaline = Player.AdrenalineComponent;
	if (!IsValid(Adrenaline))
	{
		return;
	}
	// Makes up for levels reached before the connect: at level 3 three children are spawned, at
	// level 0 or without a child name none.
	for (int32 Level = 0; Level < Adrenaline->GetAdrenalineLevel() && !AdrenalineChildModToSpawnOnEachAdrenalineLevelGain.IsNone(); ++Level)
	{
		SpawnChild(AdrenalineChildModToSpawnOnEachAdrenalineLevelGain);
	}
	if (HasEventOfType(EMetaModifierEventType::AdrenalineReset))
	{
		JOIN_OWNER_EVENT(Adrenaline->OnAdrenalineReset, &UMetaModifierComponent::HandleAdrenalineReset);
	}
}

// The steps for any owner that follow the player's.
void UMetaModifierComponent::ConnectWorld(bool bFresh)
{
	// The manager is looked up only when a clarity counter is set, so a null here also means the
	// setting is unused.
	UCorvainSocialManager* Social = ClarityUntilRemoved > 0.f ? UCorvainSocialManager::Get(this) : nullptr;
	if (Social != nullptr)
	{
		JOIN_OWNER_EVENT(Social->OnClarityChanged, &UMetaModifierComponent::HandleClarityChanged);
	}
	RefreshRegenDrain();
	// GetOwner is the actor that holds this component and can be a weapon, while
	// CachedOwnerCharacter is the character the effects apply to. The upgrade event is joined on
	// the weapon itself, which is why both unbinding methods treat it apart from the lists.
	APlayerWeapon* Weapon = Cast<APlayerWeapon>(GetOwner());
	if (IsValid(Weapon) && !Weapon->IsActorBeingDestroyed() && bFullHealthOnUpgrade)
	{
		JOIN_OWNER_EVENT(Weapon->OnGunUpgraded, &UMetaModifierComponent::OnOwningGunUpgraded);
	}
	// A node already recorded blocks a second choice, so connecting again does not switch off
	// another one.
	if (bDisableSkillNode && DisabledSkillNodeComponent == nullptr)
	{
		DisableSkillNode();
	}
	// The modifier's own Connect event runs after all the joins above, so what it sets off can
	// already reach this modifier's handlers.
	TryTriggerOnEvent(EMetaModifierEventType::Connect, false, nullptr, nullptr);
	if (bComboModSwitchOnConnect && IsValid(OwnerComponent))
	{
		OwnerComponent->ComboModSwitch(ComboModSwitchType, ComboModSwitchSrcType1, ComboModSwitchSrcType2, ComboModSwitchDstType1, ComboModSwitchDstType2);
	}
	AActor* Visual = GetOrSpawnVisualActor();
	if (IsValid(Visual) && Visual->GetClass()->ImplementsInterface(UMetaModifierVisualActorInterface::StaticClass()))
	{
		IMetaModifierVisualActorInterface::Execute_ConnectVisualActor(Visual, this);
	}
}

void UMetaModifierComponent::CloseNextShop()
{
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(this);
	// The save is marked dirty only when the flag really changes, so a second modifier closing the
	// same shop causes no further write.
	if (Save != nullptr && !Save->GameState.bNextShopClosed)
	{
		Save->GameState.bNextShopClosed = true;
		Save->MarkAsDirty(ESavePriority::High);
	}
}

void UMetaModifierComponent::RemoveCurses(APlayerCharacter& Player)
{
	TArray<UMetaModifierBaseComponent*> Curses;
	Player.Inventory->GetCurses(Curses);
	// Each curse removed uses one activation; the pending one is consumed after the attach.
	for (UMetaModifierBaseComponent* Curse : Curses)
	{
		// Example with 3 activations and none pending: the first curse sets the pending mark, the
		// second lowers the count to 2, the third to 1, and the fourth stops here. Three curses
		// are gone, and the last activation is left for the pending mark to consume. A count of 0
		// never equals 1 and is never lowered, so every curse is removed.
		if (bConsumeActivationPending && ActivationsUntilRemoved == 1)
		{
			break;
		}
		if (IsValid(Curse))
		{
			Curse->DestroyComponent(false);
		}
		if (!bConsumeActivationPending)
		{
			bConsumeActivationPending = true;
		}
		else if (ActivationsUntilRemoved > 1)
		{
			--ActivationsUntilRemoved;
		}
	}
}

void UMetaModifierComponent::DisableSkillNode()
{
	TArray<UMetaModifierComponent*> Nodes;
	CachedOwnerCharacter->GetMetaModifiersOfType(EMetaModifierType::SkillTreeNode, Nodes);
	// This modifier can be a skill tree node itself and must not pick itself.
	Nodes.Remove(this);
	if (Nodes.IsEmpty())
	{
		return;
	}
	// The replicated seed, not the shared generator: both peers disable the same node.
	FRandomStream Stream(RepData.RandomSeed);
	// Scales a draw to an index: with 4 nodes a draw of 0.6 gives 2.4 and so index 2. The Min
	// keeps the index in range should the product round up to the count. The seed fixes only the
	// draw, so both peers agree only if they also list the nodes in the same order.
	const int32 Count = Nodes.Num();
	UMetaModifierComponent* Node = Nodes[FMath::Min(Count - 1, FMath::FloorToInt(Stream.FRand() * Count))];
	// The node and its name are recorded before the detach, so anything the detach sets off
	// already finds the choice made.
	DisabledSkillNodeComponent = Node;
	DisableSkillNodeCodeName = Node->CodeName;
	Node->DetachFromOwner();
}

// ---- Disconnect

void UMetaModifierComponent::DoDisconnect()
{
	// Unbinding comes first, so the health, sanity and upgrade changes made further down do not
	// run this modifier's own handlers.
	UnbindOwnerEvents();
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (IsValid(Owner))
	{
		UHealthComponent* Health = Owner->GetHealthComponent();
		if (bInvincibility)
		{
			Health->RequestInvulnerabilityDisable();
		}
		if (DamageReceivedModifierPercent != 0)
		{
			Health->AddDamageModifier(-DamageReceivedModifierPercent);
		}
		if (APlayerCharacter* Player = Cast<APlayerCharacter>(Owner))
		{
			DisconnectPlayer(*Player);
		}
		// Runs after the damage modifier was taken back, so this modifier's own percentage no
		// longer bears on the damage dealt here.
		DealHealthWhenRemoved();
		if (!SelectedDisabledMetaModifier.IsNone())
		{
			// The name is copied and then cleared before the held modifier is told to attach. If
			// it were still set when that modifier checks its conditions, it would find itself
			// disabled and stay off.
			const FName Chosen = SelectedDisabledMetaModifier;
			SelectedDisabledMetaModifier = NAME_None;
			UMetaModifierBaseComponent* Held = IsValid(OwnerComponent) ? OwnerComponent->GetMetaModifier(Chosen) : nullptr;
			if (Held != nullptr)
			{
				Held->AttachNextTick();
			}
		}
	}
	TryTriggerOnEvent(EMetaModifierEventType::Disconnect, false, nullptr, nullptr);
	if (IsValid(VisualActor) && VisualActor->GetClass()->ImplementsInterface(UMetaModifierVisualActorInterface::StaticClass()))
	{
		IMetaModifierVisualActorInterface::Execute_DisconnectVisualActor(VisualActor, this);
	}
}

void UMetaModifierComponent::DisconnectPlayer(APlayerCharacter& Player)
{
	if (MaxHealthUpgradeAdd != 0)
	{
		// Subtracts from the current maximum instead of restoring a remembered one, so additions
		// made by other modifiers in the meantime survive.
		Player.MaxHealthUpgrade->SetMax(Player.MaxHealthUpgrade->GetMax() - MaxHealthUpgradeAdd);
	}
	// The enemy manager's modifiers pair up only when a manager is there at both moments.
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		if (EnemyMovementSpeedModifierPercent != 0)
		{
			Enemies->AddSpeedModifier(-EnemyMovementSpeedModifierPercent);
		}
		if (EnemyAggressionModifierPercent != 0.f)
		{
			Enemies->AddAggressionModifier(-EnemyAggressionModifierPercent);
		}
	}
	// The attach's sanity change, when it made one.
	if (AppliedModifySanity != 0.f)
	{
		ModifyOwnerSanity(-AppliedModifySanity);
		// Zeroed so that a second disconnect does not take the same sanity change back again.
		AppliedModifySanity = 0.f;
	}
}

void UMetaModifierComponent::DealHealthWhenRemoved()
{
	const UHealthComponent* Health = CachedOwnerCharacter->GetHealthComponent();
	// Brings the owner down to a set health, and never up: with 80 health and a setting of 30 it
	// deals 50 damage, and at 30 or less it does nothing. It deals damage on the authority alone,
	// so the loss is not applied on both peers.
	if (!(HealthWhenRemoved > 0.f) || CachedOwnerCharacter->GetLocalRole() != ROLE_Authority || !(Health->GetHealth() > HealthWhenRemoved))
	{
		return;
	}
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = Health->GetHealth() - HealthWhenRemoved;
	Descriptor.DamageTypeClass = UCorvainDamageTypePhysical::StaticClass();
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(CachedOwnerCharacter, this, Descriptor);
}

void UMetaModifierComponent::PostDisconnect()
{
	// The switch of the connect with source and destination exchanged, which turns the switched
	// types back.
	if (bComboModSwitchOnDisconnect && IsValid(OwnerComponent))
	{
		OwnerComponent->ComboModSwitch(ComboModSwitchType, ComboModSwitchDstType1, ComboModSwitchDstType2, ComboModSwitchSrcType1, ComboModSwitchSrcType2);
	}
}

// ---- Unbinding

void UMetaModifierComponent::OnUnregister()
{
	// Covers a component that goes away without a disconnect. After a normal disconnect the walk
	// runs again and finds nothing to remove.
	UnbindOwnerEvents();
	Super::OnUnregister();
}

void UMetaModifierComponent::UnbindOwnerEvents()
{
	// Modifiers taken off together have nothing left on the events to look for.
	if (bOwnerEventsUnbound)
	{
		return;
	}
	// Removes by object and not by handler, so it works without knowing which events the settings
	// had joined, even if a setting has changed since the connect.
	const auto Remove = [this](FMulticastScriptDelegate& Event) { Event.RemoveAll(this); };
	ForEachWorldEvent(GetWorld(), Remove);
	if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(GetOwner()))
	{
		Weapon->OnGunUpgraded.RemoveAll(this);
	}
	if (IsValid(CachedOwnerCharacter))
	{
		ForEachOwnerEvent(CachedOwnerCharacter, Remove);
	}
}

void UMetaModifierComponent::UnbindOwnerEventsOfAll(TArrayView<UMetaModifierBaseComponent* const> Modifiers)
{
	// Modifiers of one owner share its events: they go off them together.
	TArray<const UObject*, TInlineAllocator<64>> Group;
	// Marks the modifiers already handled, so each belongs to one group at most. Entries of
	// another class or without a valid owner are passed over; their flag stays as it is, and their
	// own UnbindOwnerEvents still does the work.
	TArray<bool, TInlineAllocator<64>> Done;
	Done.SetNumZeroed(Modifiers.Num());
	for (int32 First = 0; First < Modifiers.Num(); ++First)
	{
		UMetaModifierComponent* Leader = Cast<UMetaModifierComponent>(Modifiers[First]);
		if (Done[First] || Leader == nullptr || !IsValid(Leader->CachedOwnerCharacter))
		{
			continue;
		}
		// The list is reused for each owner and must be emptied, or the previous owner's modifiers
		// would be looked for again.
		Group.Reset();
		for (int32 Index = First; Index < Modifiers.Num(); ++Index)
		{
			UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Modifiers[Index]);
			if (!Done[Index] && Modifier != nullptr && Modifier->CachedOwnerCharacter == Leader->CachedOwnerCharacter && Modifier->GetWorld() == Leader->GetWorld())
			{
				Group.Add(Modifier);
				Done[Index] = true;
				// Makes a later UnbindOwnerEvents return at once and the next connect count as
				// fresh. It is true only because the walk over the same events follows right after
				// this loop; nothing may join in between.
				Modifier->bOwnerEventsUnbound = true;
				if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(Modifier->GetOwner()))
				{
					// Modifiers with the same character may sit on different weapons, so this
					// event is cleared one modifier at a time and not with the group.
					Weapon->OnGunUpgraded.RemoveAll(Modifier);
				}
			}
		}
		const auto Remove = [&Group](FMulticastScriptDelegate& Event) { Event.RemoveAllOf(Group); };
		ForEachWorldEvent(Leader->GetWorld(), Remove);
		ForEachOwnerEvent(Leader->CachedOwnerCharacter, Remove);
	}
}

#undef JOIN_OWNER_EVENT
