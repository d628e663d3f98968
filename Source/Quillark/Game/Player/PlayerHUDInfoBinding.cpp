// The HUD event hub's binding to its target and the target's sources.
#include "Game/Player/PlayerHUDInfo.h"

#include "ActorUtil.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "EngineUtils.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/PlayerState.h"
#include "UI/CorvainHUD.h"

namespace PlayerHUDInfoBinding
{
	// Binds the hub's function by name (once) or removes that binding.
	void LinkDelegate(FMulticastScriptDelegate& Delegate, UPlayerHUDInfo* Hub, FName Function, bool bBind)
	{
		// Removing a binding that is not there does nothing, so unbinding can run for a source
		// that was never bound.
		if (!bBind)
		{
			Delegate.Remove(Hub, Function);
			return;
		}
		// BindUFunction finds the relay by name through reflection, so it has to be a UFUNCTION.
		// The delegate arrives here as its untyped base, so the compiler does not compare the
		// relay's parameters with the delegate's signature; whoever adds a link has to match them
		// by hand.
		FScriptDelegate Binding;
		Binding.BindUFunction(Hub, Function);
		// AddUnique compares object and function name. Attaching again to the same target
		// therefore adds no second binding, which would make one event reach the hub twice, while
		// two different relays of the hub can still share a delegate.
		Delegate.AddUnique(Binding);
	}

	// One relay per delegate: unbinding removes the hub's every binding to it.
	template <typename DelegateType, typename RelayType>
	void LinkNativeDelegate(DelegateType& Delegate, UPlayerHUDInfo* Hub, RelayType Relay, bool bBind)
	{
		if (!bBind)
		{
			Delegate.RemoveAll(Hub);
		}
		else if (!Delegate.IsBoundToObject(Hub))
		{
			// The check above asks about the hub and not about the relay, so a second, different
			// relay on the same native delegate would be silently skipped. This differs from
			// LinkDelegate, which tells relays apart by name.
			Delegate.AddUObject(Hub, Relay);
		}
	}
}

