/*
 * Sets up a sphere that serves as its own interaction volume and feeds its overlaps to the shared
 * twin code. Registration creates the core with this sphere as volume; begin play then aligns the
 * enabled flag, binds the overlap events and replays the overlaps that already exist. The
 * remaining shared members come from INTERACTABLE_TWIN_DEFINITIONS.
 */
#include "Game/Components/InteractableSphereComponent.h"

#include "Engine/OverlapInfo.h"
#include "Game/Components/InteractableTwin.h"
#include "Net/UnrealNetwork.h"

namespace
{
	const FName OverlapOnlyPlayerProfile(TEXT("OverlapOnlyPlayer"));
}

UInteractableSphereComponent::UInteractableSphereComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	SetIsReplicatedByDefault(true);
	// Without this the engine does not call InitializeComponent, and the despawn serializer would
	// not be bound.
	bWantsInitializeComponent = true;
	SetCollisionProfileName(OverlapOnlyPlayerProfile, false);
}

INTERACTABLE_TWIN_DEFINITIONS(UInteractableSphereComponent)

void UInteractableSphereComponent::OnRegister()
{
	Super::OnRegister();
	TInteractableTwin<UInteractableSphereComponent>::CreateCore(*this, this);
}

void UInteractableSphereComponent::BeginPlay()
{
	Super::BeginPlay();
	// A component registered before its owner was placed may have come without one.
	TInteractableTwin<UInteractableSphereComponent>::CreateCore(*this, this);
	// Runs before the overlaps are replayed, so arrivals meet the start-up enabled state.
	TInteractableTwin<UInteractableSphereComponent>::SyncStartEnabled(*this);
	OnComponentBeginOverlap.AddUniqueDynamic(this, &UInteractableSphereComponent::EventOnComponentBeginOverlap);
	OnComponentEndOverlap.AddUniqueDynamic(this, &UInteractableSphereComponent::EventOnComponentEndOverlap);
	// Characters already inside when play begins are handled like new arrivals.
	UpdateOverlaps();
	// Taken as a copy, because a handler run in the loop may change the component's own overlap
	// list.
	const TArray<FOverlapInfo> Existing = GetOverlapInfos();
	for (const FOverlapInfo& Overlap : Existing)
	{
		UPrimitiveComponent* Other = Overlap.GetComponent();
		// An overlap refers to its component weakly, so both the component and its owner may be
		// null here.
		EventOnComponentBeginOverlap(this, Other != nullptr ? Other->GetOwner() : nullptr, Other, Overlap.GetBodyIndex(), Overlap.bFromSweep, Overlap.OverlapInfo);
	}
}

void UInteractableSphereComponent::EventOnComponentBeginOverlap_Implementation(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	TInteractableTwin<UInteractableSphereComponent>::BeginOverlap(*this, OtherActor, OtherComp);
}

void UInteractableSphereComponent::EventOnComponentEndOverlap_Implementation(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex)
{
	TInteractableTwin<UInteractableSphereComponent>::EndOverlap(*this, OtherActor, OtherComp);
}
