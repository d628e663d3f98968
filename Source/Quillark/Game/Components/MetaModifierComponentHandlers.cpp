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
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeExplosion.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Pickups/Door.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Controller.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

namespace
{
	// The owner's components whose events a modifier binds. A player holds them as members: its
	// dozens of modifiers need not each walk its components (themselves among them) to find them.
	struct FOwnerEventSources
	{
		explicit FOwnerEventSources(ACorvainCharacter* Owner)
		{
			const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
			Inventory = Player != nullptr && Player->Inventory != nullptr ? Player->Inventory : Owner->FindComponentByClass<UInventory>();
			LootSpawner = Player != nullptr && Player->LootSpawner != nullptr ? Player->LootSpawner : Owner->FindComponentByClass<ULootSpawnerComponent>();
			Dash = Player != nullptr && Player->DashAbilityComponent != nullptr ? Player->DashAbilityComponent : Owner->FindComponentByClass<UDashAbilityComponent>();
		}

		UInventory* Inventory = nullptr;
		ULootSpawnerComponent* LootSpawner = nullptr;
		UDashAbilityComponent* Dash = nullptr;
	};
}

void UMetaModifierComponent::OnUnregister()
{
	UnbindOwnerEvents();
	Super::OnUnregister();
}

// ---- Binding

void UMetaModifierComponent::BindOwnerEvents()
{
	// A modifier known to have no bindings skips AddUnique's walk of lists that grow with every
	// modifier bound; the lists end the same.
	const bool bUnbound = bOwnerEventsUnbound;
	bOwnerEventsUnbound = false;
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (!IsValid(Owner))
	{
		return;
	}
#define JOIN_OWNER_EVENT(Event, Handler) (bUnbound ? (Event).AddDynamic(this, Handler) : (Event).AddUniqueDynamic(this, Handler))
	const FOwnerEventSources Sources(Owner);
	if (UInventory* Inventory = Sources.Inventory)
	{
		JOIN_OWNER_EVENT(Inventory->OnInventoryItemConsume, &UMetaModifierComponent::HandleInventoryItemConsume);
		JOIN_OWNER_EVENT(Inventory->OnNoConsumeConsumable, &UMetaModifierComponent::HandleNoConsumeConsumable);
		JOIN_OWNER_EVENT(Inventory->OnNoConsumeKey, &UMetaModifierComponent::HandleNoConsumeKey);
	}
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner); Player != nullptr && Player->MaxHealthUpgrade != nullptr)
	{
		JOIN_OWNER_EVENT(Player->MaxHealthUpgrade->OnConsumed, &UMetaModifierComponent::HandleMaxHealthUpgradeConsumed);
	}
	if (ULootSpawnerComponent* Spawner = Sources.LootSpawner)
	{
		JOIN_OWNER_EVENT(Spawner->OnSpawnLoot, &UMetaModifierComponent::HandleSpawnLoot);
	}
	if (ACorvainGameState* GameState = GetWorld() != nullptr ? GetWorld()->GetGameState<ACorvainGameState>() : nullptr)
	{
		JOIN_OWNER_EVENT(GameState->OnPlayerInteract, &UMetaModifierComponent::OnPlayerInteract);
	}
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(Owner))
	{
		JOIN_OWNER_EVENT(Player->OnActorKilled, &UMetaModifierComponent::HandleOwnerKilledActor);
	}
	if (UHealthComponent* Health = Owner->GetHealthComponent())
	{
		// The owner conditions may have bound it just before.
		Health->OnLowHealthModeChanged.AddUniqueDynamic(this, &UMetaModifierComponent::HandleLowHealthModeChanged);
	}
	if (UDashAbilityComponent* Dash = Sources.Dash; Dash != nullptr && DashEnemyCollisionCauseDamage > 0.f)
	{
		JOIN_OWNER_EVENT(Dash->OnDashStart, &UMetaModifierComponent::HandleDashStart);
		JOIN_OWNER_EVENT(Dash->OnDashStop, &UMetaModifierComponent::HandleDashStop);
	}
#undef JOIN_OWNER_EVENT
}

void UMetaModifierComponent::UnbindOwnerEvents()
{
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (!IsValid(Owner))
	{
		return;
	}
	// Modifiers taken off together have nothing left on the events to look for.
	if (!bOwnerEventsUnbound)
	{
		ForEachOwnerEvent(Owner, GetWorld(), [this](FMulticastScriptDelegate& Event) { Event.RemoveAll(this); });
	}
	HandleDashStop(false, false);
}

