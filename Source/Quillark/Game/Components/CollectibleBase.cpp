/*
 * Sets up a pickup and carries it through its life: the constructor builds the components,
 * PostInitializeComponents binds the detector's events, and BeginPlay or PoolBeginPlay leads into
 * StartCollectible. EndPlay and PoolEndPlay both lead into StopCollectible, so start and stop must
 * stay repeatable on one actor. Once bIsCollected is set, Tick counts CollectionTimer down and
 * returns the actor to the pool, and PoolBeginPlay refills that state for the next use. Ticking is
 * otherwise off by default, and the user policy drives the custom depth marking of the meshes.
 */
#include "Game/Components/CollectibleBase.h"

#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/PingableComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"
#include "VegetationDisplacerComponent.h"
#include "ZRNActorActivatorComponent.h"
#include "ZRNMPDefs.h"

namespace
{
	const FName CollectibleProfile(TEXT("Collectible"));
	const FName DynamicPlayerTriggerProfile(TEXT("DynamicPlayerTrigger"));
	// The pickups' own collision channel, the first game trace channel.
	constexpr ECollisionChannel PickupChannel = ECC_GameTraceChannel1;
	// Stencil values UpdateCustomDepth writes: 8 for a Specific_Server pickup, 16 for the other
	// restricted policy.
	constexpr int32 ServerStencil = 8;
	constexpr int32 ClientStencil = 16;
}

ACollectibleBase::ACollectibleBase()
	: ACollectibleBase(FObjectInitializer::Get())
{
}

ACollectibleBase::ACollectibleBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	DisplayName = FText::FromString(TEXT("Undefined Collectible, please report"));
	DefaultTextPrompt = NSLOCTEXT("Collectibles", "Prompt", "PICK UP");
	bReplicates = true;
	SetReplicateMovement(true);
	PrimaryActorTick.bCanEverTick = true;
	SetNetUpdateFrequency(ZRNMPDefs_GetNetUpdateFrequency(2));
	MinNetUpdateFrequency = ZRNMPDefs_GetMinNetUpdateFrequency(0);

	Collision = CreateDefaultSubobject<USphereComponent>(TEXT("Collision"));
	Collision->InitSphereRadius(40.f);
	Collision->SetCollisionProfileName(CollectibleProfile, false);
	Collision->SetSimulatePhysics(true);
	// Its landings end a fly-out.
	Collision->SetNotifyRigidBodyCollision(true);
	// The simulated sphere is the root, so physics moves the whole actor and everything attached
	// below follows it.
	RootComponent = Collision;

	CollectorDetector = CreateDefaultSubobject<UInteractableSphereComponent>(TEXT("CollectorDetector"));
	CollectorDetector->InteractionBias = 1.f;
	CollectorDetector->InitSphereRadius(181.68f);
	// The detector is a second, larger sphere (181.68 against 40), so a player is noticed well
	// before touching the body.
	CollectorDetector->SetCollisionProfileName(DynamicPlayerTriggerProfile, false);
	CollectorDetector->SetupAttachment(Collision);

	VegetationDisplacementComponent = CreateDefaultSubobject<UVegetationDisplacerComponent>(TEXT("VegetationDisplacement"));
	VegetationDisplacementComponent->SetupAttachment(Collision);
	VegetationDisplacementComponent->SetRelativeLocation(FVector(0.f, 0.f, 75.f));
	VegetationDisplacementComponent->SetDisplacementRadius(100.f);

	Label = CreateDefaultSubobject<UHUDLabel>(TEXT("CollectibleLabel"));
	Label->SetupAttachment(Collision);

	DiscoverableComponent = CreateDefaultSubobject<UDiscoverableComponent>(TEXT("Discoverable"));
	DiscoverableComponent->DiscoveryTitle = NSLOCTEXT("Collectibles", "DiscoveryCollectible.Title", "Unknown collectible.");
	DiscoverableComponent->DiscoveryDescription = NSLOCTEXT("Collectibles", "DiscoveryCollectible.Description", "Collectible potentially beneficial.");

	Visuals = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Visuals"));
	Visuals->SetGenerateOverlapEvents(false);
	// The mesh neither collides nor overlaps; contact is left to the spheres, whatever mesh a
	// subclass picks.
	Visuals->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName, false);
	Visuals->SetupAttachment(Collision);

	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->ObjectType = EMinimapObjectType::Collectible;
	MinimapObject->SetupAttachment(Collision);

	PingableComponent = CreateDefaultSubobject<UPingableComponent>(TEXT("Pingable"));
	FlyOutComp = CreateDefaultSubobject<UFlyOutComponent>(TEXT("FlyOut"));
	// Must not start by itself: StartCollectible decides by bShouldFlyOut whether the pickup is
	// thrown.
	FlyOutComp->bAutoActivate = false;
	DespawnableActorComponent = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("DespawnableActorCPP"));
	ActivatorComponent = CreateDefaultSubobject<UZRNActorActivatorComponent>(TEXT("ActorActivatorCPP"));
}

