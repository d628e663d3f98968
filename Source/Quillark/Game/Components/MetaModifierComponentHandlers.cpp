// The meta-modifier's handlers of its owner's events.
#include "Components/CapsuleComponent.h"
#include "CorvainGameState.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/ContactHazardBase.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeExplosion.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSacrifice.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Controller.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"
#include "Engine/HitResult.h"
#include "Game/Components/MetaModifierTypes.h"

namespace
{
	// Turns the owner's events into the modifier's effects: healing, damage, spawns, sanity
	// changes and countdowns to its removal. Most handlers open an activation scope first, then
	// filter the event, count down through the scope and run the matching combination events. They
	// share bConsumeActivationPending, which marks that this activation has been used; some
	// handlers also test it to skip effects. Because a countdown or an event can end the modifier
	// in the middle of a handler, IsValid(this) is tested again before further work.
	const FName SelfDamageTag(TEXT("SelfDamage"));
	// The project's channel 21 ("WallTrace", blocked by default): the floor under a kill.
	constexpr ECollisionChannel KillSpawnGroundChannel = ECC_GameTraceChannel8;
	static_assert(static_cast<int32>(ECC_GameTraceChannel8) == 21);
}

// ---- Healing

void UMetaModifierComponent::HealOwner(float Amount, bool bSpawnEffect)
{
	// At full health, or when the character refuses healing from this modifier, nothing happens,
	// and the effect is not shown either.
	UHealthComponent* Health = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetHealthComponent() : nullptr;
	if (Health == nullptr || Health->IsFullHealth() || !CachedOwnerCharacter->IsHealingAllowed(this))
	{
		return;
	}
	Health->Heal(Amount, false, false, EHealType::MetaModifier);
	if (bSpawnEffect)
	{
		SpawnEffect(HealEffect.Get(), HealEffectSharedTag);
	}
}

void UMetaModifierComponent::SpawnEffect(UClass* EffectClass, FName SharedTag)
{
	// No effect over a cinematic, nor in the moment it hands back.
	const AController* Controller = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetController() : nullptr;
	// The cinematic component sits on the controller, so a character without a controller has no
	// cinematic to hold the effect back. The half second after a cinematic ends is blocked as
	// well.
	const UCinematicManagerComponent* Cinematics = Controller != nullptr ? Controller->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
	if (EffectClass == nullptr || (Cinematics != nullptr && (Cinematics->IsCinematicRunning() || Cinematics->IsCinematicRunningOrEndedWithin(0.5f))))
	{
		return;
	}
	// Without a valid character the effect goes to the actor that holds this component.
	AActor* Target = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter : GetOwner();
	UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(EffectClass, Target, SharedTag);
}

void UMetaModifierComponent::HealOwnerFully()
{
	const UHealthComponent* Health = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetHealthComponent() : nullptr;
	if (Health != nullptr)
	{
		// The full maximum is at least as much as whatever is missing, so the gap need not be
		// worked out.
		HealOwner(Health->GetMaxHealth(), true);
	}
}

void UMetaModifierComponent::ClearDisconnectTrigger()
{
	if (EventB.Type == EMetaModifierEventType::Disconnect)
	{
		EventB.Type = EMetaModifierEventType::None;
	}
}

// ---- Handlers

void UMetaModifierComponent::HandleDashStart(UDashAbilityComponent* DashComponent, bool bPerfectDodge, int32 DashLevel)
{
	const FMetaModifierActivationScope Scope(this);
	TryTriggerOnEvent(EMetaModifierEventType::DashStart, true, nullptr, nullptr);
	// The DashStart event may have ended this modifier, so its validity is tested after the
	// trigger and before anything is bound to the capsule.
	UCapsuleComponent* Capsule = IsValid(this) && IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetCapsuleComponent() : nullptr;
	if (DashEnemyCollisionCauseDamage > 0.f && Capsule != nullptr)
	{
		// The unique add keeps one binding when two dash starts come without a stop between them;
		// otherwise a touch would deal its damage twice.
		Capsule->OnComponentBeginOverlap.AddUniqueDynamic(this, &UMetaModifierComponent::HandleCapsuleBeginOverlap);
	}
}

