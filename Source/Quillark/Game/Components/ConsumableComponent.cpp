/*
 * Runs one use of a carried item from the button press to its removal or reset. The machine that
 * starts the use records it and asks the authority, which rolls whether the item is used up;
 * bConsumed then carries a consuming use to the clients, and a multicast carries the other kind.
 * BeginUse plays the montage on each machine, and its notifies lead to TriggerConsume and
 * FinishConsume. bTriggered marks the point after which a use counts, so FinishConsume frees the
 * item if it is still false and otherwise disposes of it. Uses without a playable montage pass
 * through the same two calls at once.
 */
#include "Game/Components/ConsumableComponent.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Abilities/GameplayAbility_Consume.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"
#include "Logging/LogRateLimiter.h"
#include "Net/UnrealNetwork.h"
#include "Pool/ZRNPoolManager.h"
#include "ZRNInventoryItemComponent.h"

namespace
{
	const FName ConsumablesUsedStat(TEXT("ConsumablesUsed"));
	const FName ImmobilizedTag(TEXT("Status.Immobilized"));

	// One line a second for every refused start of a use, whichever item it named.
	FLogRateLimiter RefusedConsumeWarning;
}

UConsumableComponent::UConsumableComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Ticking is needed only while a prepared use waits for the button;
	// SendConsumableUsedAnalytics turns it on and TickComponent turns it off again.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	SetIsReplicatedByDefault(true);
}

void UConsumableComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// bConsumeMode is not replicated: clients learn it from the route that reaches BeginUse, true
	// through OnRep_Consumed and false through the multicast.
	DOREPLIFETIME(UConsumableComponent, bConsumed);
	DOREPLIFETIME(UConsumableComponent, bTriggered);
}

void UConsumableComponent::BeginPlay()
{
	Super::BeginPlay();
	InventoryItemComp = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UZRNInventoryItemComponent>() : nullptr;
	// Ticking through a pause lets TickComponent notice the pause and end a use that is still
	// waiting for the button.
	SetTickableWhenPaused(bTriggerOnButtonRelease);
}

void UConsumableComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// An item that goes away mid-use, on any machine, would otherwise keep its player's
	// interactions blocked and the consume ability waiting for an end that never comes.
	if (bFinalizePending || bBusy)
	{
		FinishConsume();
	}
	Super::EndPlay(EndPlayReason);
}

// ---- Owner

APawn* UConsumableComponent::GetOwnerPawn() const
{
	return IsValid(InventoryItemComp) ? Cast<APawn>(InventoryItemComp->GetInventoryOwner()) : nullptr;
}

UPlayerAnimInstance* UConsumableComponent::GetOwnerAnimInstance() const
{
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwnerPawn());
	const USkeletalMeshComponent* Mesh = IsValid(Character) ? Character->GetMesh() : nullptr;
	return Mesh != nullptr ? Cast<UPlayerAnimInstance>(Mesh->GetAnimInstance()) : nullptr;
}

UInventory* UConsumableComponent::FindOwnerInventory() const
{
	const AActor* InventoryOwner = IsValid(InventoryItemComp) ? InventoryItemComp->GetInventoryOwner() : nullptr;
	return InventoryOwner != nullptr ? InventoryOwner->FindComponentByClass<UInventory>() : nullptr;
}

// ---- Tests

bool UConsumableComponent::CanBeConsumed()
{
	// The two flags are tested here and not in IsConsumeAllowed, because TriggerConsume runs that
	// test in the middle of a use, when they are normally set already.
	return !bConsumed && !bBusy && IsConsumeAllowed();
}

bool UConsumableComponent::IsConsumeAllowed()
{
	if (bTriggered || !IsValid(InventoryItemComp))
	{
		return false;
	}
	// These conditions bind player characters only; for another kind of inventory owner the
	// listeners alone decide.
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(InventoryItemComp->GetInventoryOwner()))
	{
		if (!Player->IsAbleToAct() || !Player->InputEnabled() || Player->IsInCinematicMode() || !Player->GetHealthComponent()->IsAlive() ||
			Player->HasMatchingGameplayTagByName(ImmobilizedTag))
		{
			return false;
		}
	}
	// Each test starts from yes, and the broadcast runs its listeners before returning, so a
	// single RejectConsume call during it is enough to refuse.
	bConsumeAllowed = true;
	OnCanBeConsumed.Broadcast(this);
	return bConsumeAllowed;
}