FName ACollectibleBase::MakeCollectibleCollectedFlagName(const FString& Name)
{
	// A class named Coin_C gives "collectible_collected__Coin_C". The flag hangs on the class
	// name, so renaming a class makes it count as never collected.
	return FName(*(TEXT("collectible_collected__") + Name));
}

void ACollectibleBase::PostInitProperties()
{
	Super::PostInitProperties();
	// Content classes have no load step here: the flag name is known as soon as the class is.
	CollectedTag = MakeCollectibleCollectedFlagName(GetClass()->GetName());
}

void ACollectibleBase::PostLoad()
{
	// CollectedTag is a saved property, so loading can write an older name over the one from
	// PostInitProperties; it is computed again once loading is done.
	Super::PostLoad();
	CollectedTag = MakeCollectibleCollectedFlagName(GetClass()->GetName());
}

void ACollectibleBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Of the fields declared here only the policy is registered for replication. bIsCollected is
	// not, so clients learn of a collection through MulticastCollect.
	DOREPLIFETIME(ACollectibleBase, UserPolicy);
}

void ACollectibleBase::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// AddUniqueDynamic keeps each handler bound once even if this runs again; a double binding
	// would handle one interaction twice.
	CollectorDetector->OnInteract.AddUniqueDynamic(this, &ACollectibleBase::OnCollectibleInteract);
	CollectorDetector->OnBecomeInteractable.AddUniqueDynamic(this, &ACollectibleBase::OnCollectibleBecomeInteractable);
	CollectorDetector->OnBecomeUninteractable.AddUniqueDynamic(this, &ACollectibleBase::OnBecomeUninteractable);
	CollectorDetector->OnWantsFocus.AddUniqueDynamic(this, &ACollectibleBase::OnCollectibleWantsFocus);
	CollectorDetector->OnGainFocus.AddUniqueDynamic(this, &ACollectibleBase::OnCollectibleGainFocus);
	CollectorDetector->OnLoseFocus.AddUniqueDynamic(this, &ACollectibleBase::OnCollectibleLoseFocus);
	CollectorDetector->OnGetInteractionDelay.AddUniqueDynamic(this, &ACollectibleBase::OnCollectibleGetInteractionDelay);
	CollectorDetector->OnGetInteractArgs.AddUniqueDynamic(this, &ACollectibleBase::HandleGetInteractArgs);
	// A simulated proxy only needs the detector's events. Attraction and saved state belong to the
	// peer that owns the pickup's state.
	if (GetLocalRole() == ROLE_SimulatedProxy)
	{
		return;
	}
	BindSuckSource();
	DespawnableActorComponent->OnSerializeState.AddUniqueDynamic(this, &ACollectibleBase::HandleSerializeState);
}

void ACollectibleBase::BeginPlay()
{
	// Set before Super::BeginPlay, which runs the Blueprint's begin play, so that script already
	// sees a filled prompt and may change it.
	TextPrompt = DefaultTextPrompt;
	Super::BeginPlay();
	// Tick uses CollectionTimer up, so the configured time is kept here for PoolBeginPlay to put
	// back.
	InitialCollectionTimer = CollectionTimer;
	CachedCenterPosition = CalcCenterPosition();
	Label->SetRelativeLocation(CachedCenterPosition);
	HUDDetailsComp = FindComponentByClass<UHUDDetailsComponent>();
	StartCollectible();
}

void ACollectibleBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopCollectible();
	Super::EndPlay(EndPlayReason);
}

