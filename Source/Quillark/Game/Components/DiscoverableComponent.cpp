/*
 * Runs the life of a scannable object from label to stored record. UpdateNearby shows or hides the
 * discovery label, and BeginDiscovery refuses to start unless it shows. StepDiscovery then counts
 * RemainingTime down, but only reports success: the caller must pass the result to EndDiscovery,
 * which sets bDiscovered, restores the label and writes the flag. Discover and SetDiscovered reach
 * the same record without a scan. Of this class's own state only bDiscovered replicates, so label
 * and scan progress belong to the machine that drives them.
 */
#include "Game/Components/DiscoverableComponent.h"

#include "AkGameplayStatics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/DiscoveryAsset.h"
#include "Game/Components/DiscoveryNameInterface.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/Pawn.h"
#include "Net/UnrealNetwork.h"
#include "UI/DiscoveryWidget.h"
#include "UI/HUDLabel.h"

UDiscoverableComponent::UDiscoverableComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	SetIsReplicatedByDefault(true);
	bAutoActivate = true;
	DiscoveryTitle = NSLOCTEXT("Interactable", "DiscoveryDefault.Title", "Unknown Object");
	DiscoveryDescription = NSLOCTEXT("Interactable", "DiscoveryDefault.Description", "Object potentially beneficial.");
}

void UDiscoverableComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UDiscoverableComponent, bDiscovered);
}

// ---- The flag

FName UDiscoverableComponent::MakeDiscoveryFlag(const FString& Name)
{
	// "Crate" gives "Discovery_Crate". Without the empty test all nameless objects would share the
	// flag "Discovery_", and scanning one would discover them all.
	return Name.IsEmpty() ? NAME_None : FName(*(TEXT("Discovery_") + Name));
}

FName UDiscoverableComponent::GetDiscoveryFlagFor(const UObject* Object)
{
	FName Name;
	if (IsValid(Object) && Object->GetClass()->ImplementsInterface(UDiscoveryNameInterface::StaticClass()))
	{
		// The Execute_ call also reaches a Blueprint implementation, which a cast to the C++
		// interface would miss.
		Name = IDiscoveryNameInterface::Execute_GetDiscoveryName(const_cast<UObject*>(Object));
	}
	if (Name.IsNone())
	{
		Name = UCorvainGameplayStatics::GetPersistentNameOrClassName(Object);
	}
	// A none name turns into the text "None", so it is swapped for an empty string; otherwise the
	// flag would be "Discovery_None" instead of none.
	return MakeDiscoveryFlag(Name.IsNone() ? FString() : Name.ToString());
}

FName UDiscoverableComponent::GetDiscoveryFlag()
{
	// A separate bool marks the cache as filled, because none is itself a valid cached result.
	if (!bFlagCached)
	{
		CachedFlag = GetDiscoveryFlagFor(GetOwner());
		bFlagCached = true;
	}
	return CachedFlag;
}

bool UDiscoverableComponent::IsDiscoveredPersistently()
{
	return IsDiscoveredPersistently(UCorvainSaveGame::Get(this));
}

bool UDiscoverableComponent::IsDiscoveredPersistently(const UCorvainSaveGame* SaveGame)
{
	const FName Flag = GetDiscoveryFlag();
	if (DiscoveryTransient || Flag.IsNone() || SaveGame == nullptr)
	{
		return false;
	}
	const AActor* Owner = GetOwner();
	// A miss here is not final: the ordinary lookup below still decides.
	if (bLocalDiscovery && Owner != nullptr && !Owner->GetIsReplicated() && SaveGame->GetFlagNonTransient(Flag))
	{
		return true;
	}
	return SaveGame->GetFlag(Flag);
}

void UDiscoverableComponent::UpdateDiscoveryState()
{
	// The cache goes first so that the flag is built from the owner's present name. The result
	// overwrites bDiscovered either way, so a transient discoverable becomes undiscovered again.
	bFlagCached = false;
	bDiscovered = IsDiscoveredPersistently();
}

bool UDiscoverableComponent::IsAutoDiscovery() const
{
	return DiscoveryAsset != nullptr && DiscoveryAsset->bAutoDiscovery;
}