// ---- Start of a use

void UConsumableComponent::SendConsumableUsedAnalytics()
{
	const AActor* InventoryOwner = IsValid(InventoryItemComp) ? InventoryItemComp->GetInventoryOwner() : nullptr;
	const FVector WorldPosition = InventoryOwner != nullptr ? InventoryOwner->GetActorLocation() : FVector::ZeroVector;
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(InventoryOwner, -1, Level, LevelPosition);
	::SendAnalyticsEvent(TEXT("consumable_used"), TEXT("type"), GetNameSafe(GetOwner() != nullptr ? GetOwner()->GetClass() : nullptr), TEXT("{}:world_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition), TEXT("level"), Level, TEXT("{}:level_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition));
	// The event above has gone out by now, so a prepared use that is later refused has still been
	// reported.
	if (bTriggerOnButtonRelease)
	{
		OnPrepareConsume.Broadcast(this);
		SetComponentTickEnabled(true);
		return;
	}
	StartConsume();
}

void UConsumableComponent::StartConsume()
{
	// Stays set until FinishConsume, so EndPlay also cleans up while a client waits for the
	// server's answer and bBusy is still false.
	bFinalizePending = true;
	// Recorded before the roll, so uses that leave the item unconsumed count as well.
	RecordConsumableUse();
	if (ComponentHasAuthority())
	{
		Server_Consume_Implementation();
	}
	else
	{
		Server_Consume();
	}
}

void UConsumableComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bTriggerOnButtonRelease)
	{
		return;
	}
	// The test is repeated on every tick of the wait, so OnCanBeConsumed listeners are asked each
	// time. A refusal or a pause ends the wait without starting a use.
	if (TickType != LEVELTICK_PauseTick && IsConsumeAllowed())
	{
		AActor* InventoryOwner = InventoryItemComp->GetInventoryOwner();
		UCorvainAbilitySystemComponent* Abilities = InventoryOwner != nullptr ? InventoryOwner->FindComponentByClass<UCorvainAbilitySystemComponent>() : nullptr;
		const FGameplayAbilitySpec* Spec = Abilities != nullptr ? Abilities->FindAbilitySpecFromClass(UGameplayAbility_Consume::StaticClass()) : nullptr;
		// Still held: return with the tick left on. If no consume ability is found there is no
		// button state to wait for, and the use starts at once.
		if (Spec != nullptr && Spec->InputPressed)
		{
			return;
		}
		StartConsume();
	}
	else
	{
		FinishConsume();
	}
	SetComponentTickEnabled(false);
}

bool UConsumableComponent::IsCallFromItemOwner() const
{
	// The engine delivers the call only from the connection that owns the item; what is left to
	// check is that the item is still carried, in one of its player's pockets.
	const UZRNInventoryComponent* Inventory = IsValid(InventoryItemComp) ? InventoryItemComp->GetInventory() : nullptr;
	const UPocketItemComponent* PocketItem = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UPocketItemComponent>() : nullptr;
	const UPocketsComponent* Pockets = Inventory != nullptr ? Inventory->GetOwner()->FindComponentByClass<UPocketsComponent>() : nullptr;
	// An item without a pocket component only has to be in an inventory. With one, its index must
	// name an existing pocket: with two pockets, 0 and 1 pass while -1 and 2 are refused.
	if (Inventory == nullptr || (PocketItem != nullptr && (Pockets == nullptr || PocketItem->PocketIndex < 0 || PocketItem->PocketIndex >= Pockets->GetPocketCount())))
	{
		UE_LOG_RATE_LIMITED(RefusedConsumeWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused Server_Consume: the item is in none of its player's pockets"),
			*GetNameSafe(GetOwner()));
		return false;
	}
	return true;
}

