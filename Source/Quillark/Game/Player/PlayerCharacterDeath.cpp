// The player's death: the killer and source described, weapon kills counted, the death handled.
#include "Game/Player/PlayerCharacter.h"

#include "Components/CapsuleComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerKZWParticleComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Say/SayBlueprintLibrary.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Perception/AIPerceptionSystem.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// Every control flag but DisableRotation: the dead player may still look round.
	constexpr uint8 DeadControlFlags = 253;
	constexpr int32 ParasiteTrophyCount = 5;
	const FName MaxParasitesTrophy(TEXT("MaxParasites"));
	const FName MaxHealthTrophy(TEXT("MaxHP"));
	const FName PlayerDeadProfile(TEXT("PlayerDead"));
	const FName MaxHealthUpEffect(TEXT("Player.Health.MaxHeathUp_Spawner_WMD"));

	// Seconds added to the invulnerability after a hit of that impact.
	float ImpactInvulnerabilityTime(EDamageImpactType ImpactType)
	{
		// These times are added to a base, so an impact type outside the three cases adds zero and
		// leaves the base window as it is.
		switch (ImpactType)
		{
		case EDamageImpactType::Light:
			return PlayerWideTweakables::DamageInvulnerabilityTimeLight.Get();
		case EDamageImpactType::Medium:
			return PlayerWideTweakables::DamageInvulnerabilityTimeMedium.Get();
		case EDamageImpactType::Heavy:
			return PlayerWideTweakables::DamageInvulnerabilityTimeHeavy.Get();
		default:
			return 0.f;
		}
	}
}

// The texts of the player's telemetry, its trophies and the maximum-health effect.
namespace PlayerDeathSteps
{
	FString GetInstigatorName(const FCorvainDamageEvent& DamageEvent);
	FString GetKillerDescription(const APlayerCharacter& Player, const FCorvainDamageEvent& DamageEvent);
	FString GetDamageTypeName(const FCorvainDamageEvent& DamageEvent);
	FString GetDamageSourceName(const FCorvainDamageEvent& DamageEvent);
	// The event's source class, loaded when it is only named.
	UClass* ResolveDamageSourceClass(const FCorvainDamageEvent& DamageEvent);
	// Counts a kill for the weapon pickup of the player weapon that made it.
	void CountWeaponKill(const APlayerCharacter& Player, const FCorvainDamageEvent& DamageEvent);
	// The subject's world position, its room's level and its position there, as the events carry them.
	void GetPositionAttributes(const AActor* Subject, int32 RoomIndex, FString& OutWorld, FString& OutLevel, FString& OutLevelPosition);
	int32 GetKillRoomIndex(const AActor* Actor);
	void UnlockTrophy(APlayerCharacter& Player, FName Trophy);
	void PlayMaxHealthIncreased(APlayerCharacter& Player);
}

// Prefers the instigator and falls back to the source actor. When neither is still there, the
// result is an empty string, so callers need no null check.
FString PlayerDeathSteps::GetInstigatorName(const FCorvainDamageEvent& DamageEvent)
{
	if (const AActor* Instigator = DamageEvent.DamageInstigatorActor.Get())
	{
		return Instigator->GetName();
	}
	const AActor* Source = DamageEvent.DamageSource.Get();
	return Source != nullptr ? Source->GetName() : FString();
}