void UMetaModifierComponent::UnbindOwnerEventsOfAll(TArrayView<UMetaModifierBaseComponent* const> Modifiers)
{
	// Modifiers of one owner share its events: they go off them together.
	TArray<const UObject*, TInlineAllocator<64>> Group;
	TArray<bool, TInlineAllocator<64>> Done;
	Done.SetNumZeroed(Modifiers.Num());
	for (int32 First = 0; First < Modifiers.Num(); ++First)
	{
		UMetaModifierComponent* Leader = Cast<UMetaModifierComponent>(Modifiers[First]);
		if (Done[First] || Leader == nullptr || !IsValid(Leader->CachedOwnerCharacter))
		{
			continue;
		}
		Group.Reset();
		for (int32 Index = First; Index < Modifiers.Num(); ++Index)
		{
			UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Modifiers[Index]);
			if (!Done[Index] && Modifier != nullptr && Modifier->CachedOwnerCharacter == Leader->CachedOwnerCharacter && Modifier->GetWorld() == Leader->GetWorld())
			{
				Group.Add(Modifier);
				Done[Index] = true;
				Modifier->bOwnerEventsUnbound = true;
			}
		}
		ForEachOwnerEvent(Leader->CachedOwnerCharacter, Leader->GetWorld(), [&Group](FMulticastScriptDelegate& Event) { Event.RemoveAllOf(Group); });
	}
}

void UMetaModifierComponent::ForEachOwnerEvent(ACorvainCharacter* Owner, const UWorld* World, TFunctionRef<void(FMulticastScriptDelegate&)> Visit)
{
	const FOwnerEventSources Sources(Owner);
	if (UInventory* Inventory = Sources.Inventory)
	{
		Visit(Inventory->OnInventoryItemConsume);
		Visit(Inventory->OnNoConsumeConsumable);
		Visit(Inventory->OnNoConsumeKey);
		Visit(Inventory->OnKeyAmountChanged);
	}
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(Owner))
	{
		Visit(Player->OnActorKilled);
		// The owner conditions' re-check events.
		Visit(Player->OnWeaponUpgraded);
		if (Player->PlayerSanity != nullptr)
		{
			Visit(Player->PlayerSanity->OnSanityChanged);
		}
		if (Player->AdrenalineComponent != nullptr)
		{
			Visit(Player->AdrenalineComponent->OnAdrenalineLevelChanged);
		}
		if (Player->MaxHealthUpgrade != nullptr)
		{
			Visit(Player->MaxHealthUpgrade->OnConsumed);
		}
	}
	if (ULootSpawnerComponent* Spawner = Sources.LootSpawner)
	{
		Visit(Spawner->OnSpawnLoot);
	}
	if (ACorvainGameState* GameState = World != nullptr ? World->GetGameState<ACorvainGameState>() : nullptr)
	{
		Visit(GameState->OnPlayerInteract);
	}
	if (UHealthComponent* Health = Owner->GetHealthComponent())
	{
		Visit(Health->OnLowHealthModeChanged);
		Visit(Health->OnHealthChanged);
	}
	if (UDashAbilityComponent* Dash = Sources.Dash)
	{
		Visit(Dash->OnDashStart);
		Visit(Dash->OnDashStop);
	}
}

// ---- Healing

void UMetaModifierComponent::HealOwner(float Amount, bool bSpawnEffect)
{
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
	const UCinematicManagerComponent* Cinematics = Controller != nullptr ? Controller->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
	if (EffectClass == nullptr || (Cinematics != nullptr && (Cinematics->IsCinematicRunning() || Cinematics->WasCinematicRunningWithin(0.5f))))
	{
		return;
	}
	AActor* Target = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter : GetOwner();
	UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(EffectClass, Target, SharedTag);
}

void UMetaModifierComponent::HealOwnerFully()
{
	const UHealthComponent* Health = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetHealthComponent() : nullptr;
	if (Health != nullptr)
	{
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
	UCapsuleComponent* Capsule = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetCapsuleComponent() : nullptr;
	if (Capsule != nullptr)
	{
		Capsule->OnComponentBeginOverlap.AddUniqueDynamic(this, &UMetaModifierComponent::HandleCapsuleBeginOverlap);
	}
}

void UMetaModifierComponent::HandleDashStop(bool bPerfectDodge, bool bHitWall)
{
	UCapsuleComponent* Capsule = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetCapsuleComponent() : nullptr;
	if (Capsule != nullptr)
	{
		Capsule->OnComponentBeginOverlap.RemoveDynamic(this, &UMetaModifierComponent::HandleCapsuleBeginOverlap);
	}
}

void UMetaModifierComponent::HandleCapsuleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	const FMetaModifierActivationScope Scope(this);
	if (!(DashEnemyCollisionCauseDamage > 0.f) || Cast<AEnemyBase>(OtherActor) == nullptr)
	{
		return;
	}
	bConsumeActivationPending = true;
	UEffectContainerBlueprintLibrary::SpawnEffectContainer(DashEnemyCollisionCauseDamageEffect.Get(), CachedOwnerCharacter, false);
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = DashEnemyCollisionCauseDamage;
	UClass* TypeClass = DashEnemyCollisionCauseDamageTypeClass.Get();
	Descriptor.DamageTypeClass = TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass : UCorvainDamageTypeExplosion::StaticClass();
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(OtherActor, this, Descriptor);
}