bool UDiscoverableComponent::IsDiscoveryRequired() const
{
	return !bDiscovered && IsActive() && DiscoveryAsset != nullptr && DiscoveryAsset->DiscoveryWidgetClass.Get() != nullptr;
}

// ---- Life

void UDiscoverableComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	HUDLabel = Owner != nullptr ? Owner->FindComponentByClass<UHUDLabel>() : nullptr;
	if (Owner != nullptr)
	{
		// The sphere is bound only when the owner has no UInteractableComponent. AddUniqueDynamic
		// keeps a repeated BeginPlay from binding twice.
		if (UInteractableComponent* Interactable = Owner->FindComponentByClass<UInteractableComponent>())
		{
			Interactable->OnGainFocus.AddUniqueDynamic(this, &UDiscoverableComponent::HandleInteractableGainFocus);
		}
		else if (UInteractableSphereComponent* Sphere = Owner->FindComponentByClass<UInteractableSphereComponent>())
		{
			Sphere->OnGainFocus.AddUniqueDynamic(this, &UDiscoverableComponent::HandleInteractableGainFocus);
		}
	}
	UpdateDiscoveryState();
	// Must follow UpdateDiscoveryState, which would overwrite bDiscovered with the stored value.
	// In challenge mode everything counts as discovered from the start.
	if (UCorvainGameplayStatics::IsChallengeMode(this))
	{
		bDiscovered = true;
		RestoreLabel();
		if (ComponentHasAuthority())
		{
			PersistDiscovery();
		}
		InvalidateCache();
	}
	if (!bDiscovered)
	{
		InvalidateCache();
	}
}

void UDiscoverableComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	InvalidateCache();
	Super::EndPlay(EndPlayReason);
}

void UDiscoverableComponent::InvalidateCache()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<ACorvainPlayerController> It(World); It; ++It)
	{
		It->InvalidateDiscoverableCache(nullptr);
	}
}

// ---- The label

void UDiscoverableComponent::HandleInteractableGainFocus(ACorvainPlayerController* InteractingController)
{
	// Also brings back the label's own widget after Discover or UpdateNearby, which mark the
	// object discovered but leave the discovery widget installed.
	RestoreLabel();
}

void UDiscoverableComponent::ShowDiscoveryLabel(APawn* Pawn)
{
	// Set even without a label, since BeginDiscovery tests only this; an object with no HUDLabel
	// can still be scanned.
	bDiscoveryVisibility = true;
	if (HUDLabel == nullptr)
	{
		return;
	}
	// Switch only once: a second pass would save the discovery widget as the label's own class,
	// and RestoreLabel could not bring the original back.
	if (!bLabelSwitched)
	{
		LabelWidgetClass = HUDLabel->LabelWidgetClass;
		HUDLabel->bTargetVisibilityCheck = true;
		HUDLabel->bOccludedVisibilityCheck = false;
		HUDLabel->bAvoidPlayer = false;
		HUDLabel->bUseHorizontalOffset = false;
		// DiscoveryAsset needs no null test here, because UpdateNearby calls this only after
		// IsDiscoveryRequired has checked the asset and its widget class.
		HUDLabel->SetLabelWidgetClass(DiscoveryAsset->DiscoveryWidgetClass.Get());
		bLabelSwitched = true;
	}
	if (IsValid(Pawn) && Pawn->IsLocallyControlled())
	{
		HUDLabel->SetLabelVisibility(true);
	}
}

void UDiscoverableComponent::RestoreLabel()
{
	if (!bLabelSwitched || HUDLabel == nullptr)
	{
		return;
	}
	// The four settings go back to fixed values, the opposites of those set on switching; only the
	// widget class was remembered.
	HUDLabel->bTargetVisibilityCheck = false;
	HUDLabel->bOccludedVisibilityCheck = true;
	HUDLabel->bAvoidPlayer = true;
	HUDLabel->bUseHorizontalOffset = true;
	HUDLabel->SetLabelWidgetClass(LabelWidgetClass);
	bLabelSwitched = false;
}