void UMetaModifierComponent::HandleDashStop(bool bPerfectDodge, bool bHitWall)
{
	const FMetaModifierActivationScope Scope(this);
	TryTriggerOnEvent(EMetaModifierEventType::DashStop, true, nullptr, nullptr);
	UCapsuleComponent* Capsule = IsValid(this) && IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetCapsuleComponent() : nullptr;
	if (DashEnemyCollisionCauseDamage > 0.f && Capsule != nullptr)
	{
		// Ends the damage window that HandleDashStart opened. A modifier that the trigger above
		// has ended skips this, and the unbinding walk clears the capsule instead.
		Capsule->OnComponentBeginOverlap.RemoveDynamic(this, &UMetaModifierComponent::HandleCapsuleBeginOverlap);
	}
}

void UMetaModifierComponent::HandleAltFireUse(bool bSuccess, float Cooldown)
{
	const FMetaModifierActivationScope Scope(this);
	TryTriggerOnEvent(EMetaModifierEventType::AltFireUse, true, nullptr, nullptr);
}

void UMetaModifierComponent::HandleAltFireReady(bool bActive)
{
	const FMetaModifierActivationScope Scope(this);
	TryTriggerOnEvent(EMetaModifierEventType::AltFireReady, true, nullptr, nullptr);
}

void UMetaModifierComponent::HandleCapsuleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	const FMetaModifierActivationScope Scope(this);
	// The capsule reports whatever it touches; anything but an enemy is dropped before an
	// activation is marked or an effect spawned.
	if (!(DashEnemyCollisionCauseDamage > 0.f) || Cast<AEnemyBase>(OtherActor) == nullptr)
	{
		return;
	}
	bConsumeActivationPending = true;
	UEffectContainerBlueprintLibrary::SpawnEffectContainer(DashEnemyCollisionCauseDamageEffect.Get(), CachedOwnerCharacter, false);
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = DashEnemyCollisionCauseDamage;
	UClass* TypeClass = DashEnemyCollisionCauseDamageTypeClass.Get();
	// A class that is unset, or is not one of the project's damage types, falls back to explosion
	// damage.
	Descriptor.DamageTypeClass = TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass : UCorvainDamageTypeExplosion::StaticClass();
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(OtherActor, this, Descriptor);
}

void UMetaModifierComponent::CountConsumedItem(const UObject* Item, EMetaModifierEventType EventType)
{
	const FMetaModifierActivationScope Scope(this);
	if (Item != nullptr)
	{
		// An item may arrive as a component or as an actor. The class filter is about actors, so a
		// component is judged by the actor that owns it.
		const UActorComponent* ItemComponent = Cast<UActorComponent>(Item);
		const AActor* ItemActor = ItemComponent != nullptr ? ItemComponent->GetOwner() : Cast<AActor>(Item);
		UClass* Required = ConsumeItemClass.Get();
		// An unset filter, or one that is not an actor class, lets any item count. A null item is
		// never counted, yet the event below still fires for it.
		if (Required == nullptr || !Required->IsChildOf(AActor::StaticClass()) || (ItemActor != nullptr && ItemActor->IsA(Required)))
		{
			Scope.CountDown(ConsumeItemsUntilRemoved);
		}
	}
	if (IsValid(this))
	{
		TryTriggerOnEvent(EventType, true, nullptr, nullptr);
	}
}

void UMetaModifierComponent::HandleInventoryItemConsume(UInventory* Inventory, UObject* InventoryItem)
{
	CountConsumedItem(InventoryItem, EMetaModifierEventType::ConsumeConsumable);
}

void UMetaModifierComponent::HandleNoConsumeConsumable(UInventory* Inventory, UConsumableComponent* Consumable)
{
	// A consumable that was spared lowers the same counter as one that was used up; only the event
	// type passed on differs.
	CountConsumedItem(Consumable, EMetaModifierEventType::NoConsumeConsumable);
}