void UConsumableComponent::Server_Consume_Implementation()
{
	// A further request during a consuming use stops here, so the item is not rolled for twice.
	if (bConsumed || !IsValid(InventoryItemComp))
	{
		return;
	}
	if (UNetDriver::FindRemoteCallSender(this, TEXT("Server_Consume")) != nullptr && !IsCallFromItemOwner())
	{
		return;
	}
	const float Probability = UCorvainGameplayStatics::GetActorConsumeConsumableProbability(InventoryItemComp->GetInventoryOwner());
	// The probability is that of using the item up: at 0.75 about three uses in four consume it,
	// and the rest go to the multicast.
	if (UKismetMathLibrary::RandomBoolWithWeight(Probability))
	{
		// Must precede BeginUse, which can run the whole use before it returns. FinishConsume may
		// clear the flag in there, and setting it afterwards would leave the item marked as
		// consumed.
		bConsumed = true;
		BeginUse(true);
		if (AActor* Owner = GetOwner())
		{
			Owner->ForceNetUpdate();
		}
	}
	else
	{
		// A multicast sent by the authority also runs locally, so BeginUse is not called
		// separately here.
		Multicast_UseWithoutConsume();
	}
}

void UConsumableComponent::Multicast_UseWithoutConsume_Implementation()
{
	BeginUse(false);
}

void UConsumableComponent::OnRep_Consumed()
{
	// The notification also comes when the flag falls back to false, which must not start another
	// use.
	if (bConsumed)
	{
		BeginUse(true);
	}
}

void UConsumableComponent::BeginUse(bool bInConsumeMode)
{
	// Set before anything else, because TriggerConsume and DestroyConsumable choose their path by
	// it, possibly within this very call.
	bConsumeMode = bInConsumeMode;
	OnBeginUseConsumable.Broadcast(this);
	// Null too without an inventory item.
	UPlayerAnimInstance* AnimInstance = AnimationMontage != nullptr ? GetOwnerAnimInstance() : nullptr;
	if (AnimInstance == nullptr)
	{
		// No montage, or nothing can play it here: the use happens at once, so the item is
		// neither stuck in use nor the player's interactions blocked.
		TriggerConsume();
		FinishConsume();
		return;
	}
	SetInteractionBlocked(true);
	const float Length = AnimInstance->PlayMontageWithGameplayEffects(AnimationMontage, AnimationGameplayEffects, AnimationPlayRate, 0.f,
		EMontagePlayReturnType::MontageLength, true, true, TEXT("AllowBlendOut"), EThresholdType::AboveOrEqual, 0.5f, 0.25f, true, true, true, TEXT("RemoveEffects"),
		EGameplayEffectStackType::DefaultStack);
	// A length of zero means that nothing is playing and no notify or end event would follow, so
	// the use is completed by hand. FinishConsume also lifts the block set just above.
	if (Length <= 0.f)
	{
		TriggerConsume();
		FinishConsume();
		return;
	}
	BindMontageHandlers(*AnimInstance);
	const FAnimMontageInstance* Instance = AnimInstance->GetActiveInstanceForMontage(AnimationMontage);
	// Tells this playback apart from another one of the same montage. With INDEX_NONE,
	// IsOwnMontageNotify turns down every notify, and the use then ends through
	// HandleMontageEnded.
	MontageInstanceID = Instance != nullptr ? Instance->GetInstanceID() : INDEX_NONE;
}

void UConsumableComponent::BindMontageHandlers(UPlayerAnimInstance& AnimInstance)
{
	AnimInstance.OnPlayMontageNotifyBegin.AddUniqueDynamic(this, &UConsumableComponent::HandleNotifyBeginReceived);
	AnimInstance.OnPlayMontageNotifyEnd.AddUniqueDynamic(this, &UConsumableComponent::HandleNotifyEndReceived);
	AnimInstance.OnMontageEnded.AddUniqueDynamic(this, &UConsumableComponent::HandleMontageEnded);
}

// ---- Montage

