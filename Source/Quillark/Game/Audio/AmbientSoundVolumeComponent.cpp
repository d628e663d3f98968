/*
 * Moves one looping emitter with the local player and posts one-shots on a second, separate sound
 * component. BeginPlay finds the volume's shape, creates the sound components it needs and binds
 * the overlap notices. Overlaps set the inside flag, and the tick reads that flag to place the
 * emitter on the player or on the nearest point of the shape. Both paths first need the local
 * player character, which is looked up lazily and, if the pawn is late, delivered by the
 * controller's possession notice.
 */
#include "Game/Audio/AmbientSoundVolumeComponent.h"

#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "ComponentUtil.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "ZRNTriggerComponent.h"

UAmbientSoundVolumeComponent::UAmbientSoundVolumeComponent()
{
	// The in-house activator leaves the component's activation, tick and active state alone.
	ComponentTags.Add(TEXT("ZRNActivatorIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorTickIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorActiveIgnore"));
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// About 0.033 seconds, so the emitter follows the player at up to 30 steps a second and not
	// every frame.
	PrimaryComponentTick.TickInterval = 1.f / 30.f;
}

void UAmbientSoundVolumeComponent::RegisterComponentTickFunctions(bool bRegister)
{
	UActorComponent::RegisterComponentTickFunctions(bRegister);
	// Dropped in both cases: registering again must not leave an older registration behind, and
	// unregistering needs nothing more.
	AggregateTickHandle.Unregister();
	if (bRegister)
	{
		AggregateTickHandle = UZRNSimpleComponentAggregateTickHandler::RegisterComponent(this);
	}
}

void UAmbientSoundVolumeComponent::SetComponentTickEnabled(bool bEnabled)
{
	UActorComponent::SetComponentTickEnabled(bEnabled);
	// The aggregate tick has its own switch, so it is set along with the engine's to keep the two
	// in step.
	AggregateTickHandle.SetGameThreadTickEnabled(bEnabled);
}

void UAmbientSoundVolumeComponent::BeginPlay()
{
	UActorComponent::BeginPlay();
	// Comes first because the choice of overlap notices below depends on whether a shape was
	// found.
	FindVolumeShape();
	AActor* Owner = GetOwner();
	USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	// Either event alone is enough to need this component; the overlap handlers check for their
	// own event before posting.
	if (IsValid(EnterAudioEvent) || IsValid(ExitAudioEvent))
	{
		InternalSoundPlayback = NewObject<UAkComponent>(this, TEXT("InternalSoundPlayback"));
		InternalSoundPlayback->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform);
		InternalSoundPlayback->RegisterComponentWithWorld(GetWorld());
		InternalSoundPlayback->SetStopWhenOwnerDestroyed(true);
	}
	// Set before CreateExternalPlayback, which places the emitter here. It also remains the
	// emitter's position until the tick finds a better one.
	ExternalSoundLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	if (!IsValid(Sound))
	{
		// Without an ambience there is no emitter to move. The overlaps are still bound below, so
		// the enter and exit events work without the tick.
		SetComponentTickEnabled(false);
	}
	else
	{
		CreateExternalPlayback();
	}
	// Only one source is bound, the shape or the whole actor. Binding both would post the enter
	// and exit events twice for a single crossing.
	if (IsValid(VolumeShape))
	{
		VolumeShape->OnComponentBeginOverlap.AddUniqueDynamic(this, &UAmbientSoundVolumeComponent::BeginComponentOverlap);
		VolumeShape->OnComponentEndOverlap.AddUniqueDynamic(this, &UAmbientSoundVolumeComponent::EndComponentOverlap);
	}
	else if (Owner != nullptr)
	{
		Owner->OnActorBeginOverlap.AddUniqueDynamic(this, &UAmbientSoundVolumeComponent::OnBeginOverlap);
		Owner->OnActorEndOverlap.AddUniqueDynamic(this, &UAmbientSoundVolumeComponent::OnEndOverlap);
	}
}

