/*
 * Keeps a pedestal in the world in step with the pedestal manager and turns interactions into
 * uses. A broadcast of the manager runs ProcessUpdatedState, which copies this pedestal's entry
 * into PedestalState, looks for the player's own use of it and ends in StateChanged, where label,
 * content and item are repainted. Prompts are built from that copy when the interactable asks for
 * them. A use goes to the manager, whose broadcast brings the new value back here before the call
 * returns. BeginPlay finds the managers and binds to them, and EndPlay unbinds.
 */
#include "Game/Social/SocialPedestal.h"

#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/SocialTweakables.h"
#include "Game/Social/SocialWorldDevice.h"
#include "GameFramework/Controller.h"
#include "GameFramework/RotatingMovementComponent.h"
#include "Quillark.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

namespace
{


// Refuses the primary interaction only. A later call replaces the text of an earlier one, so the
// order of the checks in BlockByResources decides which reason the player reads.
void BlockTake(FInteractionArgs& Args, const FText& Text)
{
	Args.Mode = EInteractionMode::Blocked;
	Args.bPromptOverride = true;
	Args.Prompt = Text;
}

void BlockGive(FInteractionArgs& Args, const FText& Text)
{
	Args.ModeSecondary = EInteractionMode::Blocked;
	Args.bPromptSecondaryOverride = true;
	Args.PromptSecondary = Text;
}

const TCHAR* ResourceWord(EPedestalResource Resource)
{
	switch (Resource)
	{
	case EPedestalResource::Key:
		return TEXT("Fragment");
	case EPedestalResource::Energy:
		return TEXT("Energy");
	case EPedestalResource::Money:
		return TEXT("Currency");
	}
	return TEXT("?");
}

// For a reason that covers both interactions: it is shown once, on the primary prompt, and the
// secondary prompt is overridden with no text.
void ClearSecondaryPrompt(FInteractionArgs& Args)
{
	Args.bPromptSecondaryOverride = true;
	Args.PromptSecondary = FText::GetEmpty();
}
} // namespace

ASocialPedestal::ASocialPedestal()
{
	PrimaryActorTick.bCanEverTick = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	RootComponent->SetMobility(EComponentMobility::Movable);
	// Only this component turns. The mesh hangs under it, while the label, the triggers and the
	// reward location hang under the root and stay still.
	ItemVisuals = CreateDefaultSubobject<USceneComponent>(TEXT("ItemVisuals"));
	ItemVisuals->SetupAttachment(RootComponent);
	ItemVisuals->SetRelativeLocation(FVector(0.0f, 0.0f, 250.0f));
	ItemMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("ItemMesh"));
	ItemMeshComponent->SetupAttachment(ItemVisuals);
	ItemMeshComponent->SetCollisionProfileName(TEXT("NoCollision"));
	RotatingMovement = CreateDefaultSubobject<URotatingMovementComponent>(TEXT("RotatingMovement"));
	// A yaw of 180 degrees a second: one full turn takes 2 seconds.
	RotatingMovement->RotationRate = FRotator(0.0f, 180.0f, 0.0f);
	RotatingMovement->SetUpdatedComponent(ItemVisuals);
	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("InteractTrigger"));
	Interactable->SetupAttachment(RootComponent);
	InteractCollision = CreateDefaultSubobject<USphereComponent>(TEXT("InteractCollision"));
	InteractCollision->SetupAttachment(Interactable);
	SocialWorldDevice::SetUpTrigger(InteractCollision, 200.0f);
	RefreshStateTrigger = CreateDefaultSubobject<USphereComponent>(TEXT("Trigger"));
	RefreshStateTrigger->SetupAttachment(RootComponent);
	// Far wider than the interaction sphere (1300 against 200), so refreshing starts while the
	// player is still walking up and the prompt can rest on a recent state.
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
	TextRetrievingState = NSLOCTEXT("SocialPedestal", "PromptRetrievingState", "Retrieving state from server ...");
	TextContributionRecorded = NSLOCTEXT("SocialPedestal", "PromptContributionRecorded", "Your Contribution Was Recorded");
	TextNoResources = NSLOCTEXT("SocialPedestal", "PromptNoResources", "You have little or nothing to give");
	TextFullResourceCapacity = NSLOCTEXT("SocialPedestal", "PromptFullResourceCapacity", "You do not need to take more");
	TextPedestalLowResources = NSLOCTEXT("SocialPedestal", "PromptPedestalLowResources", "Pedestal depleted, nothing to take");
	TextNotEnoughClarity = NSLOCTEXT("SocialPedestal", "TextNotEnoughClarity", "You need more clarity to take");
	TextGoOnline = NSLOCTEXT("SocialPedestal", "PromptOffline", "Go online");
	TextConnecting = NSLOCTEXT("SocialPedestal", "PromptConnecting", "Connecting ...");
}