// An event without an instigator counts as self-inflicted, as one the player caused itself.
FString PlayerDeathSteps::GetKillerDescription(const APlayerCharacter& Player, const FCorvainDamageEvent& DamageEvent)
{
	// The tests run from most to least specific. Another actor as instigator wins at once, so a
	// player whom an enemy sends into the kill volume is reported under the enemy's name, not as a
	// fall. Only a missing instigator or the player itself goes on to the modifier and kill-volume
	// tests.
	const AActor* Instigator = DamageEvent.DamageInstigatorActor.Get();
	if (Instigator != nullptr && Instigator != &Player)
	{
		return GetInstigatorName(DamageEvent);
	}
	if (const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(DamageEvent.DamageSourceComponent.Get()))
	{
		// The curse test comes first, so a modifier that is both a curse and a parasite is
		// reported as a curse. With a code name of Foo, a curse gives Suit_Malfunction_Foo, a
		// parasite Parasite_Foo, a weapon mod WeaponMod_Foo and anything else plain Foo.
		const FString Name = Modifier->CodeName.ToString();
		return UCorvainGameplayStatics::IsCurse(Modifier->CodeName) ? TEXT("Suit_Malfunction_") + Name
			: Modifier->Type == EMetaModifierType::Parasite		   ? TEXT("Parasite_") + Name
			: UCorvainGameplayStatics::IsWeaponModType(Modifier->Type)						   ? TEXT("WeaponMod_") + Name
																	   : Name;
	}
	const UClass* TypeClass = DamageEvent.Descriptor.DamageTypeClass.Get();
	if (TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageTypeKillZ::StaticClass()))
	{
		return TEXT("FellOutOfWorld");
	}
	// Here the instigator is null or the player itself, so the text is the source actor's name,
	// the player's own name or empty.
	return GetInstigatorName(DamageEvent);
}

FString PlayerDeathSteps::GetDamageTypeName(const FCorvainDamageEvent& DamageEvent)
{
	// A damage class outside the UCorvainDamageType family is reported as None, the same as no
	// class at all.
	const UClass* TypeClass = DamageEvent.Descriptor.DamageTypeClass.Get();
	return TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass->GetName() : FString(TEXT("None"));
}

UClass* PlayerDeathSteps::ResolveDamageSourceClass(const FCorvainDamageEvent& DamageEvent)
{
	// Get() yields the class only when it is already in memory. The blocking load is kept for a
	// reference that names a class not yet loaded; a null reference is returned as null without a
	// load.
	UClass* SourceClass = DamageEvent.DamageSourceClass.Get();
	return SourceClass == nullptr && !DamageEvent.DamageSourceClass.IsNull() ? DamageEvent.DamageSourceClass.LoadSynchronous() : SourceClass;
}

void PlayerDeathSteps::CountWeaponKill(const APlayerCharacter& Player, const FCorvainDamageEvent& DamageEvent)
{
	// Works from classes, not from a live weapon, so the kill still counts when the weapon that
	// fired is gone. The collectible class is read from the weapon class's default object. A
	// source that is no player weapon, or a weapon without a weapon pickup, counts nothing.
	const UClass* SourceClass = ResolveDamageSourceClass(DamageEvent);
	const APlayerWeapon* Weapon = SourceClass != nullptr && SourceClass->IsChildOf(APlayerWeapon::StaticClass()) ? GetDefault<APlayerWeapon>(SourceClass) : nullptr;
	const UClass* Pickup = Weapon != nullptr ? Weapon->CollectibleClass.Get() : nullptr;
	if (Pickup != nullptr && Pickup->IsChildOf(AWeaponCollectible::StaticClass()))
	{
		// The statistic's key is the prefix plus the pickup's class name, so a pickup class named
		// Foo counts under killsperweapon_Foo. Renaming the class starts a new key.
		UCorvainGameplayStatics::UpdateThingStatsByName(&Player, FName(TEXT("killsperweapon_") + Pickup->GetName()), EPersistentThingType::WeaponKill, 1, ESavePriority::Low);
	}
}

FString PlayerDeathSteps::GetDamageSourceName(const FCorvainDamageEvent& DamageEvent)
{
	// The event's source class is tried first because it does not depend on a living actor. The
	// actor's own class is the fallback, and the text is empty when both are missing.
	const UClass* SourceClass = ResolveDamageSourceClass(DamageEvent);
	if (SourceClass != nullptr && SourceClass->IsChildOf(AActor::StaticClass()))
	{
		return SourceClass->GetName();
	}
	const AActor* Source = DamageEvent.DamageSource.Get();
	return Source != nullptr ? Source->GetClass()->GetName() : FString();
}