bool UConsumableComponent::IsOwnMontageNotify(const FBranchingPointNotifyPayload& Payload) const
{
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwnerPawn());
	const UHealthComponent* Health = IsValid(Character) ? Character->GetHealthComponent() : nullptr;
	// A dead owner's notifies are ignored, so dying before the consume notify leaves the item
	// untriggered. HandleMontageEnded does not make this check and can still finish the use.
	return Health != nullptr && Health->IsAlive() && MontageInstanceID != INDEX_NONE && MontageInstanceID == Payload.MontageInstanceID;
}

void UConsumableComponent::HandleNotifyBeginReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload)
{
	if (!IsOwnMontageNotify(BranchingPointNotifyPayload))
	{
		return;
	}
	if (NotifyName == NAME_Consume)
	{
		TriggerConsume();
	}
	else if (NotifyName == NAME_ConsumeComplete)
	{
		FinishConsume();
	}
	else if (NotifyName == NAME_ShowItem)
	{
		ShowItem();
	}
	else
	{
		OnConsumeAnimNotify.Broadcast(this, NotifyName);
	}
}

void UConsumableComponent::HandleNotifyEndReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload)
{
	if (IsOwnMontageNotify(BranchingPointNotifyPayload) && NotifyName == NAME_ShowItem)
	{
		ReleasePooledVisualActor();
	}
}

void UConsumableComponent::HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
	// Interruption needs no case of its own: FinishConsume looks at bTriggered to tell whether the
	// consume moment was reached.
	if (Montage == AnimationMontage)
	{
		FinishConsume();
	}
}