void ASocialPedestal::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// AddUniqueDynamic keeps a handler from being bound twice and so from running twice for one
	// event. These bindings are on the actor's own components, so EndPlay leaves them alone.
	RefreshStateTrigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &ASocialPedestal::OnRefreshTrigerBeginOverlap);
	RefreshStateTrigger->OnComponentEndOverlap.AddUniqueDynamic(this, &ASocialPedestal::OnRefreshTrigerEndOverlap);
	Interactable->OnInteract.AddUniqueDynamic(this, &ASocialPedestal::OnInteract);
	Interactable->OnSecondaryInteract.AddUniqueDynamic(this, &ASocialPedestal::OnSecondaryInteract);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ASocialPedestal::HandleGetInteractArgs);
	Interactable->OnBeginDelayedInteract.AddUniqueDynamic(this, &ASocialPedestal::BeginDelayedInteract);
	Interactable->OnEndDelayedInteract.AddUniqueDynamic(this, &ASocialPedestal::EndDelayedInteract);
}

void ASocialPedestal::BeginPlay()
{
	Super::BeginPlay();
	SocialManager = UCorvainSocialManager::Get(this);
	if (SocialManager != nullptr)
	{
		SocialManager->OnConnected.AddUniqueDynamic(this, &ASocialPedestal::OnConnectionStateChanged);
		SocialManager->OnDisconnected.AddUniqueDynamic(this, &ASocialPedestal::OnConnectionStateChanged);
		PedestalManager = SocialManager->PedestalManager;
	}
	if (PedestalManager != nullptr)
	{
		PedestalManager->OnPedestalDataRefreshed.AddUniqueDynamic(this, &ASocialPedestal::OnDataRefreshed);
	}
	// The manager may have received its states before this actor began play; reading them now
	// saves waiting for the next broadcast.
	ProcessUpdatedState();
}

void ASocialPedestal::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The managers can go on broadcasting after this actor has left play, so what BeginPlay bound
	// to them is unbound here.
	if (SocialManager != nullptr)
	{
		SocialManager->OnConnected.RemoveDynamic(this, &ASocialPedestal::OnConnectionStateChanged);
		SocialManager->OnDisconnected.RemoveDynamic(this, &ASocialPedestal::OnConnectionStateChanged);
	}
	if (PedestalManager != nullptr)
	{
		PedestalManager->OnPedestalDataRefreshed.RemoveDynamic(this, &ASocialPedestal::OnDataRefreshed);
	}
	Super::EndPlay(EndPlayReason);
}

int32 ASocialPedestal::GetAvailableRewardCount() const
{
	// The manager's count is not tied to this pedestal's index: it covers the rewards owed for any
	// pedestal.
	return PedestalManager != nullptr ? PedestalManager->PendingRewardCount() : 0;
}

void ASocialPedestal::OnConnectionStateChanged()
{
	StateChanged();
}

void ASocialPedestal::OnDataRefreshed(USocialPedestalManager* Manager)
{
	ProcessUpdatedState();
}

void ASocialPedestal::ProcessUpdatedState()
{
	// On failure GetPedestalStateByIndex writes nothing, so PedestalState keeps its last values
	// and HasState alone tells whether they count.
	HasState = PedestalManager != nullptr && PedestalManager->GetPedestalStateByIndex(PedestalIndex, PedestalState);
	if (!HasState)
	{
		return;
	}
	if (!SocialTweakables::PedestalAllowReuse && SocialManager != nullptr)
	{
		const int32 Cycle = PedestalState.Cycle;
		const int32 Index = PedestalIndex;
		// A use counts only for the cycle it was made in. A record of pedestal 2 in cycle 3 blocks
		// it while the state says cycle 3; once a refresh brings cycle 4, no record matches and
		// the pedestal opens again.
		HasBeenUsed = SocialManager->GetPlayerState().UsedPedestals.ContainsByPredicate([Index, Cycle](const FSocialUsePedestalRecord& Record)
		{
			return Record.Id == Index && Record.Cycle == Cycle;
		});
	}
	StateChanged();
}