bool UDiscoverableComponent::HideDiscoveryLabel()
{
	if (!bDiscoveryVisibility)
	{
		return false;
	}
	// This hides the label without switching it back, so the next ShowDiscoveryLabel only has to
	// make it visible.
	bDiscoveryVisibility = false;
	bManualDiscoveryActive = false;
	if (HUDLabel != nullptr)
	{
		HUDLabel->SetLabelVisibility(false);
	}
	return true;
}

UDiscoveryWidget* UDiscoverableComponent::GetDiscoveryWidget() const
{
	return bLabelSwitched && HUDLabel != nullptr ? Cast<UDiscoveryWidget>(HUDLabel->GetContentWidget()) : nullptr;
}

void UDiscoverableComponent::UpdateNearby(APawn* Pawn, const UCorvainSaveGame* SaveGame)
{
	if (!bDiscovered && IsDiscoveredPersistently(SaveGame))
	{
		// Discovered elsewhere, by the partner for one.
		bDiscovered = true;
		HideDiscoveryLabel();
		OnSuccessDiscovery.Broadcast(this, Pawn);
		return;
	}
	if (bDiscovered)
	{
		return;
	}
	if (IsDiscoveryRequired())
	{
		if (!bDiscoveryVisibility)
		{
			ShowDiscoveryLabel(Pawn);
		}
		return;
	}
	HideDiscoveryLabel();
}

// ---- The scan

float UDiscoverableComponent::GetDuration() const
{
	return DiscoveryAsset != nullptr ? DiscoveryAsset->DiscoveryDuration : 1.f;
}

bool UDiscoverableComponent::BeginDiscovery(APawn* Pawn)
{
	if (!bDiscoveryVisibility)
	{
		return false;
	}
	bDiscoveryActive = true;
	OnBeginDiscovery.Broadcast(this, Pawn);
	RemainingTime = GetDuration();
	if (!IsAutoDiscovery())
	{
		if (UDiscoveryWidget* Widget = GetDiscoveryWidget())
		{
			Widget->SetManualDiscoveryActive(true);
		}
	}
	DiscoveryProgressPawn = Pawn;
	return true;
}

void UDiscoverableComponent::SetManualDiscoveryActive(bool bActive)
{
	if (!IsAutoDiscovery())
	{
		bManualDiscoveryActive = bActive;
	}
}

bool UDiscoverableComponent::StepDiscovery(float DeltaTime)
{
	// The pawn is held softly and may be gone by now, so listeners can receive null.
	APawn* Pawn = DiscoveryProgressPawn.Get();
	if (IsAutoDiscovery() || bManualDiscoveryActive)
	{
		// Fires the event and the sound once per hold, not on each step.
		if (!bProgressStarted)
		{
			bProgressStarted = true;
			OnBeginDiscoveryProgress.Broadcast(this, Pawn);
			UAkGameplayStatics::PostEvent(DiscoveryAsset != nullptr ? DiscoveryAsset->DiscoveryBeginAudio : nullptr, GetOwner());
		}
		RemainingTime -= DeltaTime;
	}
	else
	{
		if (bProgressStarted)
		{
			bProgressStarted = false;
			OnEndDiscoveryProgress.Broadcast(this, Pawn);
			UAkGameplayStatics::PostEvent(DiscoveryAsset != nullptr ? DiscoveryAsset->DiscoveryFailureAudio : nullptr, GetOwner());
		}
		// Letting go loses all partial progress, but the scan stays active and can be resumed from
		// zero.
		RemainingTime = GetDuration();
	}
	const float Duration = GetDuration();
	// With a duration of 2 and 1.5 left, progress is 0.25. A duration of 0 counts as full and
	// avoids the division.
	Progress = Duration > 0.f ? 1.f - FMath::Clamp(RemainingTime / Duration, 0.f, 1.f) : 1.f;
	if (UDiscoveryWidget* Widget = GetDiscoveryWidget())
	{
		Widget->SetDiscoveryProgress(Progress);
	}
	// Strictly below zero: with a duration of 1 and steps of 0.25, the fourth step shows full
	// progress but only the fifth succeeds.
	return RemainingTime < 0.f;
}