// The relay is named as a member so that a renamed relay fails to compile, and bound by that
// name, looked up once. Native delegates take the member itself, once.
#define HUB_LINK(Delegate, Relay) \
	(static_cast<void>(&UPlayerHUDInfo::Relay), PlayerHUDInfoBinding::LinkDelegate(Delegate, this, STATIC_FUNCTION_FNAME(TEXT(#Relay)), Mode == ELink::Bind))
// Both macros take `this` and a variable called Mode from the function they expand in, so they
// work only inside hub members whose ELink parameter has exactly that name.
#define HUB_LINK_NATIVE(Delegate, Relay) PlayerHUDInfoBinding::LinkNativeDelegate(Delegate, this, &UPlayerHUDInfo::Relay, Mode == ELink::Bind)

// ---- The local target

void UPlayerHUDInfo::AttachToTarget(APawn* Pawn)
{
	// A player whose player state has not arrived yet is attached when it arrives
	// (PlayerStateReplicated): the character possessed now is asked, not the one attached so far.
	const APlayerCharacter* NewPlayer = Cast<APlayerCharacter>(Pawn);
	if (NewPlayer != nullptr && NewPlayer->CachedPlayerState == nullptr)
	{
		return;
	}
	// A first-person pawn is swapped for the third-person character here, so from this point
	// NewTarget may differ from Pawn. Returning below leaves the current target and its bindings
	// as they were.
	ACorvainCharacter* NewTarget = ResolveAttachTarget(Cast<ACorvainCharacter>(Pawn));
	if (!FActorUtil::IsLiveActor(NewTarget))
	{
		return;
	}
	// The HUD hears of the character only when the pawn itself is the target. When a first-person
	// pawn was resolved to its third-person character, this call is skipped and only the hub's own
	// events go out.
	ACorvainHUD* HUD = NewTarget == Pawn ? ACorvainHUD::Get(this) : nullptr;
	if (HUD != nullptr && HUD->IsHUDWidgetInitialized())
	{
		HUD->HandlePlayerCharacterChanged(NewTarget);
	}
	// Three cases follow. With no valid previous target, only OnPlayerBinded fires. With a
	// different one, it is unlinked and OnPlayerChanged fires first. With the same one, the links
	// are made again without doubling and OnPlayerBinded repeats with the same character in both
	// arguments.
	ACorvainCharacter* PreviousTarget = Target;
	const bool bChanged = IsValid(PreviousTarget) && PreviousTarget != NewTarget;
	if (bChanged)
	{
		// The character left behind keeps no binding: none of its events reaches a widget.
		UnlinkTarget(*PreviousTarget);
	}
	// This has to come after UnlinkTarget, which also unbinds the run sources; in the opposite
	// order a change of character would leave the hub deaf to rooms, elites and clarity.
	LinkRunSources(ELink::Bind);
	// Target is set before the broadcasts so that a handler asking the hub already finds the new
	// character, and so that a nested attach can be noticed by comparing Target with NewTarget
	// afterwards.
	Target = NewTarget;
	if (bChanged)
	{
		OnPlayerChanged.Broadcast(NewTarget, PreviousTarget);
	}
	OnPlayerBinded.Broadcast(NewTarget, PreviousTarget);
	// A widget that possessed another pawn in its handler moved the hub on: that attach won.
	if (Target != NewTarget)
	{
		return;
	}
	// Linking comes before announcing, so a change set off by an announcement's handler already
	// reaches the hub through its bindings.
	LinkCharacterComponents(*NewTarget, ELink::Bind);
	AnnounceHealthOnAttach(NewTarget->GetHealthComponent());
	// The health announcement runs widget handlers too, so the same test is needed again: going on
	// would bind this character's events after a nested attach had already moved the hub to
	// another.
	if (Target != NewTarget)
	{
		return;
	}
	// The link made above hears the component's begin-play event only if it is still to come. For
	// a component that has already begun play, this broadcast stands in for it.
	if (UProficiencyComponent* Proficiency = NewTarget->FindComponentByClass<UProficiencyComponent>())
	{
		OnProficiencyBeginPlay.Broadcast(Proficiency);
	}
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(NewTarget))
	{
		LinkPlayerEvents(*Player, ELink::Bind);
		LinkPlayerComponents(*Player, ELink::Bind);
		LinkPlayerAbilities(*Player, ELink::Bind);
		AnnouncePlayerOnAttach(*Player);
	}
	// AnnouncePlayerOnAttach may also have moved the hub on. The save game and the partner search
	// belong to the attach that holds Target at the end.
	if (Target == NewTarget)
	{
		LinkSaveGame(ELink::Bind);
		BindPartnerPossessedBefore(*NewTarget);
	}
}

// Searches the world for a partner to bind when none is set, and stops at the first character that
// fits. It runs at the end of an attach, when Own is already the target.
void UPlayerHUDInfo::BindPartnerPossessedBefore(const ACorvainCharacter& Own)
{
	// The partner's character binds itself to the local hub when it is possessed; a loaded link
	// may bring it and its player state before this machine's own controller, and so its hub.
	if (IsValid(RemoteTarget) || GetWorld() == nullptr)
	{
		return;
	}
	for (TActorIterator<ABasePlayerCharacter> It(GetWorld()); It; ++It)
	{
		ABasePlayerCharacter* Character = *It;
		const APlayerState* State = Character->GetPlayerState();
		// A partner is another human's character: it has a player state, that state is not the one
		// Own holds, it is not a bot, and this machine does not control it. A character without a
		// player state is passed over, since nothing yet tells whose it is.
		const bool bPartner = Character != &Own && State != nullptr && State != Own.GetPlayerState() && !State->IsABot() && !Character->IsLocallyControlled();
		if (bPartner && FActorUtil::IsLiveActor(Character))
		{
			SetRemotePlayer(Character);
			return;
		}
	}
}

// Maps a first-person pawn to the third-person character its controller keeps, because health,
// weapons and abilities are read from that one. Other characters come back unchanged, as does a
// first-person pawn without a matching controller. The result can be null, so the caller tests it.
ACorvainCharacter* UPlayerHUDInfo::ResolveAttachTarget(ACorvainCharacter* NewTarget) const
{
	const AFirstPersonPlayerCharacter* FirstPerson = Cast<AFirstPersonPlayerCharacter>(NewTarget);
	const ACorvainPlayerController* Controller = FirstPerson != nullptr ? Cast<ACorvainPlayerController>(FirstPerson->GetController()) : nullptr;
	if (Controller != nullptr)
	{
		return Controller->GetThirdPersonPawn();
	}
	return NewTarget;
}

// Undoes an attach: clears the target, removes the links and tells listeners with a null new
// character. Without a target it does nothing, so a repeated detach sends no second broadcast.
void UPlayerHUDInfo::DetachFromTarget(APawn* Pawn)
{
	ACorvainCharacter* PreviousTarget = Target;
	if (PreviousTarget == nullptr)
	{
		return;
	}
	// Cleared before the broadcasts, so that handlers see a hub without a target, and a handler
	// that attaches a new one does not have it wiped afterwards.
	Target = nullptr;
	// A dying character's bindings die with it.
	if (!FActorUtil::IsLiveActor(PreviousTarget))
	{
		return;
	}
	UnlinkTarget(*PreviousTarget);
	OnPlayerChanged.Broadcast(nullptr, PreviousTarget);
	OnPlayerBinded.Broadcast(nullptr, PreviousTarget);
}

// The counterpart of the links made during an attach. It does not touch Target and sends no
// events; the callers do that. A link added to AttachToTarget needs its unbinding here, or the old
// character would go on feeding the HUD.
void UPlayerHUDInfo::UnlinkTarget(ACorvainCharacter& OldTarget)
{
	LinkRunSources(ELink::Unbind);
	LinkCharacterComponents(OldTarget, ELink::Unbind);
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(&OldTarget))
	{
		LinkPlayerEvents(*Player, ELink::Unbind);
		LinkPlayerComponents(*Player, ELink::Unbind);
		LinkPlayerAbilities(*Player, ELink::Unbind);
	}
	// The weapons are released through the hub's own weak references, not through the player's
	// current selection, which may have changed since they were bound. A weapon already gone gives
	// null, which the link functions ignore.
	LinkMainWeapon(BoundMainWeapon.Get(), ELink::Unbind);
	LinkMeleeWeapon(BoundMeleeWeapon.Get(), ELink::Unbind);
	BoundMainWeapon.Reset();
	BoundMeleeWeapon.Reset();
	LinkSaveGame(ELink::Unbind);
}

// Links the sources that belong to the run and not to a character. Each may be absent and is then
// skipped; since every attach that gets this far calls this again, a source that appears later is
// picked up by the next one.
void UPlayerHUDInfo::LinkRunSources(ELink Mode)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (UProgressManager* Progress = GameState != nullptr ? GameState->GetProgressManager() : nullptr)
	{
		HUB_LINK(Progress->OnSecretAreaFound, SecretAreaFound);
		HUB_LINK(Progress->OnRoomCleared, RoomCleared);
		HUB_LINK(Progress->OnPlayerRoomChanged, PlayerRoomChanged);
		HUB_LINK(Progress->OnItemDiscovered, ItemDiscovered);
		HUB_LINK(Progress->OnGameplayStarted, GameplayStarted);
		HUB_LINK(Progress->OnRoomLockdownChanged, HandleRoomLockdownChanged);
	}
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		HUB_LINK(Enemies->OnEliteEnemyAggroed, EliteEnemyAggroed);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		HUB_LINK(Social->OnClarityChanged, ClarityChanged);
	}
}