void UMetaModifierComponent::HandleNoConsumeKey(UInventory* Inventory, EInventoryKeyType Key)
{
	const FMetaModifierActivationScope Scope(this);
	// Only door keys lower the counter, while the event below fires for a spared key of any type.
	if (Key == EInventoryKeyType::DoorKey)
	{
		Scope.CountDown(KeysUsedUntilRemoved);
	}
	if (IsValid(this))
	{
		TryTriggerOnEvent(EMetaModifierEventType::NoConsumeKey, true, nullptr, nullptr);
	}
}

void UMetaModifierComponent::HandleMaxHealthUpgradeConsumed(USimpleAttributeComponent* Attribute)
{
	const FMetaModifierActivationScope Scope(this);
	const APlayerCharacter* Player = Cast<APlayerCharacter>(CachedOwnerCharacter);
	// The event is joined for any value other than 0, but a change of 0.0001 or less in either
	// direction is treated as none here.
	if (FMath::Abs(MaxHealthUpgradeModifyMaxSanity) > 0.0001f && Player != nullptr)
	{
		Player->PlayerSanity->ModifyMaxSanity(MaxHealthUpgradeModifyMaxSanity);
	}
}

void UMetaModifierComponent::HandleSpawnLoot(ULootSpawnerComponent* LootSpawner, ECollectibleDropGroup LootGroup, AActor* SpawnedActor)
{
	const FMetaModifierActivationScope Scope(this);
	// The loot group must match first; the class filter then narrows it, and an unset filter
	// accepts any actor, even a null one.
	if (!bActivateOnSpawnWeigtedLoot || LootGroup != LootSpawnWeightGroup)
	{
		return;
	}
	UClass* Required = LootSpawnWeightActorClass.Get();
	if (Required == nullptr || !Required->IsChildOf(AActor::StaticClass()) || (SpawnedActor != nullptr && SpawnedActor->IsA(Required)))
	{
		bConsumeActivationPending = true;
	}
}

void UMetaModifierComponent::OnPlayerInteract(UObject* InteractingController, UObject* InteractTarget)
{
	const FMetaModifierActivationScope Scope(this);
	const AActor* Target = Cast<AActor>(InteractTarget);
	// The game state's event is not tied to one player, so the controller is compared with the
	// owner's. The null test is needed on its own: a character without a controller would
	// otherwise match an event without one.
	if (!IsValid(Target) || Target->IsActorBeingDestroyed() || !IsValid(CachedOwnerCharacter) || CachedOwnerCharacter->IsActorBeingDestroyed() ||
		InteractingController == nullptr || InteractingController != CachedOwnerCharacter->GetController())
	{
		return;
	}
	if (bFullHealthOnDoorUnlock && Target->IsA<ADoor>())
	{
		bConsumeActivationPending = true;
		HealOwnerFully();
	}
	UClass* Required = InteractsUntilRemovedClass.Get();
	// Here an unset class means that no interaction counts, the opposite of the item filter in
	// CountConsumedItem.
	if (Required == nullptr || !Required->IsChildOf(AActor::StaticClass()) || !Target->IsA(Required))
	{
		return;
	}
	Scope.CountDown(InteractsUntilRemoved);
}

void UMetaModifierComponent::OnDamageAbsorbed(AActor* TargetActor, const FCorvainDamageEvent& DamageEvent)
{
	const FMetaModifierActivationScope Scope(this);
	if (ConnectionComponent == nullptr)
	{
		return;
	}
	// One hit reaches every absorbing modifier, but only one may pay for it. With absorbers A, B
	// and C, A's handler runs first, marks B and C as handled and takes the activation; B and C
	// then clear their marks and return. After the hit all marks are down again, ready for the
	// next one. This relies on every marked absorber receiving the same event.
	if (bAbsorbAllDamageHandled)
	{
		// Another absorbing modifier paid for this hit.
		bAbsorbAllDamageHandled = false;
		return;
	}
	bool bAny = false;
	for (UMetaModifierBaseComponent* Base : ConnectionComponent->ConnectedMetaModifiers)
	{
		UMetaModifierComponent* Absorber = Cast<UMetaModifierComponent>(Base);
		if (Absorber != nullptr && Absorber->bAbsorbAllDamage)
		{
			bAny = true;
			Absorber->bAbsorbAllDamageHandled = Absorber != this;
		}
	}
	// Combined with the old value, so an activation that was already pending is not lost when no
	// absorber is found.
	bConsumeActivationPending |= bAny;
}