void ASocialPedestal::StateChanged()
{
	RefreshLabel();
	OnStateRefreshed(HasState, HasBeenUsed, PedestalState.CurrentValue, PedestalState.TargetValue, GetAvailableRewardCount(), IsValid(SpawnedRewardCollectible));
	UpdateItemVisuals();
}

void ASocialPedestal::OnRefreshTrigerBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	// Begin and end apply the same test, so the enabling and disabling calls for a local pawn pair
	// up. Other actors crossing the sphere must not disturb the count that keeps the manager's
	// Tick refreshing.
	if (PedestalManager != nullptr && SocialWorldDevice::IsLocalPawn(OtherActor))
	{
		PedestalManager->EnableActiveRefreshing();
	}
}

void ASocialPedestal::OnRefreshTrigerEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	if (PedestalManager != nullptr && SocialWorldDevice::IsLocalPawn(OtherActor))
	{
		PedestalManager->DisableActiveRefreshing();
	}
}

void ASocialPedestal::OnInteract(AController* InteractingController)
{
	Use(InteractingController, true);
}

void ASocialPedestal::OnSecondaryInteract(AController* InteractingController)
{
	Use(InteractingController, false);
}

void ASocialPedestal::Use(AController* InteractingController, bool bTake)
{
	const SocialWorldDevice::EUseGate Gate = SocialWorldDevice::GateUse(SocialManager, bTake);
	if (Gate == SocialWorldDevice::EUseGate::Connecting)
	{
		// A connection is under way, so the display is repainted at once. The use itself is
		// dropped, and the player has to interact again once connected.
		StateChanged();
	}
	if (Gate != SocialWorldDevice::EUseGate::Ready)
	{
		return;
	}
	APlayerCharacter* Character = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (!IsValid(Character) || PedestalManager == nullptr)
	{
		return;
	}
	// Must be read before the call, because the manager broadcasts its estimate during it and
	// OnDataRefreshed then overwrites PedestalState. A take of 15 from 40 leaves 25 and logs 15; a
	// give of 15 to 95 with a target of 100 is capped and logs 5.
	const float Before = PedestalState.CurrentValue;
	if (bTake)
	{
		PedestalManager->Take(PedestalIndex, Character);
		OnPlayerTake(Character);
	}
	else
	{
		PedestalManager->Give(PedestalIndex, Character);
		OnPlayerGive(Character);
	}
	// Has to follow the call: the broadcast inside it runs ProcessUpdatedState before the use is
	// in the player's records, which would leave the flag false until the next refresh.
	HasBeenUsed = !SocialTweakables::PedestalAllowReuse;
	StateChanged();
	// The manager's estimate moved at once; the run's log shows what the use moved.
	UE_LOG(LogQuillark, Log, TEXT("Pedestal %d: %s %g %s, cycle %d, %g of %g"), PedestalIndex, bTake ? TEXT("took") : TEXT("gave"),
		FMath::Abs(PedestalState.CurrentValue - Before), ResourceWord(PedestalState.Resource), PedestalState.Cycle, PedestalState.CurrentValue, PedestalState.TargetValue);
}

void ASocialPedestal::HandleGetInteractArgs(AController* InteractingController)
{
	float Delay = 0.0f;
	const FInteractionArgs Args = BuildInteractArgs(InteractingController, Delay);
	Interactable->InteractionDelay = Delay;
	Interactable->InjectInteractArgs(Args, false);
}