// Local health relays only. The partner's health component goes through LinkRemote to the separate
// Remote relays, which keeps the two players' bars apart.
void UPlayerHUDInfo::LinkHealth(UHealthComponent* HealthComponent, ELink Mode)
{
	if (HealthComponent == nullptr)
	{
		return;
	}
	HUB_LINK(HealthComponent->OnHealthChanged, HealthChanged);
	HUB_LINK(HealthComponent->OnMaxHealthChanged, MaxHealthChanged);
	HUB_LINK(HealthComponent->OnLowHealthModeChanged, LowHealthModeChanged);
	HUB_LINK(HealthComponent->OnCriticalHealthModeChanged, CriticalHealthModeChanged);
	HUB_LINK(HealthComponent->OnDamageTaken, DamageTaken);
	HUB_LINK(HealthComponent->OnDeath, Death);
}

// Links what any character may carry, player or not. Components are looked up by class and skipped
// when missing, so a target without lock-on or proficiency is still valid.
void UPlayerHUDInfo::LinkCharacterComponents(ACorvainCharacter& Character, ELink Mode)
{
	LinkHealth(Character.GetHealthComponent(), Mode);
	if (UDeathSystemComponent* DeathSystem = Character.FindComponentByClass<UDeathSystemComponent>())
	{
		// The death system's events are native: the hub's one binding on each is all it removes.
		DeathSystem->OnReviveStarted.RemoveAll(this);
		DeathSystem->OnReviveCompleted.RemoveAll(this);
		// Both events were cleared just above in either mode, so a repeated bind ends with one
		// binding on each and an unbind is already finished here.
		if (Mode == ELink::Bind)
		{
			DeathSystem->OnReviveStarted.AddUObject(this, &UPlayerHUDInfo::ReviveStarted);
			DeathSystem->OnReviveCompleted.AddUObject(this, &UPlayerHUDInfo::ReviveCompleted);
		}
	}
	if (ULockOnComponent* LockOn = Character.FindComponentByClass<ULockOnComponent>())
	{
		HUB_LINK(LockOn->OnPlayerLockOnStateChanged, LockOnStateChanged);
		HUB_LINK(LockOn->OnPlayerLockOnTargetChanged, LockOnTargetChanged);
		HUB_LINK(LockOn->OnLostLineOfSight, LockOnLostLineOfSight);
		HUB_LINK(LockOn->OnLosingLineOfSight, LockOnLosingLineOfSight);
		HUB_LINK(LockOn->OnPlayerLockOnRequestFailed, LockOnRequestFailed);
	}
	if (UProficiencyComponent* Proficiency = Character.FindComponentByClass<UProficiencyComponent>())
	{
		HUB_LINK(Proficiency->OnPointsChanged, ProficiencyPointsChanged);
		HUB_LINK(Proficiency->OnLevelChanged, ProficiencyLevelChanged);
		HUB_LINK(Proficiency->OnProficiencyBeginPlay, ProficiencyBeginPlay);
	}
	if (UPOIProximitySensorComponent* Sensor = Character.FindComponentByClass<UPOIProximitySensorComponent>())
	{
		HUB_LINK(Sensor->OnEnter, ProximityEnter);
		HUB_LINK(Sensor->OnExit, ProximityExit);
	}
}