void UMetaModifierComponent::OnOwnerHealthSacrificed(float Amount)
{
	const FMetaModifierActivationScope Scope(this);
	ConsumeFloatCounter(HealthSacrificedUntilRemoved, Amount);
}

void UMetaModifierComponent::HandleMaxHealthUpgradeChanged(USimpleAttributeComponent* Attribute, float OldValue)
{
	const FMetaModifierActivationScope Scope(this);
	if (Attribute == nullptr)
	{
		return;
	}
	// To the nearest whole upgrade, halves going up.
	const int32 Change = FMath::FloorToInt(Attribute->GetValue() - OldValue + 0.5f);
	const int32 Sign = Change > 0 ? 1 : (Change < 0 ? -1 : 0);
	// A sign setting of 0 counts both directions, otherwise the change must go the set way. The
	// size of the change is what counts: with 3 left, a change of -2 leaves 1, and another -2
	// leaves -1, which removes the modifier.
	if ((MaxHealthUpgradeAmountSign == 0 || MaxHealthUpgradeAmountSign == Sign) && Scope.MayCount() && MaxHealthUpgradeAmountUntilRemoved > 0 && Change != 0)
	{
		MaxHealthUpgradeAmountUntilRemoved -= FMath::Abs(Change);
		HandleRemoval(MaxHealthUpgradeAmountUntilRemoved < 1);
	}
}

void UMetaModifierComponent::HandleOwnerHealed(float Amount, EHealType HealType)
{
	const FMetaModifierActivationScope Scope(this);
	// Builds the tag from the enumerator's name, so a OneTime heal carries the tag HealOneTime.
	// Renaming an enumerator changes the tag that content has to match.
	const FString TypeName = StaticEnum<EHealType>()->GetNameStringByValue(static_cast<int64>(HealType));
	const TSet<FName> Tags = {FName(*(TEXT("Heal") + TypeName))};
	for (const FMetaModifierCombinationEvent* Event : {&EventA, &EventB})
	{
		// Tested in each turn, because the first event may end the modifier before the second one
		// is looked at.
		if (Event->Type == EMetaModifierEventType::Heal && IsValid(this))
		{
			RunCombinationEvent(*Event, true, Tags, nullptr, nullptr);
		}
	}
}

int32 UMetaModifierComponent::MoneyLostOnDamage(int32 Money, float LosePercent)
{
	if (Money <= 0 || !(LosePercent > 0.f))
	{
		return 0;
	}
	// A share above 1 would divide by 0: the divisor is at least 1.
	const int32 Divisor = FMath::Max(1, FMath::TruncToInt(1.f / LosePercent));
	return FMath::Clamp(Money / Divisor, 1, Money);
}