// The first reason that holds decides; with a known state the resource rules and the clarity
// rule all apply and the last refusal of a take names it.
FInteractionArgs ASocialPedestal::BuildInteractArgs(AController* InteractingController, float& OutDelay) const
{
	FInteractionArgs Args;
	OutDelay = 0.0f;
	if (SocialWorldDevice::BuildOfflinePrompt(SocialManager, TextGoOnline, Args))
	{
		return Args;
	}
	// The order matters: while connecting there may be no state yet, and without a state
	// HasBeenUsed is not brought up to date, so a later reason means something only when the
	// earlier ones do not hold.
	const FText* Blocked = SocialManager->IsConnecting() ? &TextConnecting : !HasState ? &TextRetrievingState : HasBeenUsed ? &TextContributionRecorded : nullptr;
	if (Blocked != nullptr)
	{
		Args.Merge(FInteractionArgs::MakeBlocked(*Blocked, true), false);
		ClearSecondaryPrompt(Args);
		return Args;
	}
	// The delay is read from the class defaults because HandleGetInteractArgs overwrites the
	// instance's value on each request, with 0 for a blocked prompt. Read back from the instance,
	// it would stay 0 after the first block.
	const ASocialPedestal* Defaults = GetClass()->GetDefaultObject<ASocialPedestal>();
	OutDelay = Defaults != nullptr ? Defaults->Interactable->InteractionDelay : 0.0f;
	// Both interactions start out allowed and BlockByResources takes away what does not hold.
	// Without a player character both stay allowed here, and Use turns the controller away.
	Args.Mode = EInteractionMode::Action;
	Args.ModeSecondary = EInteractionMode::Action;
	const APlayerCharacter* Character = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (IsValid(Character))
	{
		BlockByResources(*Character, Args);
	}
	return Args;
}

void ASocialPedestal::BlockByResources(const APlayerCharacter& Character, FInteractionArgs& Args) const
{
	const UHealthComponent* Health = Character.GetHealthComponent();
	const UInventory* Inventory = Character.Inventory;
	const float GiveQuantity = PedestalManager != nullptr ? PedestalManager->GetGiveQuantity(PedestalState.Resource) : 0.0f;
	const float TakeQuantity = PedestalManager != nullptr ? PedestalManager->GetTakeQuantity(PedestalState.Resource) : 0.0f;
	switch (PedestalState.Resource)
	{
	case EPedestalResource::Energy:
		// A player at exactly the minimum is refused too.
		if (Health->GetHealth() <= SocialTweakables::PedestalMinPlayerHealthForGive)
		{
			BlockGive(Args, TextNoResources);
		}
		if (Health->IsFullHealth())
		{
			BlockTake(Args, TextFullResourceCapacity);
		}
		// Checked after full health, so the depleted pot is the reason shown when both hold.
		if (PedestalState.CurrentValue <= SocialTweakables::PedestalMinResourcesForTake)
		{
			BlockTake(Args, TextPedestalLowResources);
		}
		break;
	case EPedestalResource::Key:
		if (Inventory->GetKeyAmount(EInventoryKeyType::Fragment) < GiveQuantity)
		{
			BlockGive(Args, TextNoResources);
		}
		// Matches the limit in ApplyTake, which hands out nothing from a pot with less than one
		// unit: for a quantity of 1, a pot of 0.5 is refused and a pot of exactly 1 is not.
		if (TakeQuantity > PedestalState.CurrentValue)
		{
			BlockTake(Args, TextPedestalLowResources);
		}
		break;
	case EPedestalResource::Money:
		if (!Inventory->HasEnoughMoney(static_cast<int32>(GiveQuantity)))
		{
			BlockGive(Args, TextNoResources);
		}
		if (TakeQuantity > PedestalState.CurrentValue)
		{
			BlockTake(Args, TextPedestalLowResources);
		}
		break;
	}
	// The setting's sign is dropped and its fraction cut off: -2.7 becomes 2.7 and then 2, so a
	// clarity of 2 is enough.
	const float ClarityNeeded = static_cast<float>(static_cast<int32>(FMath::Abs(SocialTweakables::PedestalTakeClarityQuantity.Get())));
	// Runs last and so replaces any other reason for refusing the take; a give needs no clarity.
	if (SocialManager != nullptr && SocialManager->GetClarity() < ClarityNeeded)
	{
		BlockTake(Args, TextNotEnoughClarity);
	}
}

void ASocialPedestal::RefreshLabel()
{
	SocialWorldDevice::RefreshLabel(HUDLabel);
}

APlayerCharacter* ASocialPedestal::GetLocalCharacter() const
{
	return UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
}