void UPlayerHUDInfo::LinkPlayerEvents(APlayerCharacter& Player, ELink Mode)
{
	HUB_LINK(Player.OnPlayerDashCooldownChanged, DashCooldownChanged);
	HUB_LINK(Player.OnDashDebuffChanged, DashDisableDebuffActive);
	HUB_LINK(Player.OnMetaModifiersChanged, MetaModifiersChanged);
	HUB_LINK(Player.OnSelectedGunChanged, MainWeaponChanged);
	HUB_LINK(Player.OnMeleeWeaponChanged, MeleeWeaponChanged);
	HUB_LINK(Player.OnWeaponUpgraded, WeaponUpgraded);
	HUB_LINK(Player.OnWeaponUpgradeRemoved, HandleWeaponUpgradeRemoved);
	HUB_LINK(Player.OnWeaponFired, WeaponFired);
	HUB_LINK(Player.OnDodgedEnemy, EnemyDodged);
	HUB_LINK(Player.OnEnemyDamaged, EnemyDamageEvent);
	HUB_LINK(Player.OnActorKilled, EnemyKilled);
	HUB_LINK(Player.OnItemCollected, ItemCollected);
	HUB_LINK(Player.OnImmobilizedStateChanged, ImmobilizedStateChanged);
	HUB_LINK(Player.OnExtraLife, ExtraLifeConsumed);
	HUB_LINK(Player.OnDownedStateChanged, DownedStateChanged);
	HUB_LINK(Player.OnRevivingStateChanged, RevivingStateChanged);
	HUB_LINK(Player.OnPlayerJumped, PlayerJumped);
	// The player's state is the controller's while the character waits out of possession (a
	// first-person pawn possessed instead).
	ACorvainPlayerState* PlayerState = BoundPlayerState.Get();
	// Binding picks the state afresh, the character's cached one first and the controller's as
	// fallback. Unbinding uses the state remembered from the bind, because by then the character
	// or controller may hold a different one or none, and the old bindings would stay.
	if (Mode == ELink::Bind)
	{
		const ACorvainPlayerController* Controller = GetOwnerPlayerController();
		PlayerState = Player.CachedPlayerState != nullptr ? Player.CachedPlayerState : (Controller != nullptr ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr);
	}
	if (PlayerState != nullptr)
	{
		HUB_LINK(PlayerState->OnArtefactCollected, ArtefactCollected);
		HUB_LINK(PlayerState->OnWeaponUpgradeCollected, WeaponUpgradeCollected);
	}
	BoundPlayerState = Mode == ELink::Bind ? PlayerState : nullptr;
}

// The components used here without a test (adrenaline, damage listener, health upgrade, sanity)
// must exist on each player character that gets attached. Those looked up by class, the connection
// and the inventory are optional.
void UPlayerHUDInfo::LinkPlayerComponents(APlayerCharacter& Player, ELink Mode)
{
	UAdrenalineComponent* Adrenaline = Player.AdrenalineComponent;
	HUB_LINK(Adrenaline->OnAdrenalineProgressionChanged, EnemyKilledTowardsAdrenaline);
	HUB_LINK(Adrenaline->OnAdrenalineReset, AdrenalineReset);
	HUB_LINK(Adrenaline->OnAdrenalineMetaModifierAdded, AdrenalineMetaModifierAdded);
	HUB_LINK(Adrenaline->OnAdrenalineLevelChanged, AdrenalineLevelChanged);
	HUB_LINK(Adrenaline->OnAdrenalineBeginPlay, AdrenalineBeginPlay);
	if (UPocketsComponent* Pockets = Player.FindComponentByClass<UPocketsComponent>())
	{
		HUB_LINK(Pockets->OnPocketCountChanged, HandlePocketCountChanged);
		HUB_LINK(Pockets->OnSelectedPocketChanged, HandleSelectedPocketChanged);
		HUB_LINK(Pockets->OnPocketItemReplicated, PocketItemReplicated);
	}
	if (UMetaModifierConnectionComponent* Connection = Player.GetMetaModifierConnection())
	{
		HUB_LINK(Connection->OnConnectionAdded, MetaModifierConnectionAdded);
		HUB_LINK(Connection->OnConnectionRemoved, MetaModifierConnectionRemoved);
		HUB_LINK(Connection->OnModifierChanged, MetaModifierConnectionChanged);
	}
	UDamageTargetListenerComponent* Listener = Player.DamageTargetListenerComponent;
	HUB_LINK(Listener->OnTargetDamagedClientSim, EnemyDamageEventClientSim);
	USimpleAttributeComponent* Upgrade = Player.MaxHealthUpgrade;
	HUB_LINK(Upgrade->OnChanged, MaxHealthUpgradeChanged);
	HUB_LINK(Upgrade->OnMaxReached, MaxHealthUpgradeMaxReached);
	HUB_LINK(Upgrade->OnConsumed, MaxHealthUpgradeConsumed);
	HUB_LINK(Upgrade->OnMaxChanged, MaxHealthUpgradeMaxChanged);
	LinkInventory(Player.Inventory, Mode);
	if (UThingDestructionComponent* Destruction = Player.FindComponentByClass<UThingDestructionComponent>())
	{
		HUB_LINK(Destruction->OnThingDestroyed, HandleInventoryThingDestroyed);
	}
	UPlayerSanityComponent* Sanity = Player.PlayerSanity;
	HUB_LINK(Sanity->OnSanityChanged, SanityChanged);
}