void UMetaModifierComponent::OnOwnerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	const FMetaModifierActivationScope Scope(this);
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (DamagedActor == nullptr || DamagedActor != Owner || Owner->IsActorBeingDestroyed())
	{
		return;
	}
	const FCorvainDamageDescriptor& Descriptor = DamageEvent.Descriptor;
	const UClass* TypeClass = Descriptor.DamageTypeClass.Get();
	if (TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageTypeSacrifice::StaticClass()))
	{
		ConsumeFloatCounter(HealthSacrificedUntilRemoved, Descriptor.Damage);
	}
	TSet<FName> Tags;
	// With an activation already pending, this hit fires no bullet and takes no money. The
	// counters, the sanity change and the events further down run all the same.
	if (!bConsumeActivationPending)
	{
		if (DamageEvent.DamageInstigatorActor.Get() == Owner)
		{
			Tags.Add(SelfDamageTag);
		}
		else
		{
			// Damage from a contact hazard fires no bullet event, while a hitter without a class
			// does. The class is a soft reference and is loaded here, so the first hit by a new
			// class may wait for the load.
			const UClass* Hitter = DamageEvent.DamageInstigatorActorClass.LoadSynchronous();
			if (Hitter == nullptr || !Hitter->IsChildOf(AContactHazardBase::StaticClass()))
			{
				FireBulletEvent(OwnerHitBulletEvent, DamagedActor, DamageEvent);
			}
		}
		// Stands outside the branch, so damage the owner does to itself costs money too.
		TakeMoneyOnDamage();
	}
	RefreshRegenDrain();
	Scope.CountDown(DamageCountUntilRemoved);
	ConsumeFloatCounter(DamageReceivedUntilRemoved, Descriptor.Damage);
	ModifyOwnerSanity(DamageReceivedModifySanity);
	AActor* Source = DamageEvent.DamageSource.Get();
	for (const FMetaModifierCombinationEvent* Event : {&EventA, &EventB})
	{
		if (Event->Type == EMetaModifierEventType::OwnerDamage && IsValid(this))
		{
			RunCombinationEvent(*Event, true, Tags, Source, nullptr);
		}
	}
	AActor* Instigator = DamageEvent.DamageInstigatorActor.Get();
	UHealthComponent* InstigatorHealth = IsValid(Instigator) && Instigator != GetOwner() ? Instigator->FindComponentByClass<UHealthComponent>() : nullptr;
	// Heals whoever struck the owner, and only with authority, so the two peers do not both heal
	// it.
	if (OwnerHitInstigatorHealAmount > 0.f && InstigatorHealth != nullptr && HasModifierAuthority())
	{
		InstigatorHealth->Heal(OwnerHitInstigatorHealAmount, false, false, EHealType::OneTime);
	}
}

void UMetaModifierComponent::TakeMoneyOnDamage()
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(CachedOwnerCharacter);
	UInventory* Inventory = Player != nullptr ? Player->Inventory : nullptr;
	if (!(LoseMoneyPercentOnDamage > 0.f) || Inventory == nullptr)
	{
		return;
	}
	// Marked before the amount is known and on both peers, so the activation is used even when the
	// inventory is empty.
	bConsumeActivationPending = true;
	// Both peers see the hit: the money goes once, where the modifier has authority.
	const int32 Lost = MoneyLostOnDamage(Inventory->GetMoney(), LoseMoneyPercentOnDamage);
	if (Lost > 0 && HasModifierAuthority())
	{
		Inventory->RemoveMoney(Lost);
	}
}

void UMetaModifierComponent::HandleOwnerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	const FMetaModifierActivationScope Scope(this);
	// A pending activation shuts out the whole kill. That also stops a kill caused by this
	// modifier's own spawn or effect, once the activation is marked, from starting the chain
	// again.
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || bConsumeActivationPending)
	{
		return;
	}
	// Weak: a split, a spawn or a bullet event may end the enemy or this modifier.
	TWeakObjectPtr<AEnemyBase> Enemy(Cast<AEnemyBase>(Actor));
	if (Enemy.IsValid())
	{
		if (SimultaneousKillsUntilRemoved > 0)
		{
			CountSimultaneousKill(Scope);
		}
		Scope.CountDown(KillsUntilRemoved);
		// With a maximum of 2, the enemy at depth 0 splits into copies at depth 1, those split
		// into depth 2, and there it ends. Only the authority splits, so the copies are not made
		// on both peers.
		if (bEnemiesSplitOnDeath && Enemy->GetSplitRecursionDepth() < MaxEnemySplitRecursion && Enemy->GetLocalRole() == ROLE_Authority)
		{
			SplitEnemy(*Enemy);
		}
		// Enemy and modifier are tested again before each further step, since any step before may
		// have destroyed one of them. A boss has by now counted as an ordinary kill too and lowers
		// both counters.
		if (Enemy.IsValid() && Enemy->IsBoss())
		{
			Scope.CountDown(BossKillsUntilRemoved);
			ModifyOwnerSanity(KillBossModifySanity);
		}
		if (Enemy.IsValid() && Enemy->bElite)
		{
			ModifyOwnerSanity(KillEliteModifySanity);
		}
		if (Enemy.IsValid() && IsValid(this))
		{
			FireBulletEvent(EnemyKillBulletEvent, Enemy.Get(), DamageEvent);
		}
		if (Enemy.IsValid() && IsValid(this) && EnemyKillSpawnActor.Get() != nullptr && EnemyKillSpawnActor.Get()->IsChildOf(AActor::StaticClass()))
		{
			SpawnAtKill(*Enemy);
		}
	}
	if (!IsValid(this))
	{
		return;
	}
	const UClass* TypeClass = DamageEvent.Descriptor.DamageTypeClass.Get();
	UE_LOG(LogTemp, Verbose, TEXT("Killed Actor='%s' DamageType=%s"), *Actor->GetName(), TypeClass != nullptr ? *TypeClass->GetName() : TEXT("None"));
	// The chain starts from the enemy, so it needs one still valid and a melee kill.
	if (Enemy.IsValid() && IsMeleeDamage(DamageEvent))
	{
		ApplyChainDamage(MeleeKillChainDamage, Enemy.Get());
	}
	if (!IsValid(this) || !HasEventOfType(EMetaModifierEventType::EnemyKill))
	{
		return;
	}
	// A set of its own: a kill that kills again (a chain, a blast) runs this handler inside.
	TSet<FName> Tags;
	BuildTargetTags(Actor, DamageEvent, Tags);
	RunEventWithTags(EMetaModifierEventType::EnemyKill, Tags, Actor);
}

