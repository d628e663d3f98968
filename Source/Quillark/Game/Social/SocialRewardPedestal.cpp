/*
 * Runs a stand that pays out owed pedestal rewards on interaction, driven by events with no tick
 * of its own. BeginPlay finds the social and pedestal managers and subscribes to them; their
 * broadcasts update the received flag and the label. The prompt is rebuilt whenever the
 * interactable asks for it, while an interaction passes a connection gate, spawns an item and only
 * then accepts the record. The pedestal manager owns the list of owed rewards, so the stand keeps
 * no count, and overlaps with the outer trigger tell that manager when to keep refreshing.
 */
#include "Game/Social/SocialRewardPedestal.h"

#include "Components/SphereComponent.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootResult.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/SocialTweakables.h"
#include "Game/Social/SocialWorldDevice.h"
#include "GameFramework/Controller.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

ASocialRewardPedestal::ASocialRewardPedestal()
{
	PrimaryActorTick.bCanEverTick = false;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	RootComponent->SetMobility(EComponentMobility::Movable);
	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("InteractTrigger"));
	Interactable->SetupAttachment(RootComponent);
	InteractCollision = CreateDefaultSubobject<USphereComponent>(TEXT("InteractCollision"));
	InteractCollision->SetupAttachment(Interactable);
	SocialWorldDevice::SetUpTrigger(InteractCollision, 300.0f);
	RefreshStateTrigger = CreateDefaultSubobject<USphereComponent>(TEXT("Trigger"));
	RefreshStateTrigger->SetupAttachment(RootComponent);
	SocialWorldDevice::SetUpTrigger(RefreshStateTrigger, 1300.0f);
	RewardSpawnLocation = CreateDefaultSubobject<USceneComponent>(TEXT("RewardSpawnLocation"));
	RewardSpawnLocation->SetupAttachment(RootComponent);
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(RootComponent);
	SocialWorldDevice::SetUpMinimapObject(MinimapObject);
	HUDLabel = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	HUDLabel->SetupAttachment(RootComponent);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));
	HUDDetails->Details.bCanInteract = true;
	HUDDetails->Details.bCanInteractSecondary = true;
	TextRetrievingState = NSLOCTEXT("SocialRewardPedestal", "PromptRetrievingState", "Retrieving state from server ...");
	TextNoRewardsAvailable = NSLOCTEXT("SocialRewardPedestal", "PromptNoRewards", "No rewards available");
	TextGoOnline = NSLOCTEXT("SocialRewardPedestal", "PromptOffline", "Go online");
	TextConnecting = NSLOCTEXT("SocialRewardPedestal", "PromptConnecting", "Connecting ...");
}

// The stand's own components are bound here, while the managers' events wait for BeginPlay, where
// the managers are looked up. AddUniqueDynamic keeps a repeated call from binding a handler twice.
void ASocialRewardPedestal::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	RefreshStateTrigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &ASocialRewardPedestal::OnRefreshTrigerBeginOverlap);
	RefreshStateTrigger->OnComponentEndOverlap.AddUniqueDynamic(this, &ASocialRewardPedestal::OnRefreshTrigerEndOverlap);
	Interactable->OnInteract.AddUniqueDynamic(this, &ASocialRewardPedestal::OnInteract);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ASocialRewardPedestal::HandleGetInteractArgs);
}