void UPlayerHUDInfo::LinkInventory(UInventory* Inventory, ELink Mode)
{
	if (Inventory == nullptr)
	{
		return;
	}
	HUB_LINK(Inventory->OnKeyAmountChanged, KeyAmountChanged);
	HUB_LINK(Inventory->OnCurseLifted, CurseLifted);
	HUB_LINK(Inventory->OnArtefactRemoved, ArtefactRemoved);
	HUB_LINK(Inventory->OnUnlockItemCollected, UnlockItemCollected);
	HUB_LINK(Inventory->OnUnlockItemApplied, ItemUnlocked);
	HUB_LINK(Inventory->OnUnlockItemsRemoved, UnlockItemsRemoved);
	HUB_LINK(Inventory->OnXrayCollected, XrayCollected);
	HUB_LINK(Inventory->OnInventoryChanged, HandleInventoryChanged);
	HUB_LINK(Inventory->OnNoConsumeKey, NoConsumeKey);
	HUB_LINK(Inventory->OnNoConsumeConsumable, NoConsumeConsumable);
}

// Like LinkPlayerComponents, this relies on dash, hook shot and interaction being present, and
// treats the others as optional. The ability system has its own function because its bindings are
// removed by handle.
void UPlayerHUDInfo::LinkPlayerAbilities(APlayerCharacter& Player, ELink Mode)
{
	if (UAltFireComponent* AltFire = Player.FindComponentByClass<UAltFireComponent>())
	{
		HUB_LINK(AltFire->OnReadyToUse, AltFireReady);
		HUB_LINK(AltFire->OnAltFireUsed, AltFireUsed);
		HUB_LINK(AltFire->OnAltFireActiveChanged, AltFireActiveChanged);
		HUB_LINK(AltFire->OnAltFirePreparationChanged, AltFirePreparationChanged);
	}
	if (UFocusAimComponent* FocusAim = Player.FocusAimComponent)
	{
		HUB_LINK(FocusAim->OnFocusAimStatusChanged, FocusAimStatusChanged);
	}
	UDashAbilityComponent* Dash = Player.DashAbilityComponent;
	HUB_LINK(Dash->OnDashStart, DashStarted);
	HUB_LINK(Dash->OnDashStop, DashEnded);
	UHookShotAbilityComponent* HookShot = Player.HookShotAbilityComponent;
	HUB_LINK(HookShot->OnHookShotStart, HookShotStart);
	HUB_LINK(HookShot->OnHookShotStop, HookShotStop);
	LinkObjectives(Player.FindComponentByClass<UObjectiveSystemComponent>(), Mode);
	LinkAbilitySystem(Player, Mode);
	UInteractionManagerComponent* Interaction = Player.InteractionManager;
	HUB_LINK(Interaction->OnBeginDiscovery, HandleBeginDiscovery);
	HUB_LINK(Interaction->OnEndDiscovery, HandleEndDiscovery);
	LinkRank(Player.FindComponentByClass<UMultiplayerRankComponent>(), Mode);
	LinkRewards(Player.FindComponentByClass<UMultiplayerRewardsComponent>(), Mode);
}

// Used for the local player's list and, from LinkRemote on a client, for the partner's. Both go to
// the same relays, so objectives from either list arrive at the hub alike.
void UPlayerHUDInfo::LinkObjectives(UObjectiveSystemComponent* Objectives, ELink Mode)
{
	if (Objectives == nullptr)
	{
		return;
	}
	HUB_LINK(Objectives->OnObjectiveAdded, ObjectiveAdded);
	HUB_LINK(Objectives->OnObjectiveModified, ObjectiveModified);
	HUB_LINK(Objectives->OnObjectiveRemoved, ObjectiveRemoved);
	HUB_LINK(Objectives->OnChildObjectiveAdded, ChildObjectiveAdded);
	HUB_LINK(Objectives->OnChildObjectiveRemoved, ChildObjectiveRemoved);
}

// First removes whatever was bound before, in either mode, then binds if asked to. A repeated bind
// thus replaces the old binding instead of adding one, and an unbind is simply the first half.
void UPlayerHUDInfo::LinkAbilitySystem(APlayerCharacter& Player, ELink Mode)
{
	// The handles are valid only on the system that issued them, so removal goes to the remembered
	// one and not to the player's current one. If it has been destroyed, the weak reference gives
	// null and there is nothing to remove.
	if (UAbilitySystemComponent* Previous = BoundAbilitySystem.Get())
	{
		Previous->RegisterGenericGameplayTagEvent().Remove(GameplayTagChangedHandle);
		if (UCorvainAbilitySystemComponent* Corvain = Cast<UCorvainAbilitySystemComponent>(Previous))
		{
			Corvain->OnAbilityLevelChanged.Remove(AbilityLevelChangedHandle);
		}
	}
	BoundAbilitySystem.Reset();
	GameplayTagChangedHandle.Reset();
	AbilityLevelChangedHandle.Reset();
	// An ability system of another class fails the cast and is treated like a missing one: the hub
	// then listens to neither tags nor levels.
	UCorvainAbilitySystemComponent* Abilities = Cast<UCorvainAbilitySystemComponent>(Player.GetAbilitySystemComponent());
	if (Mode != ELink::Bind || Abilities == nullptr)
	{
		return;
	}
	BoundAbilitySystem = Abilities;
	GameplayTagChangedHandle = Abilities->RegisterGenericGameplayTagEvent().AddUObject(this, &UPlayerHUDInfo::HandleGameplayTagChanged);
	AbilityLevelChangedHandle = Abilities->OnAbilityLevelChanged.AddUObject(this, &UPlayerHUDInfo::HandleAbilityLevelChanged);
}