void UDiscoverableComponent::ResetProgress()
{
	RemainingTime = GetDuration();
	Progress = 0.f;
	if (UDiscoveryWidget* Widget = GetDiscoveryWidget())
	{
		Widget->SetDiscoveryProgress(0.f);
	}
}

void UDiscoverableComponent::EndDiscovery(APawn* Pawn, bool bSuccess)
{
	// Makes a second call harmless, as well as one after Discover, which has already cleared
	// bDiscoveryActive.
	if (!bDiscoveryActive)
	{
		return;
	}
	bDiscoveryActive = false;
	bManualDiscoveryActive = false;
	if (!IsAutoDiscovery())
	{
		if (UDiscoveryWidget* Widget = GetDiscoveryWidget())
		{
			// Must come before RestoreLabel, after which GetDiscoveryWidget returns null.
			Widget->SetManualDiscoveryActive(false);
		}
	}
	OnEndDiscovery.Broadcast(this, Pawn);
	if (bSuccess)
	{
		// Set locally at once, so a client need not wait for the server's value to replicate back.
		bDiscovered = true;
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
		{
			Relay->ServerSetItemDiscovered(this, true);
		}
		bProgressStarted = false;
		UAkGameplayStatics::PostEvent(DiscoveryAsset != nullptr ? DiscoveryAsset->DiscoverySuccessAudio : nullptr, GetOwner());
		RestoreLabel();
		OnSuccessDiscovery.Broadcast(this, Pawn);
		PersistDiscovery();
		InvalidateCache();
	}
	else
	{
		ResetProgress();
		// If the input was released earlier, StepDiscovery has already played the failure sound
		// and cleared this, so it is not heard twice.
		if (bProgressStarted)
		{
			bProgressStarted = false;
			UAkGameplayStatics::PostEvent(DiscoveryAsset != nullptr ? DiscoveryAsset->DiscoveryFailureAudio : nullptr, GetOwner());
		}
		OnFailureDiscovery.Broadcast(this, Pawn);
	}
	DiscoveryProgressPawn.Reset();
}

// ---- Discovered without a scan, and the record

void UDiscoverableComponent::SetDiscovered(bool bNewDiscovered)
{
	// Passing false leaves the stored flag alone, so UpdateNearby will set bDiscovered again if it
	// finds that flag.
	bDiscovered = bNewDiscovered;
	if (bNewDiscovered)
	{
		RestoreLabel();
		if (ComponentHasAuthority())
		{
			PersistDiscovery();
		}
	}
	InvalidateCache();
}

void UDiscoverableComponent::Discover()
{
	if (bDiscovered || !IsActive())
	{
		return;
	}
	bDiscovered = true;
	bDiscoveryActive = false;
	bManualDiscoveryActive = false;
	bDiscoveryVisibility = false;
	// No scan means no pawn: listeners must accept null here.
	OnSuccessDiscovery.Broadcast(this, nullptr);
	PersistDiscovery();
	InvalidateCache();
}

void UDiscoverableComponent::PersistDiscovery()
{
	const FName Flag = GetDiscoveryFlag();
	// The flag is tested before it is set, so the statistics and the broadcast below run only for
	// the first discovery under a name.
	if (DiscoveryTransient || Flag.IsNone() || UCorvainGameplayStatics::GetPersistentGameplayFlag(this, Flag))
	{
		return;
	}
	UCorvainGameplayStatics::SetPersistentGameplayFlag(this, Flag, true, true);
	bool bStatsDiscovered = false;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	const FName StatsName = UCorvainGameplayStatics::GetThingStatsName(GetOwner());
	if (SaveGame != nullptr && !StatsName.IsNone() && SaveGame->Stats.FindThingStats(StatsName) == nullptr)
	{
		SaveGame->Stats.UpdateThingStats(this, StatsName, UCorvainGameplayStatics::GetPersistentTypeOf(GetOwner()), 0);
		SaveGame->MarkAsDirty(ESavePriority::High);
		bStatsDiscovered = true;
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		// Sent even when the statistics already knew the thing; bStatsDiscovered tells listeners
		// whether this discovery added the entry.
		Progress->OnItemDiscovered.Broadcast(GetOwner(), bStatsDiscovered);
	}
}