void UMetaModifierComponent::CountConsumedItem(const UObject* Item, EMetaModifierEventType EventType)
{
	const FMetaModifierActivationScope Scope(this);
	if (Item != nullptr)
	{
		const UActorComponent* ItemComponent = Cast<UActorComponent>(Item);
		const AActor* ItemActor = ItemComponent != nullptr ? ItemComponent->GetOwner() : Cast<AActor>(Item);
		UClass* Required = ConsumeItemClass.Get();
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
	CountConsumedItem(Consumable, EMetaModifierEventType::NoConsumeConsumable);
}

void UMetaModifierComponent::HandleNoConsumeKey(UInventory* Inventory, EInventoryKeyType Key)
{
	const FMetaModifierActivationScope Scope(this);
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
	if (FMath::Abs(MaxHealthUpgradeModifyMaxSanity) > 0.0001f && Player != nullptr && Player->PlayerSanity != nullptr)
	{
		Player->PlayerSanity->ModifyMaxSanity(MaxHealthUpgradeModifyMaxSanity);
	}
}

void UMetaModifierComponent::HandleSpawnLoot(ULootSpawnerComponent* LootSpawner, ECollectibleDropGroup LootGroup, AActor* SpawnedActor)
{
	const FMetaModifierActivationScope Scope(this);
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
	if (Required == nullptr || !Required->IsChildOf(AActor::StaticClass()) || !Target->IsA(Required))
	{
		return;
	}
	Scope.CountDown(InteractsUntilRemoved);
}

void UMetaModifierComponent::HandleOwnerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	const FMetaModifierActivationScope Scope(this);
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || bConsumeActivationPending)
	{
		return;
	}
	AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	if (Enemy != nullptr)
	{
		Scope.CountDown(KillsUntilRemoved);
		if (Enemy->IsBoss())
		{
			Scope.CountDown(BossKillsUntilRemoved);
			ModifyOwnerSanity(KillBossModifySanity);
		}
		if (Enemy->bElite)
		{
			ModifyOwnerSanity(KillEliteModifySanity);
		}
		FireBulletEvent(EnemyKillBulletEvent, Enemy, DamageEvent);
	}
	const UClass* TypeClass = DamageEvent.Descriptor.DamageTypeClass.Get();
	UE_LOG(LogTemp, Verbose, TEXT("Killed Actor='%s' DamageType=%s"), *Actor->GetName(), TypeClass != nullptr ? *TypeClass->GetName() : TEXT("None"));
	if (IsValid(Enemy) && IsMeleeDamage(DamageEvent))
	{
		ApplyChainDamage(MeleeKillChainDamage, Enemy);
	}
	if (!IsValid(this))
	{
		return;
	}
	// A set of its own: a kill that kills again (a chain, a blast) runs this handler inside.
	TSet<FName> Tags;
	BuildTargetTags(Actor, DamageEvent, Tags);
	for (const FMetaModifierCombinationEvent* Event : {&EventA, &EventB})
	{
		if (Event->Type == EMetaModifierEventType::EnemyKill && IsValid(this))
		{
			RunCombinationEvent(*Event, true, Tags, Actor, nullptr);
		}
	}
}

void UMetaModifierComponent::HandleLowHealthModeChanged(UHealthComponent* HealthComp, bool bIsLowHealth)
{
	const int32 Mode = bIsLowHealth ? 1 : 0;
	UWorld* World = GetWorld();
	if (Mode == CurrentLowHealthMode || World == nullptr)
	{
		return;
	}
	CurrentLowHealthMode = Mode;
	const EMetaModifierEventType EventType = Mode == 1 ? EMetaModifierEventType::EnterLowHealth : EMetaModifierEventType::ExitLowHealth;
	TWeakObjectPtr<UMetaModifierComponent> WeakThis(this);
	World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateLambda([WeakThis, EventType]() {
		if (UMetaModifierComponent* Modifier = WeakThis.Get())
		{
			Modifier->TryTriggerOnEvent(EventType, false, nullptr, nullptr);
		}
	}));
	if (LowHealthStateRequired >= 0)
	{
		RecheckOwnerConditions("UMetaModifierComponent::HandleLowHealthModeChanged");
	}
}