// The rank events are native delegates and so go through HUB_LINK_NATIVE, which allows the hub one
// relay on each of them.
void UPlayerHUDInfo::LinkRank(UMultiplayerRankComponent* Rank, ELink Mode)
{
	if (Rank == nullptr)
	{
		return;
	}
	HUB_LINK_NATIVE(Rank->OnRankChanged, MultiplayerRankChanged);
	HUB_LINK_NATIVE(Rank->OnRankRewards, MultiplayerRankRewards);
	HUB_LINK_NATIVE(Rank->OnRankPointsChanged, MultiplayerRankProgress);
}

void UPlayerHUDInfo::LinkRewards(UMultiplayerRewardsComponent* Rewards, ELink Mode)
{
	if (Rewards == nullptr)
	{
		return;
	}
	HUB_LINK_NATIVE(Rewards->OnTierChanged, MultiplayerRewardsTierChanged);
	HUB_LINK_NATIVE(Rewards->OnTierProgress, MultiplayerRewardsProgress);
}

void UPlayerHUDInfo::LinkSaveGame(ELink Mode)
{
	// Binding asks for the current save game, unbinding takes the remembered one. Should the
	// current save have been replaced in between, asking again would unbind from the wrong object
	// and leave the old one bound.
	UCorvainSaveGame* SaveGame = Mode == ELink::Bind ? UCorvainSaveGame::Get(this) : BoundSaveGame.Get();
	if (SaveGame == nullptr)
	{
		return;
	}
	HUB_LINK(SaveGame->OnFlagChanged, GameplayFlagChanged);
	HUB_LINK(SaveGame->OnThingStatsChanged, ThingStatsChanged);
	BoundSaveGame = Mode == ELink::Bind ? SaveGame : nullptr;
}

void UPlayerHUDInfo::LinkMainWeapon(APlayerGun* Gun, ELink Mode)
{
	// IsValid also rejects a gun that is marked for destruction, not just null, so callers can
	// pass a weak reference's result directly.
	if (!IsValid(Gun))
	{
		return;
	}
	HUB_LINK(Gun->OnClipStatusChanged, MainWeaponClipStatusChanged);
	HUB_LINK(Gun->OnReloadStarted, MainWeaponReloadStarted);
	HUB_LINK(Gun->OnReloadDone, MainWeaponReloadDone);
	HUB_LINK(Gun->OnReloadMinigameFail, MainWeaponReloadMinigameFail);
	HUB_LINK(Gun->OnReloadMinigameSuccess, MainWeaponReloadMinigameSuccess);
	HUB_LINK(Gun->OnTimedUpgradeActivated, WeaponTimedUpgradeActivated);
	HUB_LINK(Gun->OnTimedUpgradePending, WeaponTimedUpgradePending);
	HUB_LINK(Gun->OnTraitLevelUnlocked, WeaponTraitLevelUnlocked);
	HUB_LINK(Gun->OnTraitUnlockProgress, WeaponTraitUnlockProgress);
	HUB_LINK(Gun->OnTraitsReplicated, WeaponTraitsReplicated);
}

void UPlayerHUDInfo::LinkMeleeWeapon(AMeleeWeaponBase* Weapon, ELink Mode)
{
	if (!IsValid(Weapon))
	{
		return;
	}
	HUB_LINK(Weapon->OnClipStatusChanged, MeleeWeaponClipStatusChanged);
}

// ---- Announcements an attach makes once

void UPlayerHUDInfo::AnnounceHealthOnAttach(UHealthComponent* HealthComponent)
{
	if (HealthComponent == nullptr)
	{
		return;
	}
	// The relay is called as if the component had just reported a change, so the HUD shows the new
	// target's health at once instead of waiting for the first hit.
	HealthChanged(HealthComponent);
	// Low means at or under the threshold, with a small tolerance for float error, and below the
	// maximum. With threshold 30 and maximum 100, health 30 gives 0 < 0.0001 and 30 < 100, so it
	// is low. With a maximum of 30, the same 30 is full health and not low.
	const bool bLow = IsValid(HealthComponent) && HealthComponent->Health - HealthComponent->LowHealthThreshold < 1e-4f && HealthComponent->Health < HealthComponent->AdjustedMaxHealth;
	// bLowHealthMode may still hold the previous target's state. Comparing with it sends the event
	// only on a difference: going from a low character to a healthy one broadcasts false, going
	// between two healthy ones broadcasts nothing.
	if (bLow != bLowHealthMode)
	{
		bLowHealthMode = bLow;
		OnLowHealthModeChanged.Broadcast(HealthComponent, bLow);
	}
	CriticalHealthModeChanged(HealthComponent, bCriticalHealthMode);
}