void PlayerDeathSteps::GetPositionAttributes(const AActor* Subject, int32 RoomIndex, FString& OutWorld, FString& OutLevel, FString& OutLevelPosition)
{
	// A null subject, or one without a root component, is reported at the world origin. The room
	// index comes from the caller because the player tracks its own while a killed actor's has to
	// be looked up.
	const USceneComponent* Root = Subject != nullptr ? Subject->GetRootComponent() : nullptr;
	OutWorld = UCorvainHelperLibrary::ConvertCoordinateForAnalytics(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Subject, RoomIndex, OutLevel, LevelPosition);
	OutLevelPosition = UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition);
}

// Takes the player out of play in a fixed order: status, local input and telemetry, AI perception,
// minimap, enemies, collision, dialogue and guns, and only then the broadcast. Listeners of
// OnDeathHandling therefore find all of this done. DeathHandled closes the phase opened here, and
// MulticastReviveCharacter reverses the perception, minimap and collision changes.
void APlayerCharacter::HandlePlayerDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	CurrentPlayerStatus.bIsAlive = HealthComponent->IsAlive();
	// Input and telemetry belong to the machine that controls the player. Without this test a
	// co-op death would be reported by each machine that runs the handler.
	if (IsLocallyControlled())
	{
		SetWantsToFire(false);
		SetControlFlags(static_cast<ECharacterControlFlags>(DeadControlFlags));
		const AEnemyBase* Enemy = Cast<AEnemyBase>(DamageEvent.DamageInstigatorActor.Get());
		// An enemy counts as an avenge target when it carries a ghost name. Any other instigator,
		// or none, leaves this false.
		const bool bAvenge = Enemy != nullptr && !Enemy->GetAvengeForGhostName().IsNone();
		FString World, Level, LevelPosition;
		PlayerDeathSteps::GetPositionAttributes(this, CurrentRoomIndex, World, Level, LevelPosition);
		SendAnalyticsEvent(TEXT("player_death"), TEXT("killer_type"), PlayerDeathSteps::GetKillerDescription(*this, DamageEvent), TEXT("damage_type"),
			PlayerDeathSteps::GetDamageTypeName(DamageEvent), TEXT("bool:avenge_enemy"), bAvenge, TEXT("{}:world_pos"), World, TEXT("level"), Level,
			TEXT("{}:level_pos"), LevelPosition);
	}
	if (UAIPerceptionSystem* Perception = UAIPerceptionSystem::GetCurrent(GetWorld()))
	{
		// The AI can no longer sense the body as a source. MulticastReviveCharacter registers the
		// player again, so the two calls have to stay paired.
		Perception->UnregisterSource(*this);
	}
	if (IsValid(MinimapObject))
	{
		MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::TemporaryNotVisible;
	}
	// The enemies let go of the dead player: their tickets against it are dropped.
	if (AEnemyManager* Enemies = AEnemyManager::TryGet(this); IsValid(Enemies) && !Enemies->IsActorBeingDestroyed())
	{
		Enemies->HandlePlayerKilled(this);
	}
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		// The capsule keeps this profile until a revive puts back the one from the class defaults.
		Capsule->SetCollisionProfileName(PlayerDeadProfile);
	}
	// Alone, nobody is left to hear the dialogue; in co-op the partner plays on.
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		USayBlueprintLibrary::SayStopAll(this);
	}
	// Either slot may be empty, so each gun is tested on its own.
	for (APlayerGun* Gun : {CurrentGun, CurrentSuperWeapon})
	{
		if (IsValid(Gun))
		{
			Gun->SetActorHiddenInGame(true);
		}
	}
	// Set before the broadcast, so that a listener asking whether the player is dying gets true.
	// DeathHandled clears it.
	bIsDying = true;
	OnDeathHandling.Broadcast(this, DamageEvent);
}

void APlayerCharacter::NotifyStaggeredActor(AActor* StaggeredActor, const FCorvainDamageEvent& DamageEvent)
{
	// Actors already on their way out are dropped here, so listeners are not handed one that is
	// being destroyed.
	if (IsValid(StaggeredActor) && !StaggeredActor->IsActorBeingDestroyed())
	{
		OnActorStaggered.Broadcast(this, StaggeredActor, DamageEvent);
	}
}

