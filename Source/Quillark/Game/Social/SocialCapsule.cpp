/*
 * Ties a placed capsule to the social managers: it keeps a copy of the state held for its index
 * and turns interactions into takes. The actor's own components are bound in
 * PostInitializeComponents and the managers in BeginPlay, and EndPlay removes the manager
 * bindings. Each data refresh goes through TakeState, which fills the copy that
 * GetAvailableResource and the prompt rely on. Both interactions end in Use, which sets
 * HasBeenUsed; BuildInteractArgs reads that flag to block the next prompt.
 */
#include "Game/Social/SocialCapsule.h"

#include "Components/SphereComponent.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialCapsuleManager.h"
#include "Game/Social/SocialTweakables.h"
#include "Game/Social/SocialWorldDevice.h"
#include "GameFramework/Controller.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

ASocialCapsule::ASocialCapsule()
{
	// No tick is needed: the contents are worked out on request from the cached state and the
	// current time, and everything else reacts to delegates.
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
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(RootComponent);
	SocialWorldDevice::SetUpMinimapObject(MinimapObject);
	HUDLabel = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	HUDLabel->SetupAttachment(RootComponent);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));
	HUDDetails->Details.bCanInteract = true;
	HUDDetails->Details.bCanInteractSecondary = true;
	// Translations are looked up by namespace and key, so the keys must keep their exact spelling;
	// changing one cuts the text off from its existing translations.
	TextRetrievingState = NSLOCTEXT("SocialCapsule", "PromptRetrievingState", "Retrieving state from server ...");
	TextIsDisabled = NSLOCTEXT("SocialCapsule", "PromptHasBeenDisabled", "You have already used this capsule");
	TextToMuchHealthToTakeAll = NSLOCTEXT("SocialCapsule", "PromptToMuchHealthToTakeAll", "Cannot Take All, Your Suit Integrity Is Near Full");
	TextToLittleResourcesToTakeAll = NSLOCTEXT("SocialCapsule", "PromptToLittleResourcesToTakeAll", "Cannot Take All, Not Enough Energy");
	TextFullHealth = NSLOCTEXT("SocialCapsule", "PromptFullHealth", "Cannot Use, Your Suit Integrity Is Full");
	TextGoOnline = NSLOCTEXT("SocialCapsule", "PromptOffline", "Go online");
	TextConnecting = NSLOCTEXT("SocialCapsule", "PromptConnecting", "Connecting ...");
}

// Dynamic delegates find their handlers by name through reflection, so every function bound here
// must remain a UFUNCTION. The unique form keeps a repeated binding from running a handler twice.
void ASocialCapsule::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	RefreshStateTrigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &ASocialCapsule::OnRefreshTrigerBeginOverlap);
	RefreshStateTrigger->OnComponentEndOverlap.AddUniqueDynamic(this, &ASocialCapsule::OnRefreshTrigerEndOverlap);
	Interactable->OnInteract.AddUniqueDynamic(this, &ASocialCapsule::OnInteract);
	Interactable->OnSecondaryInteract.AddUniqueDynamic(this, &ASocialCapsule::OnSecondaryInteract);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ASocialCapsule::HandleGetInteractArgs);
}

void ASocialCapsule::BeginPlay()
{
	Super::BeginPlay();
	SocialManager = UCorvainSocialManager::Get(this);
	// Without a social manager nothing further is bound and HasState stays false. CapsuleManager
	// stays null as well, which is why later methods test it.
	if (SocialManager == nullptr)
	{
		return;
	}
	SocialManager->OnConnected.AddUniqueDynamic(this, &ASocialCapsule::OnConnectionStateChanged);
	SocialManager->OnDisconnected.AddUniqueDynamic(this, &ASocialCapsule::OnConnectionStateChanged);
	CapsuleManager = SocialManager->GetCapsuleManager();
	if (CapsuleManager != nullptr)
	{
		CapsuleManager->OnCapsuleDataRefreshed.AddUniqueDynamic(this, &ASocialCapsule::OnDataRefreshed);
	}
	// The manager may have received its data before this actor began play, and that refresh will
	// not be announced again, so the state is read once here.
	TakeState();
}

void ASocialCapsule::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Either pointer can still be null here, since BeginPlay stops early without a social manager
	// and accepts a missing capsule manager.
	if (SocialManager != nullptr)
	{
		SocialManager->OnConnected.RemoveDynamic(this, &ASocialCapsule::OnConnectionStateChanged);
		SocialManager->OnDisconnected.RemoveDynamic(this, &ASocialCapsule::OnConnectionStateChanged);
	}
	if (CapsuleManager != nullptr)
	{
		CapsuleManager->OnCapsuleDataRefreshed.RemoveDynamic(this, &ASocialCapsule::OnDataRefreshed);
	}
	Super::EndPlay(EndPlayReason);
}

// The contents depend on the time as well as on the cached state, so two calls can differ with no
// refresh between them. Without a social manager the time is taken as 0.
float ASocialCapsule::GetAvailableResource() const
{
	const double Now = SocialManager != nullptr ? SocialManager->GetTimestamp() : 0.0;
	return USocialCapsuleManager::GetCurrentContents(CapsuleState, Now);
}

void ASocialCapsule::OnConnectionStateChanged()
{
	RefreshLabel();
}

void ASocialCapsule::OnDataRefreshed(USocialCapsuleManager* Manager)
{
	TakeState();
}