// Replays the player's present state through the hub, because the bound events report only later
// changes. It must run after the Link functions and can end with the hub on another target, which
// is why the caller tests Target afterwards.
void UPlayerHUDInfo::AnnouncePlayerOnAttach(APlayerCharacter& Player)
{
	OnAdrenalineBeginPlay.Broadcast(Player.AdrenalineComponent);
	if (UPocketsComponent* Pockets = Player.FindComponentByClass<UPocketsComponent>())
	{
		HandlePocketCountChanged(Pockets);
	}
	// A missing connection is reported by the ensure and costs only these two updates; the rest of
	// the announcement still runs.
	if (ensureMsgf(Player.GetMetaModifierConnection() != nullptr, TEXT("The player %s has no meta-modifier connection component, which its constructor makes"), *Player.GetName()))
	{
		UpdateExtraLives();
		UpdateProficiencyGain();
	}
	UObject* Hazard = Player.GetAffectingHazard();
	// Sent without a hazard as well, as null and false, so that an immobilized state reported for
	// the previous target does not linger.
	ImmobilizedStateChanged(Hazard, IsValid(Hazard));
	USimpleAttributeComponent* Upgrade = Player.MaxHealthUpgrade;
	OnMaxHealthUpgradeMaxChanged.Broadcast(Upgrade);
	// These two send fixed values and do not read the player: they overwrite whatever listeners
	// were last told about the previous target being down or reviving.
	OnPlayerDownStateChanged.Broadcast(false, nullptr, false, 0.f);
	OnPlayerRevivingStateChanged.Broadcast(false, nullptr, 0.f);
	// Both weapons go through the relays that also serve the player's change events, with null as
	// the previous weapon, since UnlinkTarget has already let go of the last character's weapons.
	MainWeaponChanged(Player.GetSelectedGun(), nullptr);
	MeleeWeaponChanged(Player.CurrentMeleeWeapon, nullptr);
	PollTargetState(true);
	AnnounceInventoryOnAttach(Player.Inventory);
	UPlayerSanityComponent* Sanity = Player.PlayerSanity;
	SanityChanged(0.f, Sanity->GetSanityPercent(), false, Sanity->CurrentSanityState);
	AnnounceAbilitiesOnAttach(Player);
}

void UPlayerHUDInfo::AnnounceInventoryOnAttach(UInventory* Inventory)
{
	if (Inventory == nullptr)
	{
		return;
	}
	// Walks the key types by number, both ends included. A type placed outside DoorKey to
	// SkillNodeKey would not be announced. Types with an amount of zero are sent too, so a count
	// left from another inventory is overwritten.
	for (uint8 Key = static_cast<uint8>(EInventoryKeyType::DoorKey); Key <= static_cast<uint8>(EInventoryKeyType::SkillNodeKey); ++Key)
	{
		const EInventoryKeyType KeyType = static_cast<EInventoryKeyType>(Key);
		KeyAmountChanged(KeyType, Inventory->GetKeyAmount(KeyType), 0);
	}
	OnInventoryChanged.Broadcast(Inventory);
}

void UPlayerHUDInfo::AnnounceAbilitiesOnAttach(APlayerCharacter& Player)
{
	if (const UAltFireComponent* AltFire = Player.FindComponentByClass<UAltFireComponent>())
	{
		// During a cooldown nothing is said about readiness; the component's OnReadyToUse, linked
		// in LinkPlayerAbilities, reports it when the time comes. The active state below is sent
		// in both cases.
		if (!AltFire->IsOnCooldown())
		{
			OnAltFireReady.Broadcast(AltFire->IsAltFireModeActive());
		}
		OnAltFireActiveChanged.Broadcast(AltFire->IsAltFireModeActive());
	}
	if (const UFocusAimComponent* FocusAim = Player.FocusAimComponent)
	{
		OnFocusAimStatusChanged.Broadcast(FocusAim->IsFocusAiming());
	}
	if (UMultiplayerRankComponent* Rank = Player.FindComponentByClass<UMultiplayerRankComponent>())
	{
		MultiplayerRankChanged(Rank);
		MultiplayerRankProgress(Rank);
	}
	if (UMultiplayerRewardsComponent* Rewards = Player.FindComponentByClass<UMultiplayerRewardsComponent>())
	{
		MultiplayerRewardsTierChanged(Rewards);
		MultiplayerRewardsProgress(Rewards);
	}
}

// ---- The partner

void UPlayerHUDInfo::SetRemotePlayer(ABasePlayerCharacter* NewRemoteTarget)
{
	// Setting the same partner again is ignored, so nothing is announced twice. This also covers
	// clearing the partner when there is none.
	if (NewRemoteTarget == RemoteTarget)
	{
		return;
	}
	if (FActorUtil::IsLiveActor(RemoteTarget))
	{
		LinkRemote(*RemoteTarget, ELink::Unbind);
	}
	RemoteTarget = nullptr;
	if (NewRemoteTarget == nullptr)
	{
		return;
	}
	RemoteTarget = NewRemoteTarget;
	// A partner already being destroyed is remembered but neither linked nor announced.
	if (NewRemoteTarget->IsActorBeingDestroyed())
	{
		return;
	}
	bRemoteTargetBound = true;
	// A real count cannot be negative, so -1 differs from whatever the new partner has, even 0,
	// and the previous partner's count is not carried over. It has to be set before
	// AnnounceRemoteOnBind updates the count.
	RemoteCurseCount = -1;
	LinkRemote(*NewRemoteTarget, ELink::Bind);
	AnnounceRemoteOnBind(*NewRemoteTarget);
}