void APlayerCharacter::OnDamageTaken_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// The window is a sum: the base time, each valid modifier's delta, the impact's share and the
	// damage type's own addition. With a base of 0.5, deltas of 0.25 and an impact share of 0.25
	// the sum is 1.0; a damage type adding -2 would bring it to -1, which is clamped to 0, and no
	// window is set.
	float Invulnerability = PlayerWideTweakables::DamageInvulnerabilityTime.Get();
	for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
	{
		Invulnerability += IsValid(Modifier) ? Modifier->DamageInvulnerabilityTimeDelta : 0.f;
	}
	Invulnerability += ImpactInvulnerabilityTime(DamageEvent.Descriptor.ImpactType);
	const UClass* TypeClass = DamageEvent.Descriptor.DamageTypeClass.Get();
	if (TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()))
	{
		Invulnerability = FMath::Max(0.f, Invulnerability + GetDefault<UCorvainDamageType>(TypeClass)->AdditionalInvulnerabilityTime);
		// The flag is only ever raised here. A later hit of another type leaves it set.
		bFellOffCliff |= TypeClass->IsChildOf(UCorvainDamageTypeKillZ::StaticClass());
	}
	if (ACorvainPlayerState* CorvainPlayerState = GetPlayerState<ACorvainPlayerState>())
	{
		CorvainPlayerState->StatsAddDamageTaken(DamageEvent.Descriptor.Damage);
	}
	// The component extends a running window only, and only on the authority.
	if (Invulnerability > 0.f)
	{
		HealthComponent->SetInvulnerabilityTime(Invulnerability, DamageEvent.EventId);
	}
	// Like the death event, this is sent only by the machine that controls the player. The source
	// is described by the same rules as a killer, so both events can be compared by that text.
	if (IsLocallyControlled())
	{
		FString World, Level, LevelPosition;
		PlayerDeathSteps::GetPositionAttributes(this, CurrentRoomIndex, World, Level, LevelPosition);
		SendAnalyticsEvent(TEXT("player_damage_taken"), TEXT("float:damage"), DamageEvent.Descriptor.Damage, TEXT("damage_source"),
			PlayerDeathSteps::GetKillerDescription(*this, DamageEvent), TEXT("damage_type"), PlayerDeathSteps::GetDamageTypeName(DamageEvent), TEXT("float:health_left"),
			HealthComponent->GetHealth(), TEXT("{}:world_pos"), World, TEXT("level"), Level, TEXT("{}:level_pos"), LevelPosition);
	}
}

// Ends what HandlePlayerDeath began. The flag falls before the broadcast, so listeners of
// OnDeathHandled already see a player who is no longer dying.
void APlayerCharacter::DeathHandled(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	bIsDying = false;
	OnDeathHandled.Broadcast(this, DamageEvent);
}

void APlayerCharacter::HandleDamagedActor(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (!IsValid(DamagedActor))
	{
		return;
	}
	// The cast gives null for a damaged actor that is no enemy, and both events still fire. Their
	// listeners must accept a null enemy.
	AEnemyBase* Enemy = Cast<AEnemyBase>(DamagedActor);
	if (IsLocallyControlled())
	{
		// The controlling machine raises both events, the others only the second. A listener bound
		// to both hears one hit twice there.
		OnEnemyDamaged.Broadcast(Enemy, DamageEvent, false);
	}
	OnEnemyDamagedRemoteAndLocal.Broadcast(Enemy, DamageEvent, false);
}