void ASocialCapsule::TakeState()
{
	// HasState follows the latest lookup, so it can go back to false. The prompt then returns to
	// the retrieving text, while the label is refreshed only after a successful lookup.
	HasState = CapsuleManager != nullptr && CapsuleManager->GetCapsuleStateByIndex(CapsuleIndex, CapsuleState);
	if (HasState)
	{
		RefreshLabel();
	}
}

void ASocialCapsule::OnRefreshTrigerBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	// Only this machine's own pawn counts; other players' pawns and loose objects do not switch
	// refreshing on. The end overlap uses the same test, so that a pawn which enabled refreshing
	// is also the one that disables it.
	if (CapsuleManager != nullptr && SocialWorldDevice::IsLocalPawn(OtherActor))
	{
		CapsuleManager->EnableActiveRefreshing();
	}
}

void ASocialCapsule::OnRefreshTrigerEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	if (CapsuleManager != nullptr && SocialWorldDevice::IsLocalPawn(OtherActor))
	{
		CapsuleManager->DisableActiveRefreshing();
	}
}

void ASocialCapsule::OnInteract(AController* InteractingController)
{
	Use(InteractingController, true);
}

void ASocialCapsule::OnSecondaryInteract(AController* InteractingController)
{
	Use(InteractingController, false);
}

// Serves both interactions. Anything but a Ready gate ends the use here, and a Connecting gate
// also refreshes the label so it can follow the new connection state. The pawn must be a player
// character, because the take and its effect both act on it.
void ASocialCapsule::Use(AController* InteractingController, bool bTakeAll)
{
	const SocialWorldDevice::EUseGate Gate = SocialWorldDevice::GateUse(SocialManager, bTakeAll);
	if (Gate == SocialWorldDevice::EUseGate::Connecting)
	{
		RefreshLabel();
	}
	if (Gate != SocialWorldDevice::EUseGate::Ready)
	{
		return;
	}
	APlayerCharacter* Character = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (!IsValid(Character) || CapsuleManager == nullptr)
	{
		return;
	}
	if (bTakeAll)
	{
		CapsuleManager->TakeAll(CapsuleIndex, Character);
	}
	else
	{
		CapsuleManager->TakeSome(CapsuleIndex, Character);
	}
	if (TakeEffect != nullptr)
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(TakeEffect, Character, false);
	}
	// Set after either kind of take, so unless reuse is allowed a small take also uses up the
	// capsule and its remaining contents can no longer be reached through the prompt.
	HasBeenUsed = !SocialTweakables::CapsuleAllowReuse;
	RefreshLabel();
}

// Runs when the interactable asks for its arguments, so the prompt is built afresh from the
// current connection, state and health each time.
void ASocialCapsule::HandleGetInteractArgs(AController* InteractingController)
{
	Interactable->InjectInteractArgs(BuildInteractArgs(InteractingController), false);
}

// The first reason that holds decides; only the take-all rules combine (contents over health).
FInteractionArgs ASocialCapsule::BuildInteractArgs(AController* InteractingController) const
{
	FInteractionArgs Args;
	// SocialManager is dereferenced right after this, so a null manager must be caught by this
	// call and end the function here.
	if (SocialWorldDevice::BuildOfflinePrompt(SocialManager, TextGoOnline, Args))
	{
		return Args;
	}
	// The order sets which text wins: connecting, then missing state, then already used. Full
	// health is added below only if none of these holds, so a used capsule shows the used text
	// even to a player at full health.
	const FText* Blocked = SocialManager->IsConnecting() ? &TextConnecting : !HasState ? &TextRetrievingState : HasBeenUsed ? &TextIsDisabled : nullptr;
	const APlayerCharacter* Character = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	// Without a player character there is no health component, and both health rules are skipped
	// rather than blocking.
	const UHealthComponent* Health = IsValid(Character) ? Character->GetHealthComponent() : nullptr;
	Blocked = Blocked == nullptr && Health != nullptr && Health->IsFullHealth() ? &TextFullHealth : Blocked;
	if (Blocked != nullptr)
	{
		Args.Merge(FInteractionArgs::MakeBlocked(*Blocked, true), false);
		return Args;
	}
	// Take some stays offered whatever the take-all rules say: the interaction manager takes the
	// secondary input only for an object that offers a secondary interaction.
	Args.ModeSecondary = EInteractionMode::Action;
	// Blocks take-all when too little health is missing. With a maximum of 100 and a required 20
	// missing, for example, 85 is blocked because it is above 80, while exactly 80 is allowed.
	if (Health != nullptr && Health->GetHealth() > Health->GetMaxHealth() - SocialTweakables::CapsuleMinMissingHealthForTakeAll)
	{
		Args.Mode = EInteractionMode::Blocked;
		Args.bPromptOverride = true;
		Args.Prompt = TextToMuchHealthToTakeAll;
	}
	// Must stay after the health rule, since it overwrites that rule's prompt when both hold.
	// Contents exactly at the minimum are enough.
	if (GetAvailableResource() < SocialTweakables::CapsuleMinContentsForTakeAll)
	{
		Args.Mode = EInteractionMode::Blocked;
		Args.bPromptOverride = true;
		Args.Prompt = TextToLittleResourcesToTakeAll;
	}
	return Args;
}

// Called after a connection change, a successful state lookup and a use, the moments at which what
// the capsule offers can change.
void ASocialCapsule::RefreshLabel()
{
	SocialWorldDevice::RefreshLabel(HUDLabel);
}