void ACollectibleBase::RestorePickupChannelResponse()
{
	// A profile change resets this response, so it has to be applied after
	// SetCollisionProfileName.
	Collision->SetCollisionResponseToChannel(PickupChannel, bCollideWithCollectibles ? ECR_Block : ECR_Ignore);
}

// Runs for a fresh actor and again for each reuse from the pool, so everything here must stand
// repetition. bIsCollected must already be cleared on reuse, as NeedsToTick reads it first.
void ACollectibleBase::StartCollectible()
{
	if (!NeedsToTick())
	{
		SetActorTickEnabled(false);
	}
	bStarted = true;
	if (bShouldFlyOut)
	{
		StartFlyOut();
	}
	else
	{
		// Without a fly-out the pickup meets other pickups at once; with one, the channel is left
		// as it is at this point.
		RestorePickupChannelResponse();
	}
	if (SpawnEffect.Get() != nullptr)
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(SpawnEffect.Get(), this);
	}
	UpdateCustomDepth();
	// Only a pickup reserved for the client listens for that client leaving, and then despawns,
	// since its one possible collector is gone.
	UCorvainSocialManager* Social = UserPolicy == ECollectibleUserPolicy::Specific_Client ? UCorvainSocialManager::Get(this) : nullptr;
	if (Social != nullptr)
	{
		Social->OnMultiplayerClientLeft.AddUniqueDynamic(this, &ACollectibleBase::Despawn);
	}
}

// Reached from both EndPlay and PoolEndPlay, so it may run twice for one actor; removing a handler
// that is not bound does nothing.
void ACollectibleBase::StopCollectible()
{
	bStarted = false;
	FlyOutComp->OnComponentActivated.RemoveDynamic(this, &ACollectibleBase::HandleFlyOutActivated);
	FlyOutComp->OnComponentDeactivated.RemoveDynamic(this, &ACollectibleBase::HandleFlyOutDeactivated);
	Label->SetLabelVisibility(false);
}

void ACollectibleBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// The countdown and the removal are left to the peer with authority; a proxy goes when its
	// host's actor does.
	if (GetLocalRole() == ROLE_SimulatedProxy)
	{
		return;
	}
	if (bIsCollected)
	{
		CollectionTimer -= DeltaSeconds;
		// With the default 0.2 seconds and frames of 0.1, the timer goes 0.2, 0.1, 0 and the
		// second tick returns the pickup. The delay leaves time for the multicast and the effects.
		if (CollectionTimer <= 0.f)
		{
			DestroyPooled();
			return;
		}
	}
	// A subclass may ask for ticks through NeedsToTick; once it no longer does, the tick switches
	// itself off here.
	if (!NeedsToTick())
	{
		SetActorTickEnabled(false);
	}
}

void ACollectibleBase::Reset()
{
	if (bDestroyOnReset)
	{
		Destroy();
		return;
	}
	Super::Reset();
}

void ACollectibleBase::PoolEndPlay()
{
	StopCollectible();
	// Serialization stays off while the actor lies in the pool, until PoolBeginPlay turns it on
	// again.
	DespawnableActorComponent->DisableSerializationCalls(true);
	Super::PoolEndPlay();
}

void ACollectibleBase::PoolBeginPlay()
{
	// The state of the last use is cleared before StartCollectible; a leftover bIsCollected would
	// keep the tick on and block any new collection.
	bIsCollected = false;
	bInteractionPending = false;
	CollectionTimer = InitialCollectionTimer;
	DespawnableActorComponent->DisableSerializationCalls(false);
	Super::PoolBeginPlay();
	// The profile puts all responses back to their defaults, then the pickup channel is ignored so
	// that pickups spawned together do not push each other. StartCollectible restores the channel
	// when there is no fly-out.
	Collision->SetCollisionProfileName(CollectibleProfile);
	Collision->SetCollisionResponseToChannel(PickupChannel, ECR_Ignore);
	StartCollectible();
}

FText ACollectibleBase::GetDisplayName() const
{
	return HUDDetailsComp != nullptr ? HUDDetailsComp->Details.Title : DisplayName;
}

// The tick follows the flag, because the removal countdown runs only in Tick. The timer itself is
// not refilled here.
void ACollectibleBase::SetIsCollected(bool bNewIsCollected)
{
	bIsCollected = bNewIsCollected;
	SetActorTickEnabled(bNewIsCollected);
}

