/*
 * Carries one extra-life revive from choosing the modifier that pays to spending it.
 * SelectExtraLifeMetaModifier only picks; PrepareExtraLife stores the choice, and
 * FindExtraLifeObject, ProcessExtraLife and ConsumeExtraLife then work on that stored state in
 * this order. ConsumeExtraLife clears the modifier and the staging object at its end, so a second
 * call without a new prepare does nothing. Apart from the revive, a biome event removes modifiers
 * bound to a different biome.
 */
#include "Game/Components/ExtraLifeComponent.h"

#include "CorvainGameplayStatics.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/KismetMathLibrary.h"
#include "Game/Components/ExtraLifeObjectComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Components/PlayerReviveComponent.h"
#include "Game/Social/ActivitiesManager.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectIterator.h"

namespace
{

	// Names compare without regard to letter case.
	const FName CheckpointName(TEXT("Checkpoint"));
	const FName FirstResurrectTrophy(TEXT("FirstResurrect"));

	// A staging object that may take part: a placed one (no class default), in play in World, its
	// owner too.
	bool IsUsableStagingObject(const UExtraLifeObjectComponent& Object, const UWorld* World)
	{
		const AActor* Owner = Object.GetOwner();
		return !Object.IsTemplate() && IsValid(&Object) && Object.GetWorld() == World && IsValid(Owner)
			&& !Owner->IsActorBeingDestroyed() && Object.HasBegunPlay() && Owner->HasActorBegunPlay();
	}
}

bool UExtraLifeComponent::FindExtraLifeObject()
{
	UMetaModifierComponent* Modifier = MetaModifierComp;
	if (Modifier == nullptr)
	{
		return false;
	}
	// ExtraLifeObjectComp stays null here, which ProcessExtraLife later takes as a revive without
	// staging.
	if (!Modifier->bExtraLifeObjectComponentRequired)
	{
		return true;
	}
	UExtraLifeObjectComponent* Object = FindStagingObject(*Modifier);
	if (Object == nullptr)
	{
		return false;
	}
	ExtraLifeObjectComp = Object;
	// The object must know its modifier and revive actor before the broadcast, because listeners
	// can read them through its getters.
	Object->MetaModifierComp = Modifier;
	Object->ReviveActor = ReviveActor;
	Object->OnPrepareExtraLife.Broadcast(Object);
	return true;
}

UExtraLifeObjectComponent* UExtraLifeComponent::FindStagingObject(const UMetaModifierComponent& Modifier) const
{
	// The iterator also visits class defaults and objects of other worlds, hence the filter. Its
	// order is not one to rely on, so a Guid should belong to one object per world.
	for (TObjectIterator<UExtraLifeObjectComponent> It; It; ++It)
	{
		UExtraLifeObjectComponent* Object = *It;
		if (Object != nullptr && IsUsableStagingObject(*Object, GetWorld()) && Object->Guid == Modifier.ExtraLifeGuid)
		{
			return Object;
		}
	}
	return nullptr;
}

UExtraLifeComponent::UExtraLifeComponent() : UExtraLifeComponent(FObjectInitializer::Get())
{
}

UExtraLifeComponent::UExtraLifeComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	bAutoActivate = true;
	PrimaryComponentTick.bCanEverTick = false;
}

void UExtraLifeComponent::GetCandidateModifiers(TArray<UMetaModifierComponent*>& OutModifiers) const
{
	const AActor* Owner = GetOwner();
	const UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	if (Connection != nullptr)
	{
		Connection->GetConnectedMetaModifiers(OutModifiers);
	}
}