void ASocialRewardPedestal::BeginPlay()
{
	Super::BeginPlay();
	SocialManager = UCorvainSocialManager::Get(this);
	// Without a social manager PedestalManager stays null as well, which is why the handlers below
	// check it.
	if (SocialManager == nullptr)
	{
		return;
	}
	SocialManager->OnConnected.AddUniqueDynamic(this, &ASocialRewardPedestal::OnConnectionStateChanged);
	SocialManager->OnDisconnected.AddUniqueDynamic(this, &ASocialRewardPedestal::OnConnectionStateChanged);
	PedestalManager = SocialManager->PedestalManager;
	if (PedestalManager != nullptr)
	{
		PedestalManager->OnPedestalDataRefreshed.AddUniqueDynamic(this, &ASocialRewardPedestal::OnDataRefreshed);
		PedestalManager->OnRewardsUpdated.AddUniqueDynamic(this, &ASocialRewardPedestal::OnRewardsRefreshed);
		// States may have arrived before this stand subscribed; without reading the flag now, the
		// prompt would claim to be retrieving them until the next broadcast.
		bStatesReceived = PedestalManager->HasRecievedValidStates();
	}
	RefreshLabel();
}

// Undoes the bindings made in BeginPlay, each under the same null check.
void ASocialRewardPedestal::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (SocialManager != nullptr)
	{
		SocialManager->OnConnected.RemoveDynamic(this, &ASocialRewardPedestal::OnConnectionStateChanged);
		SocialManager->OnDisconnected.RemoveDynamic(this, &ASocialRewardPedestal::OnConnectionStateChanged);
	}
	if (PedestalManager != nullptr)
	{
		PedestalManager->OnPedestalDataRefreshed.RemoveDynamic(this, &ASocialRewardPedestal::OnDataRefreshed);
		PedestalManager->OnRewardsUpdated.RemoveDynamic(this, &ASocialRewardPedestal::OnRewardsRefreshed);
	}
	Super::EndPlay(EndPlayReason);
}

int32 ASocialRewardPedestal::GetAvailableRewardCount() const
{
	return PedestalManager != nullptr ? PedestalManager->PendingRewardCount() : 0;
}

void ASocialRewardPedestal::OnConnectionStateChanged()
{
	RefreshLabel();
}

void ASocialRewardPedestal::OnDataRefreshed(USocialPedestalManager* Manager)
{
	// Read again from the manager rather than set to true, so the flag follows the manager should
	// it no longer have valid states.
	bStatesReceived = PedestalManager != nullptr && PedestalManager->HasRecievedValidStates();
	RefreshLabel();
}

void ASocialRewardPedestal::OnRewardsRefreshed(USocialPedestalManager* Manager)
{
	OnDataRefreshed(Manager);
}

void ASocialRewardPedestal::OnRefreshTrigerBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	// Must mirror the test in the end overlap, because the manager only counts callers. A player
	// inside two such triggers makes the count 2, and leaving one still keeps refreshing on at 1.
	if (PedestalManager != nullptr && SocialWorldDevice::IsLocalPawn(OtherActor))
	{
		PedestalManager->EnableActiveRefreshing();
	}
}

void ASocialRewardPedestal::OnRefreshTrigerEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	if (PedestalManager != nullptr && SocialWorldDevice::IsLocalPawn(OtherActor))
	{
		PedestalManager->DisableActiveRefreshing();
	}
}

// The last owed record is accepted only once its item exists: a failed roll or a class that is
// no collectible leaves the reward owed for the next try.
void ASocialRewardPedestal::OnInteract(AController* InteractingController)
{
	// Only Ready goes on to a reward. An interaction that leaves the manager connecting just
	// refreshes the label, and the player has to interact again once connected.
	const SocialWorldDevice::EUseGate Gate = SocialWorldDevice::GateUse(SocialManager, true);
	if (Gate == SocialWorldDevice::EUseGate::Connecting)
	{
		RefreshLabel();
	}
	if (Gate != SocialWorldDevice::EUseGate::Ready)
	{
		return;
	}
	// A copy, so the record accepted after the spawn is the one seen here, even if the manager's
	// list changes in between.
	const TArray<FSocialUsePedestalRecord> Pending = PedestalManager != nullptr ? PedestalManager->GetPendingRewards() : TArray<FSocialUsePedestalRecord>();
	APlayerCharacter* Character = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (!IsValid(Character))
	{
		return;
	}
	const bool bInfinite = SocialTweakables::PedestalInfiniteRewards;
	// Without an owed reward only the endless switch rolls one.
	if (!bInfinite && Pending.IsEmpty())
	{
		RefreshLabel();
		return;
	}
	// The spawn must stay the first operand: in infinite mode the item is still made, and only the
	// acceptance is skipped. Otherwise Pending isn't empty here, so both Last and PedestalManager
	// are valid.
	if (SpawnRewardFor(*Character) && !bInfinite)
	{
		PedestalManager->AcceptReward(Pending.Last().Id, Pending.Last().Cycle);
	}
	RefreshLabel();
}