void UConsumableComponent::ShowItem()
{
	UZRNPoolManager* Pool = GetPoolManager(this);
	if (ConsumableItemActor.Get() == nullptr || Pool == nullptr)
	{
		return;
	}
	// Returns an earlier visual to the pool first; the pointer holds only one, and a repeated
	// notify would otherwise lose track of it.
	ReleasePooledVisualActor();
	SpawnedConsumableItemActor = Pool->SpawnActor(ConsumableItemActor.Get(), GetOwner(), ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	const ACharacter* Character = Cast<ACharacter>(GetOwnerPawn());
	if (IsValid(SpawnedConsumableItemActor) && Character != nullptr && Character->GetMesh() != nullptr)
	{
		SpawnedConsumableItemActor->AttachToComponent(Character->GetMesh(), FAttachmentTransformRules::SnapToTargetNotIncludingScale, NAME_ConsumableSocket);
	}
}

void UConsumableComponent::ReleasePooledVisualActor()
{
	if (IsValid(SpawnedConsumableItemActor))
	{
		if (UZRNPoolManager* Pool = GetPoolManager(this))
		{
			Pool->DestroyActor(SpawnedConsumableItemActor);
		}
	}
	SpawnedConsumableItemActor = nullptr;
}

// ---- Consume moment and end

void UConsumableComponent::TriggerConsume()
{
	// The test is run again because the player's state may have changed since the start. Someone
	// immobilized before the notify gets no effect, and FinishConsume then makes the item usable
	// again.
	if (!ComponentHasAuthority() || bTriggered || !IsValid(InventoryItemComp) || !IsConsumeAllowed())
	{
		return;
	}
	// Set before the broadcast, so a listener that leads back here is turned away by the guard
	// above.
	bTriggered = true;
	OnConsume.Broadcast(this);
	if (UInventory* Inventory = FindOwnerInventory())
	{
		// The authority tells the inventory about both kinds of use; in OnRep_Triggered clients
		// repeat only the one that did not consume.
		if (bConsumeMode)
		{
			Inventory->OnInventoryItemConsume.Broadcast(Inventory, InventoryItemComp);
		}
		else
		{
			Inventory->BroadcastNoConsumeConsumable(this);
		}
	}
	if (AActor* Owner = GetOwner())
	{
		Owner->ForceNetUpdate();
	}
}

void UConsumableComponent::OnRep_Triggered()
{
	// MulticastResetForReuse lowers the flag again, and that change is no consume moment.
	if (!bTriggered)
	{
		return;
	}
	OnConsume.Broadcast(this);
	UInventory* Inventory = FindOwnerInventory();
	if (!bConsumeMode && Inventory != nullptr)
	{
		Inventory->BroadcastNoConsumeConsumable(this);
	}
}

void UConsumableComponent::FinishConsume()
{
	bFinalizePending = false;
	// Unbinding keeps the montage's later end event from finishing the use a second time after a
	// ConsumeComplete notify.
	if (UPlayerAnimInstance* AnimInstance = GetOwnerAnimInstance())
	{
		AnimInstance->OnPlayMontageNotifyBegin.RemoveDynamic(this, &UConsumableComponent::HandleNotifyBeginReceived);
		AnimInstance->OnPlayMontageNotifyEnd.RemoveDynamic(this, &UConsumableComponent::HandleNotifyEndReceived);
		AnimInstance->OnMontageEnded.RemoveDynamic(this, &UConsumableComponent::HandleMontageEnded);
	}
	MontageInstanceID = INDEX_NONE;
	ReleasePooledVisualActor();
	OnConsumeFinished.Broadcast(this);
	// Lifted on every path, also when the block was never set or its interactor went away.
	SetInteractionBlocked(false);
	// Clients stop after their local cleanup; freeing or removing the item is decided by the
	// authority.
	if (!ComponentHasAuthority())
	{
		return;
	}
	if (!bTriggered)
	{
		// Ended before its consume moment: the item may be used again.
		bConsumed = false;
	}
	else if (bAutoDestroyConsumable)
	{
		DestroyConsumable();
	}
}

void UConsumableComponent::DestroyConsumable()
{
	if (!ComponentHasAuthority())
	{
		return;
	}
	// The item stays in the inventory, but bTriggered has to fall before IsConsumeAllowed will
	// accept another use.
	if (!bConsumeMode)
	{
		MulticastResetForReuse();
		return;
	}
	if (IsValid(InventoryItemComp))
	{
		InventoryItemComp->RemoveFromInventory();
	}
	if (AActor* Owner = GetOwner())
	{
		// A life span defers the destruction, so the actor outlives the notify or montage callback
		// that led here.
		Owner->SetLifeSpan(0.5f);
	}
}

void UConsumableComponent::MulticastResetForReuse_Implementation()
{
	bConsumed = false;
	bTriggered = false;
}

void UConsumableComponent::SetInteractionBlocked(bool bBlocked)
{
	// Makes repeated calls harmless: FinishConsume can lift the block unconditionally without
	// enabling interactions that this component never disabled.
	if (bBlocked == bBusy)
	{
		return;
	}
	bBusy = bBlocked;
	if (bBlocked)
	{
		const AActor* InventoryOwner = IsValid(InventoryItemComp) ? InventoryItemComp->GetInventoryOwner() : nullptr;
		// Remembered so that the same manager is enabled again, even if the item has changed its
		// inventory owner by then.
		BusyInteractor = InventoryOwner != nullptr ? InventoryOwner->FindComponentByClass<UInteractionManagerComponent>() : nullptr;
		if (IsValid(BusyInteractor))
		{
			BusyInteractor->SetInteractionsEnabled(false);
		}
		return;
	}
	if (IsValid(BusyInteractor))
	{
		BusyInteractor->SetInteractionsEnabled(true);
	}
	BusyInteractor = nullptr;
}

void UConsumableComponent::RecordConsumableUse()
{
	const APlayerCharacter* Player = IsValid(InventoryItemComp) ? Cast<APlayerCharacter>(InventoryItemComp->GetInventoryOwner()) : nullptr;
	// Only the machine that controls the player writes to its save; elsewhere SaveGame is null and
	// nothing is recorded.
	UCorvainSaveGame* SaveGame = Player != nullptr && Player->IsLocallyControlled() ? UCorvainGameplayStatics::GetSaveGame(this) : nullptr;
	if (SaveGame == nullptr || GetOwner() == nullptr)
	{
		return;
	}
	// There is one flag per item class, so a class named Potion_C gives consumable_used__Potion_C.
	// Using it again sets the same flag, while the statistic below grows by 1 each time.
	SaveGame->SetFlag(FName(FString(TEXT("consumable_used__")) + GetOwner()->GetClass()->GetName()));
	UCorvainGameplayStatics::UpdateThingStatsByName(this, ConsumablesUsedStat, EPersistentThingType::Unknown, 1, ESavePriority::Low);
}