void UMetaModifierComponent::CountSimultaneousKill(const FMetaModifierActivationScope& Scope)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	// An active timer means the window of the last kill is still open; the branches below count
	// differently for an open and a closed window.
	const bool bOpen = SimultaneousKillsTimerHandle.IsValid() && Timers.IsTimerActive(SimultaneousKillsTimerHandle);
	const float Now = World->GetTimeSeconds();
	if (SimultaneousKillsRequiredCount < 1)
	{
		// Every kill of a group of two or more in one window counts, the opening one late.
		if (bOpen)
		{
			// Three kills in one window: the first finds it closed and sets the count to 0, the
			// second makes it 1 and counts down twice, for itself and the first, and the third
			// counts down once. A lone kill never counts.
			if (++SimultaneousKillCount == 1)
			{
				Scope.CountDown(SimultaneousKillsUntilRemoved);
			}
			Scope.CountDown(SimultaneousKillsUntilRemoved);
		}
		else
		{
			SimultaneousKillCount = 0;
		}
	}
	else if (bOpen)
	{
		// With 3 required, the opening kill sets the count to 1, the next makes it 2, and the
		// third reaches 3, counts down once and starts over from 0 while the window stays open.
		if (++SimultaneousKillCount >= SimultaneousKillsRequiredCount)
		{
			Scope.CountDown(SimultaneousKillsUntilRemoved);
			SimultaneousKillCount = 0;
		}
	}
	else
	{
		SimultaneousKillCount = 1;
	}
	if (!IsValid(this))
	{
		return;
	}
	// (Re)starting the window: an open one's timer stays and only its end moves; the timer, on
	// firing early, waits out the rest. Kill after kill rebinds nothing.
	SimultaneousKillsWindowEnd = Now + SimultaneousKillsInterval;
	if (!bOpen)
	{
		Timers.SetTimer(SimultaneousKillsTimerHandle, FTimerDelegate::CreateUObject(this, &UMetaModifierComponent::SimultaneousKillsTimer), SimultaneousKillsInterval, false);
	}
}

void UMetaModifierComponent::SimultaneousKillsTimer()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		SimultaneousKillsTimerHandle.Invalidate();
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	Timers.ClearTimer(SimultaneousKillsTimerHandle);
	const float Left = SimultaneousKillsWindowEnd - World->GetTimeSeconds();
	// The small tolerance keeps a rounding remainder from setting another timer for almost no
	// time. The same handle is reused for the rest, so the window still reads as open to
	// CountSimultaneousKill.
	if (Left > UE_KINDA_SMALL_NUMBER)
	{
		Timers.SetTimer(SimultaneousKillsTimerHandle, FTimerDelegate::CreateUObject(this, &UMetaModifierComponent::SimultaneousKillsTimer), Left, false);
		return;
	}
	SimultaneousKillsTimerHandle.Invalidate();
}