void UAmbientSoundVolumeComponent::FindVolumeShape()
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// The shape is chosen in order: the component named here, the one named by the owner's trigger
	// component, then the first primitive component found on the owner.
	if (!OverlapShapeName.IsNone())
	{
		VolumeShape = FindComponentByName<UPrimitiveComponent>(Owner, OverlapShapeName);
	}
	// A name that finds nothing falls back as no name does: the trigger's shape, then the first.
	const UZRNTriggerComponent* Trigger = IsValid(VolumeShape) ? nullptr : Owner->FindComponentByClass<UZRNTriggerComponent>();
	if (IsValid(Trigger) && !Trigger->ShapeName.IsNone())
	{
		VolumeShape = FindComponentByName<UPrimitiveComponent>(Trigger->GetOwner(), Trigger->ShapeName);
	}
	if (!IsValid(VolumeShape))
	{
		VolumeShape = Owner->FindComponentByClass<UPrimitiveComponent>();
	}
}

void UAmbientSoundVolumeComponent::CreateExternalPlayback()
{
	AActor* Owner = GetOwner();
	USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	UAkAmbientSoundComponent* Playback = NewObject<UAkAmbientSoundComponent>(this, TEXT("ExternalSoundPlayback"));
	// An event with no attenuation radius has no distance at which to start or stop. Left
	// unassigned, it gives the auto-posting nothing to work with, and the ambience relies on the
	// direct post below.
	if (Sound->GetMaxAttenuationRadius() > 0.f)
	{
		Playback->AkAudioEvent = Sound;
	}
	// Absolute transforms detach the emitter's placement from the root it is attached to, so only
	// the explicit world positions set here and in the tick move it.
	Playback->SetUsingAbsoluteLocation(true);
	Playback->SetUsingAbsoluteRotation(true);
	Playback->SetUsingAbsoluteScale(true);
	Playback->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform);
	Playback->RegisterComponentWithWorld(GetWorld());
	// Placed before the event is posted, so the ambience does not begin at the component's default
	// position.
	Playback->SetWorldLocationAndRotation(ExternalSoundLocation, FRotator::ZeroRotator);
	Playback->SetOcclusionRefreshInterval(OcclusionRefreshInterval);
	Playback->SetStopWhenOwnerDestroyed(true);
	Playback->PostAkEvent(Sound);
	Playback->UpdateGameObjectPosition();
	Playback->ObstructionOffset = ObstructionOffset;
	Playback->bDrawDebug = DrawEmitter;
	ExternalSoundPlayback = Playback;
}

bool UAmbientSoundVolumeComponent::TryFindLocalPlayerCharacter()
{
	if (LocalPlayerCharacter != nullptr)
	{
		return true;
	}
	UWorld* World = GetWorld();
	if (!IsValid(World))
	{
		return false;
	}
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(World->GetFirstPlayerController());
	if (!IsValid(Controller) || !Controller->IsLocalController())
	{
		return false;
	}
	// The controller may exist before its pawn, or hold a pawn of another class. In both cases the
	// lookup falls through to waiting for possession.
	if (APlayerCharacter* Character = Cast<APlayerCharacter>(Controller->GetPawn()))
	{
		LocalPlayerCharacter = Character;
		return true;
	}
	LocalPlayerCharacter = nullptr;
	// The stored controller doubles as the mark that the subscription exists. The tick and the
	// overlaps may call this many times before a pawn arrives, and without the test each call
	// would add another binding.
	if (LocalPlayerController == nullptr)
	{
		PossessHandle = Controller->OnPossessDelegate.AddUObject(this, &UAmbientSoundVolumeComponent::OnLocalPlayerPossessed);
		LocalPlayerController = Controller;
	}
	return false;
}

void UAmbientSoundVolumeComponent::OnLocalPlayerPossessed(APawn* PossessedPawn)
{
	if (IsValid(LocalPlayerCharacter))
	{
		return;
	}
	LocalPlayerCharacter = Cast<APlayerCharacter>(PossessedPawn);
	AActor* Owner = GetOwner();
	// A character that entered the volume before it was known had its begin overlap ignored, and
	// no second one comes while it stays inside. The overlap is therefore replayed here, which
	// sets the inside flag and posts the enter event.
	if (IsValid(LocalPlayerCharacter) && Owner != nullptr && Owner->IsOverlappingActor(LocalPlayerCharacter))
	{
		OnBeginOverlap(Owner, LocalPlayerCharacter);
	}
}