void APlayerCharacter::HandleKilledActor(AActor* KilledActor, const FCorvainDamageEvent& DamageEvent)
{
	// Raised before any validity test, for whatever actor the caller reports, so listeners must be
	// ready for a null or non-enemy actor. The enemy-only events follow further down.
	OnActorKilled.Broadcast(KilledActor, DamageEvent, false);
	if (ACorvainPlayerState* CorvainPlayerState = GetPlayerState<ACorvainPlayerState>())
	{
		CorvainPlayerState->StatsAddEnemyKill(KilledActor, DamageEvent);
	}
	AEnemyBase* Enemy = Cast<AEnemyBase>(KilledActor);
	bool bAvenge = false;
	if (IsValid(Enemy))
	{
		bAvenge = !Enemy->GetAvengeForGhostName().IsNone();
		// The modifiers are refreshed and announced before OnEnemyKilled, so its listeners see
		// them up to date for this kill.
		HandleMetaModifiersUpdated();
		OnMetaModifiersChanged.Broadcast(MetaModifiersInternal);
		if (ACorvainPlayerState* CorvainPlayerState = GetPlayerState<ACorvainPlayerState>())
		{
			CorvainPlayerState->StatsAddEnemyKilled(Enemy, DamageEvent);
		}
		OnEnemyKilled.Broadcast(Enemy, DamageEvent, false);
		NoteEnemyKilled();
		if (IsLocallyControlled())
		{
			// Counted only by the controlling machine, so one kill raises the weapon's statistic
			// by one and not once per machine.
			PlayerDeathSteps::CountWeaponKill(*this, DamageEvent);
		}
	}
	// From here on it is telemetry alone. It covers any killed actor, not just enemies; for a
	// target that is no enemy avenge_enemy stays false.
	if (!IsLocallyControlled())
	{
		return;
	}
	FString World, Level, LevelPosition;
	PlayerDeathSteps::GetPositionAttributes(KilledActor, PlayerDeathSteps::GetKillRoomIndex(KilledActor), World, Level, LevelPosition);
	SendAnalyticsEvent(TEXT("target_killed"), TEXT("target_type"), IsValid(KilledActor) ? KilledActor->GetClass()->GetName() : FString(), TEXT("damage_source"),
		PlayerDeathSteps::GetDamageSourceName(DamageEvent), TEXT("damage_type"), PlayerDeathSteps::GetDamageTypeName(DamageEvent), TEXT("float:damage_amount"),
		DamageEvent.Descriptor.Damage, TEXT("bool:critical_hit"), false, TEXT("bool:avenge_enemy"), bAvenge, TEXT("{}:world_pos"), World, TEXT("level"), Level,
		TEXT("{}:level_pos"), LevelPosition);
}

int32 PlayerDeathSteps::GetKillRoomIndex(const AActor* Actor)
{
	// An invalid actor and an actor for which no room is found both end up as -1, so the telemetry
	// needs no case of its own for either.
	if (!IsValid(Actor))
	{
		return -1;
	}
	return ARoomOverseer::GetActorRoomIndex(Actor, -1);
}

// A full set of maximum-health upgrades pays out on the host: more maximum health, healed by as
// much, and the set starts over.
void APlayerCharacter::MaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute)
{
	UHealthComponent* Health = GetHealthComponent();
	// Maximum health is changed on the authority alone. A client that gets the same notice leaves
	// here.
	if (!HasAuthority() || !IsValid(Attribute))
	{
		return;
	}
	// The payout is the base amount plus each connected modifier's bonus. A base of 10 with
	// bonuses of 5 and 3 raises the maximum by 18 and heals 18.
	float Amount = MaxHealthIncreaseAmount;
	TArray<UMetaModifierComponent*> Modifiers;
	GetMetaModifierConnection()->GetConnectedMetaModifiers(Modifiers);
	for (const UMetaModifierComponent* Modifier : Modifiers)
	{
		Amount += IsValid(Modifier) ? Modifier->MaxHealthUpgradeIncreaseAmount : 0.f;
	}
	// The maximum goes up before the heal, so that the heal works against the new limit. The other
	// way round, a player at full health would have no room for it.
	Health->ModifyMaxHealth(Amount);
	Health->Heal(Amount, false, false, EHealType::OneTime);
	Attribute->Consume();
}