// The partner's version of the character and player links. It uses Remote relays where the HUD
// shows the two players separately, and skips components the partner lacks.
void UPlayerHUDInfo::LinkRemote(ABasePlayerCharacter& Partner, ELink Mode)
{
	HUB_LINK(Partner.OnDisplayNameReplicated, RemotePlayerNameReplicated);
	if (UHealthComponent* HealthComponent = Partner.GetHealthComponent())
	{
		HUB_LINK(HealthComponent->OnHealthChanged, RemoteHealthChanged);
		HUB_LINK(HealthComponent->OnMaxHealthChanged, RemoteMaxHealthChanged);
		HUB_LINK(HealthComponent->OnLowHealthModeChanged, RemoteLowHealthModeChanged);
		HUB_LINK(HealthComponent->OnCriticalHealthModeChanged, RemoteCriticalHealthModeChanged);
		HUB_LINK(HealthComponent->OnDeath, RemoteDeath);
	}
	if (UMetaModifierConnectionComponent* Connection = Partner.GetMetaModifierConnection())
	{
		HUB_LINK(Connection->OnConnectionAdded, RemoteMetaModifierConnectionAdded);
		HUB_LINK(Connection->OnConnectionRemoved, RemoteMetaModifierConnectionRemoved);
	}
	if (UMultiplayerRankComponent* Rank = Partner.FindComponentByClass<UMultiplayerRankComponent>())
	{
		HUB_LINK_NATIVE(Rank->OnRankChanged, RemoteMultiplayerRankChanged);
		HUB_LINK_NATIVE(Rank->OnRankPointsChanged, RemoteMultiplayerRankProgress);
	}
	UObjectiveSystemComponent* Objectives = Partner.FindComponentByClass<UObjectiveSystemComponent>();
	// A host-only system keeps the pair's objectives in the host player's list, which on a client is
	// the partner's: the client's HUD hears them there. Unbinding always runs.
	if (Objectives != nullptr && (Mode == ELink::Unbind || (GetNetMode() == NM_Client && Objectives->bHostOnly)))
	{
		LinkObjectives(Objectives, Mode);
	}
	// The links above need only the base player character. Those below use members of
	// APlayerCharacter, so a partner of another class stops here with a partial but valid set.
	APlayerCharacter* Player = Cast<APlayerCharacter>(&Partner);
	if (Player == nullptr)
	{
		return;
	}
	// This goes to the same relay as the local player's OnEnemyDamaged, so damage reported by the
	// partner's character enters the hub by the same path as the player's own.
	HUB_LINK(Player->OnEnemyDamagedRemoteAndLocal, EnemyDamageEvent);
	HUB_LINK(Player->OnDownedStateChanged, RemoteDownedStateChanged);
	USimpleAttributeComponent* Upgrade = Player->MaxHealthUpgrade;
	HUB_LINK(Upgrade->OnChanged, RemoteMaxHealthUpgradeChanged);
	HUB_LINK(Upgrade->OnMaxReached, RemoteMaxHealthUpgradeMaxReached);
	HUB_LINK(Upgrade->OnConsumed, RemoteMaxHealthUpgradeConsumed);
	HUB_LINK(Upgrade->OnMaxChanged, RemoteMaxHealthUpgradeMaxChanged);
}

void UPlayerHUDInfo::AnnounceRemoteOnBind(ABasePlayerCharacter& Partner)
{
	// The bound event goes out first, so listeners can prepare for a partner before its name,
	// health and rank arrive.
	OnRemoteTargetBound.Broadcast();
	// An empty name means it has not arrived yet. It is then left out here and comes later through
	// OnDisplayNameReplicated, which LinkRemote has already bound.
	if (!Partner.GetDisplayName().IsEmpty())
	{
		OnRemotePlayerNameChanged.Broadcast(Partner.GetDisplayName());
	}
	if (UHealthComponent* HealthComponent = Partner.GetHealthComponent())
	{
		RemoteHealthChanged(HealthComponent);
		RemoteLowHealthModeChanged(HealthComponent, false);
		RemoteCriticalHealthModeChanged(HealthComponent, false);
	}
	UpdateRemoteCurseCount(Partner.GetMetaModifierConnection());
	if (UMultiplayerRankComponent* Rank = Partner.FindComponentByClass<UMultiplayerRankComponent>())
	{
		RemoteMultiplayerRankChanged(Rank);
		RemoteMultiplayerRankProgress(Rank);
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(&Partner);
	if (Player != nullptr)
	{
		OnRemoteMaxHealthUpgradeMaxChanged.Broadcast(Player->MaxHealthUpgrade);
	}
}

// Repeats just the bound event and the name for the current partner. Health, curses and rank are
// not sent again, and no binding changes, so it can be called repeatedly.
void UPlayerHUDInfo::RetriggerRemoteTargetEvents()
{
	if (IsValid(RemoteTarget))
	{
		OnRemoteTargetBound.Broadcast();
		RemotePlayerNameReplicated(RemoteTarget);
	}
}

#undef HUB_LINK