bool ASocialRewardPedestal::SpawnRewardFor(const APlayerCharacter& Character)
{
	bool bSpawned = false;
	// The callback receives the concrete spawn and user policies and makes one item per call. It
	// holds a reference to the local bSpawned, so it has to run before this method returns; a
	// single successful call is enough for true.
	ExpandCollectibleSpawnPolicy(this, ECollectibleSpawnPolicy::Shared, &Character, [this, &bSpawned](ECollectibleSpawnPolicy SpawnPolicy, ECollectibleUserPolicy UserPolicy)
	{
		ULootManager* Loot = ULootManager::Get(this);
		FLootResult Result;
		if (Loot == nullptr || !Loot->DetermineLootEx(ECollectibleDropGroup::SocialPedestalRewards, SpawnPolicy, {}, false, {}, {}, Result, true, true))
		{
			// Leaves only the callback, with bSpawned unchanged, so a failure here never costs the
			// player the owed record.
			return;
		}
		UWorld* World = GetWorld();
		if (Result.ActorClass == nullptr || !Result.ActorClass->IsChildOf(ACollectibleBase::StaticClass()) || World == nullptr)
		{
			return;
		}
		const FTransform Transform = RewardSpawnLocation->GetComponentTransform();
		// AlwaysSpawn makes the item even where something blocks the spot, and deferring lets the
		// user policy be set before play begins on it.
		ACollectibleBase* Reward = World->SpawnActorDeferred<ACollectibleBase>(Result.ActorClass, Transform, this, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
		if (Reward == nullptr)
		{
			return;
		}
		Reward->SetUserPolicy(UserPolicy);
		Reward->FinishSpawning(Transform);
		// The effect is optional and has no say in the result.
		if (SpawnEffectClass != nullptr)
		{
			UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(SpawnEffectClass, Transform, this);
		}
		bSpawned = true;
	});
	return bSpawned;
}

void ASocialRewardPedestal::HandleGetInteractArgs(AController* InteractingController)
{
	Interactable->InjectInteractArgs(BuildInteractArgs(), false);
}

FInteractionArgs ASocialRewardPedestal::BuildInteractArgs() const
{
	FInteractionArgs Args;
	// The offline prompt comes first and ends the method; the checks below use SocialManager
	// directly and so need one to exist.
	if (SocialWorldDevice::BuildOfflinePrompt(SocialManager, TextGoOnline, Args))
	{
		return Args;
	}
	// The first matching reason wins, in the order a player meets them: connecting, states not yet
	// received, nothing owed. When connected with states and 0 owed, the prompt says no rewards
	// are available; with 1 owed, or in infinite mode, Blocked stays null and the arguments go
	// back without a block.
	const FText* Blocked = SocialManager->IsConnecting() ? &TextConnecting
		: !bStatesReceived								 ? &TextRetrievingState
		: !SocialTweakables::PedestalInfiniteRewards && GetAvailableRewardCount() == 0 ? &TextNoRewardsAvailable
																						: nullptr;
	if (Blocked != nullptr)
	{
		Args.Merge(FInteractionArgs::MakeBlocked(*Blocked, true), false);
	}
	return Args;
}

void ASocialRewardPedestal::RefreshLabel()
{
	SocialWorldDevice::RefreshLabel(HUDLabel);
}