void UMetaModifierComponent::SplitEnemy(AEnemyBase& Enemy)
{
	UWorld* World = Enemy.GetWorld();
	const USceneComponent* Root = Enemy.GetRootComponent();
	const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FRotator Rotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	// Half of the enemy's own scale, so the halving adds up: copies at depth 1 have half the first
	// size and copies at depth 2 a quarter.
	const FVector Scale = Enemy.GetActorScale3D() * 0.5f;
	const int32 Depth = Enemy.GetSplitRecursionDepth() + 1;
	for (const float Yaw : {90.f, -90.f})
	{
		// The two copies stand 80 units to either side of the enemy's facing and keep its
		// rotation.
		const FVector Direction = (Rotation + FRotator(0.f, Yaw, 0.f)).Vector();
		const FTransform Transform(Rotation, Location + 80.f * Direction, Scale);
		FActorSpawnParameters Params;
		// Construction is left open so that depth, invulnerability and health are set before the
		// copy begins play; FinishSpawning then completes it. A copy that starts without its depth
		// would count as unsplit.
		Params.bDeferConstruction = true;
		Params.OverrideLevel = Enemy.GetLevel();
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
		AEnemyBase* Copy = World != nullptr ? World->SpawnActor<AEnemyBase>(Enemy.GetClass(), Transform, Params) : nullptr;
		if (Copy == nullptr)
		{
			continue;
		}
		Copy->SetSplitRecursionDepth(Depth);
		UHealthComponent* Health = Copy->GetHealthComponent();
		// A quarter of a second of invulnerability gives the copies time to outlast what is still
		// going off around the dying enemy.
		Health->SetInvulnerabilityTime(0.25f, -1);
		// Adds to the copy's maximum, as the design has it: a copy at depth 1 has 1.5 times its
		// class's health. Before it begins play its effective maximum is not made yet: the
		// class's maximum stands for it.
		const float Max = Health->AdjustedMaxHealth > 0.f ? Health->AdjustedMaxHealth : Health->MaxHealth;
		// For a maximum of 100, a copy at depth 1 gets 50 on top and one at depth 2 gets 33.3.
		Health->ModifyMaxHealth(Max / (Depth + 1));
		Copy->FinishSpawning(Transform);
	}
}

void UMetaModifierComponent::SpawnAtKill(AEnemyBase& Enemy)
{
	UWorld* World = Enemy.GetWorld();
	const USceneComponent* Root = Enemy.GetRootComponent();
	FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	// A life span that is infinite or not a number stops the spawn before an activation is marked.
	if (World == nullptr || !FMath::IsFinite(EnemyKillSpawnActorLifeSpan))
	{
		return;
	}
	if (bEnemyKillSpawnActorOnGround)
	{
		FHitResult Hit;
		// Looks straight down 10000 units. With no ground below, as for an enemy killed over a
		// pit, nothing is spawned and the activation is kept, because the mark is set only after
		// this trace.
		if (!World->LineTraceSingleByChannel(Hit, Location, Location - FVector(0.f, 0.f, 10000.f), KillSpawnGroundChannel))
		{
			return;
		}
		Location = Hit.Location;
	}
	bConsumeActivationPending = true;
	FActorSpawnParameters Params;
	Params.OverrideLevel = Enemy.GetLevel();
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AActor* Spawned = World->SpawnActor<AActor>(EnemyKillSpawnActor.Get(), FTransform(Location), Params);
	// A life span of 0 or less is not applied, so this handler sets no end to the actor's life.
	if (Spawned != nullptr && EnemyKillSpawnActorLifeSpan > 0.f)
	{
		Spawned->SetLifeSpan(EnemyKillSpawnActorLifeSpan);
	}
}

void UMetaModifierComponent::HandleOwnerStaggeredActor(APlayerCharacter* PlayerCharacter, AActor* StaggeredActor, const FCorvainDamageEvent& DamageEvent)
{
	const FMetaModifierActivationScope Scope(this);
	TSet<FName> Tags;
	BuildTargetTags(StaggeredActor, DamageEvent, Tags);
	RunEventWithTags(EMetaModifierEventType::Stagger, Tags, StaggeredActor);
}