// A dropped candidate is replaced by the last one, which is examined next: the rolls of
// chance-granted lives are drawn in that order.
UMetaModifierComponent* UExtraLifeComponent::SelectExtraLifeMetaModifier() const
{
	if (!IsActive())
	{
		return nullptr;
	}
	TArray<UMetaModifierComponent*> Candidates;
	GetCandidateModifiers(Candidates);
	APlayerCharacter* IgnoredPlayer = Cast<APlayerCharacter>(GetOwner());
	for (int32 Index = 0; Index < Candidates.Num();)
	{
		const UMetaModifierComponent* Modifier = Candidates[Index];
		bool bStays = false;
		// A shared life is held back while another player is alive, since that player can still
		// carry on.
		if (IsValid(Modifier) && !(Modifier->bExtraLifeShared && UCorvainGameplayStatics::AnyPlayersAlive(this, IgnoredPlayer)))
		{
			// A counted life passes without a roll; the random draw happens only when ExtraLives
			// is zero or less.
			bStays = Modifier->ExtraLives > 0 || (Modifier->ExtraLifeProbability > 0.f && UKismetMathLibrary::RandomBoolWithWeight(Modifier->ExtraLifeProbability));
		}
		if (bStays)
		{
			++Index;
		}
		else
		{
			Candidates.RemoveAtSwap(Index);
		}
	}
	if (Candidates.IsEmpty())
	{
		return nullptr;
	}
	// The highest priority comes first: 1, 5 and 3 pick the 5. The sort is not stable, so equal
	// priorities have no promised order.
	Candidates.Sort([](const UMetaModifierComponent& A, const UMetaModifierComponent& B) { return A.ExtraLifePriority > B.ExtraLifePriority; });
	return Candidates[0];
}

void UExtraLifeComponent::PrepareExtraLife(AActor* InReviveActor, UMetaModifierComponent* Modifier)
{
	MetaModifierComp = Modifier;
	ReviveActor = InReviveActor;
	// Drops the previous revive's object, so that ProcessExtraLife cannot signal it when the new
	// life needs none.
	ExtraLifeObjectComp = nullptr;
}

bool UExtraLifeComponent::ProcessExtraLife()
{
	UExtraLifeObjectComponent* Object = ExtraLifeObjectComp;
	if (!IsValid(Object))
	{
		return true;
	}
	Object->OnProcessExtraLife.Broadcast(Object);
	return Object->bAutoRevive;
}

void UExtraLifeComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &UExtraLifeComponent::HandleBiomeStateChanged);
	}
}

void UExtraLifeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.RemoveDynamic(this, &UExtraLifeComponent::HandleBiomeStateChanged);
	}
	Super::EndPlay(EndPlayReason);
}

// An extra life bound to one biome ends once another biome runs.
void UExtraLifeComponent::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	const ACorvainCharacter* Owner = Cast<ACorvainCharacter>(GetOwner());
	const UMetaModifierOwnerComponent* Modifiers = Owner != nullptr ? Owner->GetMetaModifierOwner() : nullptr;
	if (NewBiomeState != EBiomeState::Running || Modifiers == nullptr)
	{
		return;
	}
	for (UMetaModifierBaseComponent* Base : Modifiers->GetMetaModifiers())
	{
		UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Base);
		// NoBiome marks a life that is not bound and survives every change. A bound one stays
		// while its own biome starts running and is destroyed when another does.
		if (IsValid(Modifier) && Modifier->ExtraLifeBiome != EBiome::NoBiome && Modifier->ExtraLifeBiome != Biome)
		{
			Modifier->DestroyComponent();
		}
	}
}

// Every machine announces the spent life; the host alone counts it and, for a shared one, gets
// the downed partner up and spends the partner's checkpoint too.
void UExtraLifeComponent::ConsumeExtraLife()
{
	UMetaModifierComponent* Modifier = MetaModifierComp;
	if (Modifier == nullptr)
	{
		return;
	}
	const bool bCheckpoint = Modifier->CodeName == CheckpointName;
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	// Partner is set only for a shared life, so a non-null value below also means that the life is
	// shared.
	APlayerCharacter* Partner = Player != nullptr && Modifier->bExtraLifeShared ? UCorvainGameplayStatics::GetOtherPlayerCharacter(this, Player) : nullptr;
	if (Player != nullptr)
	{
		AnnounceExtraLife(*Player, Partner, *Modifier);
	}
	if (IsValid(ExtraLifeObjectComp))
	{
		ExtraLifeObjectComp->OnConsumeExtraLife.Broadcast(ExtraLifeObjectComp);
	}
	if (bCheckpoint)
	{
		if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
		{
			GameState->ResetBiome(false);
		}
	}
	if (GetOwner() != nullptr && GetOwner()->HasAuthority())
	{
		// Spending comes after the announcements because it may destroy the modifier that their
		// listeners receive.
		UseExtraLifeOnce(*Modifier);
		if (Partner != nullptr)
		{
			UsePartnerCheckpoint(*Partner);
		}
	}
	MetaModifierComp = nullptr;
	ExtraLifeObjectComp = nullptr;
}