void UAmbientSoundVolumeComponent::BeginComponentOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	// The overlapped actor is passed as null because OnBeginOverlap looks only at the other actor.
	OnBeginOverlap(nullptr, OtherActor);
}

void UAmbientSoundVolumeComponent::EndComponentOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	OnEndOverlap(nullptr, OtherActor);
}

void UAmbientSoundVolumeComponent::OnBeginOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	// The lookup has to run before the comparison, since it is what fills in LocalPlayerCharacter.
	// Until it succeeds, every overlap is ignored.
	if (!TryFindLocalPlayerCharacter() || OtherActor != LocalPlayerCharacter)
	{
		return;
	}
	bIsPlayerInside = true;
	if (IsValid(InternalSoundPlayback) && IsValid(EnterAudioEvent))
	{
		InternalSoundPlayback->PostAkEvent(EnterAudioEvent);
	}
}

void UAmbientSoundVolumeComponent::OnEndOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	if (!TryFindLocalPlayerCharacter() || OtherActor != LocalPlayerCharacter)
	{
		return;
	}
	bIsPlayerInside = false;
	if (IsValid(InternalSoundPlayback) && IsValid(ExitAudioEvent))
	{
		InternalSoundPlayback->PostAkEvent(ExitAudioEvent);
	}
}

void UAmbientSoundVolumeComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The player lookup is tried last and again on each tick until it succeeds; until then the
	// emitter stays where BeginPlay put it.
	if (!IsValid(GetWorld()) || !IsValid(ExternalSoundPlayback) || !TryFindLocalPlayerCharacter())
	{
		return;
	}
	const USceneComponent* PlayerRoot = LocalPlayerCharacter->GetRootComponent();
	const FVector PlayerLocation = PlayerRoot != nullptr ? PlayerRoot->GetComponentLocation() : FVector::ZeroVector;
	if (bIsPlayerInside)
	{
		// Inside, the ambience is all around: no occlusion to evaluate.
		ExternalSoundLocation = PlayerLocation;
		ExternalSoundPlayback->SetOcclusionRefreshInterval(0.f);
	}
	else if (IsValid(VolumeShape))
	{
		// Left uninitialised, so it may be read only once the distance call has reported a usable
		// result. For a player 500 units from the nearest face, the emitter goes to the point on
		// that face, not to the volume's centre.
		FVector Closest;
		// Negative: nothing to measure; the ambience stays where it was.
		if (VolumeShape->GetDistanceToCollision(PlayerLocation, Closest) >= 0.f)
		{
			ExternalSoundLocation = Closest;
			ExternalSoundPlayback->SetOcclusionRefreshInterval(OcclusionRefreshInterval);
		}
	}
	// Runs in every case; if no new point was found it just sets the previous location again.
	ExternalSoundPlayback->SetWorldLocationAndRotation(ExternalSoundLocation, FRotator::ZeroRotator);
}

void UAmbientSoundVolumeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsValid(InternalSoundPlayback))
	{
		// The event is stopped while the component still exists, and the pointer is cleared
		// afterwards so that later validity checks fail.
		InternalSoundPlayback->Stop();
		InternalSoundPlayback->DestroyComponent();
	}
	InternalSoundPlayback = nullptr;
	if (IsValid(ExternalSoundPlayback))
	{
		ExternalSoundPlayback->Stop();
		ExternalSoundPlayback->DestroyComponent();
	}
	ExternalSoundPlayback = nullptr;
	// The controller is stored only when the possession notice was bound, so a character found at
	// the first attempt leaves nothing to remove.
	if (IsValid(LocalPlayerController))
	{
		LocalPlayerController->OnPossessDelegate.Remove(PossessHandle);
	}
	UActorComponent::EndPlay(EndPlayReason);
}