void UMetaModifierComponent::OnOwnerDamagedEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	const FMetaModifierActivationScope Scope(this);
	if (!IsValid(Enemy))
	{
		return;
	}
	// An enemy already being destroyed is searched for its health component instead of being asked
	// through its accessor. A health component can also refuse such effects, and then the hit
	// causes none here.
	const UHealthComponent* Health = !Enemy->IsActorBeingDestroyed() ? Enemy->GetHealthComponent() : Enemy->FindComponentByClass<UHealthComponent>();
	if (!IsValid(Health) || !Health->CanTriggerMetaModifierEffectsWhenHit())
	{
		return;
	}
	FireBulletEvent(EnemyHitBulletEvent, Enemy, DamageEvent);
	TSet<FName> Tags;
	BuildTargetTags(Enemy, DamageEvent, Tags);
	RunEventWithTags(EMetaModifierEventType::EnemyDamage, Tags, Enemy);
	// Healing comes after the bullet and the events, so those run at the owner's health before the
	// heal. A multiplier of 0.1 turns a hit of 50 into 5 health.
	if (IsValid(this) && DamageToHealthConversionMultiplier > 0.f && IsValid(CachedOwnerCharacter))
	{
		bConsumeActivationPending = true;
		HealOwnerWithAuthority(DamageToHealthConversionMultiplier * DamageEvent.Descriptor.Damage);
	}
}

void UMetaModifierComponent::OnOwnerDodgedEnemy(EEnemyTargetDodgeEventType EventType)
{
	const FMetaModifierActivationScope Scope(this);
	// Other kinds of dodge reach this handler too and are ignored.
	if (EventType != EEnemyTargetDodgeEventType::CriticalDodge || !IsValid(CachedOwnerCharacter))
	{
		return;
	}
	FMetaModifierExplosion Blast;
	Blast.Damage = PerfectDodgeExplosionDamage;
	Blast.Radius = PerfectDodgeExplosionRadius;
	Explode(Blast, &PerfectDodgeExplosionEffectName, nullptr);
	// The explosion can kill and so end this modifier through its other handlers; the counter,
	// sanity and child steps need it alive.
	if (!IsValid(this))
	{
		return;
	}
	Scope.CountDown(PerfectDodgesUntilRemoved);
	ModifyOwnerSanity(PerfectDodgeModifySanity);
	SpawnChild(PerfectDodgeChildName);
}

void UMetaModifierComponent::HandleLowHealthModeChanged(UHealthComponent* HealthComp, bool bIsLowHealth)
{
	const int32 Mode = bIsLowHealth ? 1 : 0;
	UWorld* World = GetWorld();
	// The same mode reported again is dropped, so the events fire on a real change only. The new
	// mode is stored after the world check, so a change seen without a world is not taken as
	// handled.
	if (Mode == CurrentLowHealthMode || World == nullptr)
	{
		return;
	}
	CurrentLowHealthMode = Mode;
	const EMetaModifierEventType EventType = Mode == 1 ? EMetaModifierEventType::EnterLowHealth : EMetaModifierEventType::ExitLowHealth;
	TWeakObjectPtr<UMetaModifierComponent> WeakThis(this);
	// The event waits for the next tick, outside the health change that caused it, and the weak
	// pointer covers a modifier destroyed by then. The type is captured by value, so entering and
	// leaving low health within one tick still runs both events, each with its own type.
	World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateLambda([WeakThis, EventType]() {
		if (UMetaModifierComponent* Modifier = WeakThis.Get())
		{
			Modifier->TryTriggerOnEvent(EventType, false, nullptr, nullptr);
		}
	}));
	// A negative setting means the modifier does not depend on low health. Otherwise its
	// conditions are checked now, before the event deferred above has run.
	if (LowHealthStateRequired >= 0)
	{
		RecheckOwnerConditions("UMetaModifierComponent::HandleLowHealthModeChanged");
	}
}