void UExtraLifeComponent::AnnounceExtraLife(APlayerCharacter& Player, APlayerCharacter* Partner, UMetaModifierComponent& Modifier)
{
	// The partner is revived before the events go out, so listeners on the host find both players
	// up.
	if (Partner != nullptr)
	{
		RevivePartner(*Partner, Modifier.ExtraLifeHealth);
	}
	for (APlayerCharacter* Announcer : {&Player, Partner})
	{
		if (Announcer == nullptr)
		{
			continue;
		}
		Announcer->OnExtraLife.Broadcast(&Modifier);
		if (Modifier.bExtraLifeTransform)
		{
			Announcer->OnExtraLifeTeleport.Broadcast(&Modifier);
		}
	}
	// Limits the trophy to the machine that controls this player, and to lives paid for by an
	// artefact.
	if (Player.IsLocallyControlled() && Modifier.Type == EMetaModifierType::Artefact)
	{
		Player.UnlockTrophy(FirstResurrectTrophy, 100.f);
		UActivitiesManager::AchievementUnlocked(this, FirstResurrectTrophy);
	}
}

// The host gets a partner who is down back up with the life's health (the downing's revive
// reads it); a partner already standing is left as it is.
void UExtraLifeComponent::RevivePartner(APlayerCharacter& Partner, float Health)
{
	if (Partner.HasAuthority() && Partner.GetDownedState() != EDownedState::Alive)
	{
		if (UPlayerMpDowningComponent* Downing = Partner.FindComponentByClass<UPlayerMpDowningComponent>())
		{
			// Must be set before the state changes, or the revive would start with an older health
			// value.
			Downing->HealthReceivedFromReviver = Health;
		}
		Partner.SetDownedState(EDownedState::Alive);
	}
	UHealthComponent* PartnerHealth = Partner.GetHealthComponent();
	// Outside the authority check, so each machine that runs this ends the partner's low-health
	// mode, even for one already standing.
	PartnerHealth->OnLowHealthModeChanged.Broadcast(PartnerHealth, false);
}

// A counted life goes down by one and its modifier goes with the last; a chance-granted life and
// one that leaves lives over count one activation of the modifier.
void UExtraLifeComponent::UseExtraLifeOnce(UMetaModifierComponent& Modifier)
{
	// Any probability above zero makes the life chance-granted, and ExtraLives is then left
	// untouched. With a counted life of 2, the first use leaves 1 and counts an activation; the
	// second reaches 0 and destroys the modifier.
	if (Modifier.ExtraLifeProbability <= 0.f)
	{
		--Modifier.ExtraLives;
		if (Modifier.ExtraLives < 1)
		{
			UPlayerReviveComponent* Revive = Modifier.GetOwner() != nullptr ? Modifier.GetOwner()->FindComponentByClass<UPlayerReviveComponent>() : nullptr;
			// A revive still in its streaming wait is released before the modifier goes, as the
			// life it waits for is now spent.
			if (IsValid(Revive) && !Revive->IsBeingDestroyed() && Revive->IsStreamingWaitRunning())
			{
				Revive->SkipExtraLifeObjectWait();
			}
			Modifier.DestroyComponent();
			// Returning here keeps ConsumeActivation from running on a modifier that has just been
			// destroyed.
			return;
		}
	}
	Modifier.ConsumeActivation();
}

void UExtraLifeComponent::UsePartnerCheckpoint(APlayerCharacter& Partner)
{
	const UMetaModifierOwnerComponent* Modifiers = Partner.GetMetaModifierOwner();
	for (UMetaModifierBaseComponent* Base : Modifiers->GetMetaModifiers())
	{
		// The first modifier with the name ends the search, so at most one checkpoint is spent; a
		// partner without one loses nothing.
		if (IsValid(Base) && Base->CodeName == CheckpointName)
		{
			if (UMetaModifierComponent* Checkpoint = Cast<UMetaModifierComponent>(Base))
			{
				UseExtraLifeOnce(*Checkpoint);
			}
			return;
		}
	}
}