bool ACollectibleBase::HasBeenCollectedBefore() const
{
	return UCorvainGameplayStatics::GetPersistentGameplayFlag(this, CollectedTag);
}

bool ACollectibleBase::IsDiscovered() const
{
	// Class defaults and archetypes are no placed pickups, so they count as discovered without
	// asking the component.
	if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		return true;
	}
	return !DiscoverableComponent->IsDiscoveryRequired();
}

void ACollectibleBase::SetDiscovered()
{
	DiscoverableComponent->Discover();
}

void ACollectibleBase::SetUserPolicy(ECollectibleUserPolicy InUserPolicy)
{
	UserPolicy = InUserPolicy;
	// The notify function runs on clients when the value arrives, not on the host that sets it, so
	// the host refreshes the marking itself.
	UpdateCustomDepth();
}

void ACollectibleBase::OnRep_UserPolicyChanged()
{
	UpdateCustomDepth();
}

void ACollectibleBase::UpdateCustomDepth()
{
	// Everybody, or a disabled bCustomDepthEnabled, gives stencil 0 and no custom depth pass. This
	// also undoes an earlier marking when the policy changes back.
	const bool bMarked = bCustomDepthEnabled && UserPolicy != ECollectibleUserPolicy::Everybody;
	const int32 Stencil = !bMarked ? 0 : (UserPolicy == ECollectibleUserPolicy::Specific_Server ? ServerStencil : ClientStencil);
	TArray<UStaticMeshComponent*> Meshes;
	GetComponents<UStaticMeshComponent>(Meshes);
	for (UStaticMeshComponent* Mesh : Meshes)
	{
		Mesh->SetRenderCustomDepth(bMarked);
		Mesh->SetCustomDepthStencilValue(Stencil);
		Mesh->SetCustomDepthStencilWriteMask(ERendererStencilMask::ERSM_Default);
	}
}

FVector ACollectibleBase::CalcCenterPosition() const
{
	// Meshes have no bounds in this engine layer: the centre is the root's own place.
	return FVector::ZeroVector;
}

FVector ACollectibleBase::GetCenterPosition(bool bAbsolute) const
{
	const USceneComponent* Root = GetRootComponent();
	// The cached centre is relative to the root. Without a root, even an absolute request gets the
	// relative value.
	return bAbsolute && Root != nullptr ? Root->GetComponentTransform().TransformPosition(CachedCenterPosition) : CachedCenterPosition;
}

void ACollectibleBase::UpdateLabelPrompt(AController* InteractingController)
{
	const APlayerController* PC = Cast<APlayerController>(InteractingController);
	// On the host the controllers of remote players exist too; they must not switch on the host's
	// own label.
	if (PC != nullptr && PC->IsLocalPlayerController())
	{
		Label->SetLabelVisibility(true);
	}
}

void ACollectibleBase::RefreshLabel()
{
	Label->UpdateWidget();
}

FHUDDetailsData ACollectibleBase::GetHUDDetails(APlayerCharacter* PlayerCharacter) const
{
	FHUDDetailsData Details;
	Details.Title = DisplayName;
	Details.Description = GetDescription();
	return Details;
}

FText ACollectibleBase::GetDescription() const
{
	// HUDDetailsComp is filled in BeginPlay, so a call before that searches for the component
	// itself.
	const UHUDDetailsComponent* Details = HUDDetailsComp != nullptr ? HUDDetailsComp : FindComponentByClass<UHUDDetailsComponent>();
	return Details != nullptr ? Details->GetDetails().Description : DescriptionText;
}

void ACollectibleBase::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	// The order of these two is part of the stored state: dropped first, then collected.
	Target->SerializeBool(bDropped);
	Target->SerializeBool(bIsCollected);
	if (Target->IsRespawn())
	{
		// The flag was handled without SetIsCollected, so the tick is matched to it here; a pickup
		// restored as collected then runs its countdown.
		SetActorTickEnabled(bIsCollected);
	}
}

void ACollectibleBase::CollectedVisuals_Implementation(APlayerCharacter* Collector, bool bManually)
{
	// Set before the effect is spawned from this actor, so anything reading the instigator finds
	// the collector.
	SetInstigator(Collector);
	if (CollectEffect.Get() != nullptr)
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(CollectEffect.Get(), this);
	}
}