void APlayerCharacter::OnMaxHealthChanged(UHealthComponent* HealthComp)
{
	if (!IsValid(HealthComp))
	{
		return;
	}
	// The last seen maximum is stored before anything reacts to the change, and it follows
	// decreases too. Going from 100 to 80 and back to 100 therefore plays the effect on the way
	// up, because the comparison is with 80.
	const float NewMax = HealthComp->AdjustedMaxHealth;
	const float OldMax = LastAdjustedMaxHealth;
	LastAdjustedMaxHealth = NewMax;
	if (NewMax > OldMax)
	{
		PlayerDeathSteps::PlayMaxHealthIncreased(*this);
	}
	// The mark is twice the default maximum: with a default of 100, the trophy comes at 200. It is
	// tested on each change, whether up or down.
	if (IsLocallyControlled() && NewMax >= 2.f * HealthComp->GetDefaultMaxHealth())
	{
		PlayerDeathSteps::UnlockTrophy(*this, MaxHealthTrophy);
	}
	if (IsValid(MaxHealthUpgrade))
	{
		// At the cap the upgrade attribute is switched off, as a further set could raise nothing.
		// A cap of zero or less means there is none, and the attribute stays active. Falling below
		// the cap switches it on again.
		MaxHealthUpgrade->SetActive(!(HealthComp->MaximumMaxHealth > 0.f && FMath::IsNearlyEqual(NewMax, HealthComp->MaximumMaxHealth, 1e-8f)));
	}
}

void PlayerDeathSteps::PlayMaxHealthIncreased(APlayerCharacter& Player)
{
	// The previous effect is removed first, so two increases in quick succession do not overlap
	// and the member refers to one component at a time.
	if (IsValid(Player.MaxHealthIncreasedParticleComponent))
	{
		Player.MaxHealthIncreasedParticleComponent->DestroyComponent();
	}
	UPlayerKZWParticleComponent* Effect = NewObject<UPlayerKZWParticleComponent>(&Player);
	// Automatic activation is off so that registering does not start the effect. Attachment and
	// settings come first, then RegisterComponent, then Activate; SetupAttachment in particular is
	// meant for a component not yet registered.
	Effect->bAutoActivate = false;
	Effect->SetupAttachment(Player.GetMesh());
	Effect->EffectName = MaxHealthUpEffect;
	Effect->bOwnerAsTargetPlayer = true;
	Effect->bUsePlayerMeshResource = true;
	Effect->bPlayerMeshPositionParam = true;
	Effect->bPlayerMeshRotationParam = true;
	Effect->bPlayerVelocityParam = true;
	Effect->Duration = 3.f;
	Effect->OptionFlags |= 1;
	Effect->RegisterComponent();
	Effect->Activate();
	// Kept so that the next increase can destroy this one.
	Player.MaxHealthIncreasedParticleComponent = Effect;
}

void PlayerDeathSteps::UnlockTrophy(APlayerCharacter& Player, FName Trophy)
{
	// Both calls are made here so that every trophy in this code reaches the activities manager as
	// well as the player's own unlock.
	Player.UnlockTrophy(Trophy, 100.f);
	UActivitiesManager::AchievementUnlocked(&Player, Trophy);
}

void APlayerCharacter::LowHealthModeChanged(UHealthComponent* HealthComp, bool bIsLowHealth)
{
	UClass* EffectClass = LowHealthGameplayEffect.Get();
	if (bIsLowHealth && EffectClass != nullptr)
	{
		// The handle is what ties this push to the later pop. Losing or overwriting it would leave
		// the effect on the player after health recovers.
		LowHealthEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, {LowHealthGameplayEffect}, EGameplayEffectStackType::DefaultStack);
		return;
	}
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(LowHealthEffectHandle);
}

// The fifth parasite of the run unlocks its trophy, once: the sixth does not count again.
void APlayerCharacter::HandleMetaModifierAdded(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName)
{
	// The trophy is judged only for a player who has been controlled on this machine, and only
	// when the modifier just added is a parasite.
	if (!HasBeenLocallyControlled() || !UCorvainGameplayStatics::IsParasite(MetaModifierName))
	{
		return;
	}
	// Counted afresh from the owner component's list on each call, so no separate tally can drift
	// from it.
	int32 Parasites = 0;
	for (const UMetaModifierBaseComponent* Modifier : MetaModifierOwnerComponent->GetMetaModifiers())
	{
		Parasites += IsValid(Modifier) && Modifier->Type == EMetaModifierType::Parasite ? 1 : 0;
	}
	// Equality, not at least: four do nothing, the fifth unlocks, and a sixth no longer matches.
	if (Parasites == ParasiteTrophyCount)
	{
		PlayerDeathSteps::UnlockTrophy(*this, MaxParasitesTrophy);
	}
}
