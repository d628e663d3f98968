/*
 * Runs a door's life on each machine: components are built, events bound, and from then on a
 * throttled tick asks the decision code whether anything still blocks the door. Once nothing does,
 * OpenDoor frees the passage, refreshes the icon, plays the effect, tells listeners and wakes the
 * rooms; TryCloseDoor undoes this when the trigger has emptied. bIsOpen is the state these steps
 * share, and it is written first in both directions because the icon, the listeners and the room
 * manager run after it. The room indexes in RadudSpawnInfo decide which rooms are involved, with
 * -1 standing for no room.
 */
#include "Game/LevelObjects/Door.h"

#include "AkComponent.h"
#include "Components/BoxComponent.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/POIProximityInvokerComponent.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// The two profiles Blocker switches between; its collision changes together with bIsOpen when
	// the door opens or closes.
	const FName ClosedProfile(TEXT("BlockAllDynamic"));
	const FName OpenProfile(TEXT("NoCollision"));
}

ADoor::ADoor()
{
	bReplicates = true;
	bCanBeDamaged = false;
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickInterval = 1.f / 30.f;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));

	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("Interactable"));
	Interactable->SetupAttachment(RootComponent);
	Trigger = CreateDefaultSubobject<UBoxComponent>(TEXT("Trigger"));
	Trigger->SetupAttachment(Interactable);
	Trigger->SetCollisionProfileName(TEXT("OverlapOnlyPawn"), false);
	Trigger->SetGenerateOverlapEvents(true);
	Blocker = CreateDefaultSubobject<UBoxComponent>(TEXT("Blocker"));
	Blocker->SetupAttachment(RootComponent);
	// The blocker starts without collision and becomes solid in PostInitializeComponents. The
	// false argument skips the overlap update, which has no use during construction.
	Blocker->SetCollisionProfileName(OpenProfile, false);
	Blocker->SetGenerateOverlapEvents(false);

	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(RootComponent);
	MinimapObject->ObjectType = EMinimapObjectType::Door;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	MinimapObject->bIconIsStatic = true;
	MinimapObject->bAutomaticIconBasedOnType = false;
	RadudSpawnInfo = CreateDefaultSubobject<URadudLocatorSpawnInfoComponent>(TEXT("RadudSpawnInfo"));
	Sounds = CreateDefaultSubobject<UAkComponent>(TEXT("Sounds"));
	Sounds->SetupAttachment(RootComponent);
	ProximityInvoker = CreateDefaultSubobject<UPOIProximityInvokerComponent>(TEXT("ProximityInvoker"));
	// This string matches the subobject name given to the box above, so renaming one means
	// renaming the other.
	ProximityInvoker->OverlapComponentName = TEXT("Trigger");

	TextLockdown = NSLOCTEXT("Door", "PromptLockdown", "Door is currently locked");
	TextRoomLoading = NSLOCTEXT("Door", "PromptRoomLoading", "The way ahead is not yet clear (ie this room is still loading...)");
}

// Each property marked Replicated or ReplicatedUsing in the class needs its entry here, and the
// Super call keeps the actor's own. bIsOpen is deliberately absent, as it stays local to each
// machine.
void ADoor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ADoor, bLockdown);
	DOREPLIFETIME(ADoor, bLogicLocked);
	DOREPLIFETIME(ADoor, b2PersonDoor);
	DOREPLIFETIME(ADoor, TraversalMechanism2PersonIntance);
	DOREPLIFETIME(ADoor, LockdownCounter);
}

void ADoor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// An actor already on its way to destruction after Super binds nothing.
	if (!IsValid(this))
	{
		return;
	}
	Interactable->OnWantsFocus.AddUniqueDynamic(this, &ADoor::OnWantsFocus);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ADoor::HandleGetInteractArgs);
	Interactable->OnInteractFailure.AddUniqueDynamic(this, &ADoor::InteractFailure);
	Trigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &ADoor::OnBeginOverlap);
	Trigger->OnComponentEndOverlap.AddUniqueDynamic(this, &ADoor::OnEndOverlap);
	// The flag and the blocker are set together so that the door starts shut and solid; the icon
	// is drawn from the flag, so it comes last.
	bIsOpen = false;
	Blocker->SetCollisionProfileName(ClosedProfile);
	UpdateMinimapIcon();
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// A single-room play session skips the biome, map and room activation bindings; the trigger
	// and interaction bindings above still apply.
	if (Biomes != nullptr && Biomes->GetAndCacheBootMode() != EBootMode::SingleRoomPIE)
	{
		if (!bBiomeBound)
		{
			Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ADoor::BiomeStateChanged);
			bBiomeBound = true;
		}
		// A door spawned once the map exists handles it right here; otherwise BiomeStateChanged
		// does so when the biome starts running. Both can happen, which is why OnMapReady binds
		// with AddUnique.
		if (ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this))
		{
			OnMapReady(Map);
		}
		if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
		{
			Activation->OnRoomActivated.AddUniqueDynamic(this, &ADoor::OnRoomActivated);
			Activation->OnRoomDeactivated.AddUniqueDynamic(this, &ADoor::OnRoomDeactivated);
		}
	}
	if (UDespawnableActorComponent* Despawnable = FindComponentByClass<UDespawnableActorComponent>())
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &ADoor::OnSerializeState);
	}
	// Called directly because a rep notify otherwise runs only when a replicated change arrives,
	// which never happens on the host.
	OnRep_2PersonDoor();
}

void ADoor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (bIsOpen)
	{
		return;
	}
	FInteractionArgs Args;
	GetOverlapInteractArgs(Args);
	// Only None opens without a player's action; Action waits for the interaction and Blocked for
	// its cause to end.
	if (Args.Mode == EInteractionMode::None)
	{
		OpenDoor(true);
	}
}

// ---- Opening and closing

bool ADoor::TryOpenDoor(bool bOverlapRequired)
{
	if (bIsOpen)
	{
		return false;
	}
	FInteractionArgs Args;
	if (bOverlapRequired)
	{
		GetOverlapInteractArgs(Args);
	}
	else
	{
		// Without the overlap test no particular player is asking, so the conditions get a null
		// controller.
		GatherBlockedArgs(Args, false);
		GatherConditionArgs(Args, nullptr);
	}
	// Action passes here, unlike in Tick: the call itself counts as the request to open.
	if (Args.Mode == EInteractionMode::Blocked)
	{
		return false;
	}
	OpenDoor(true);
	return true;
}

AEffectContainer* ADoor::SpawnEffect(UClass* EffectClass, bool bLaunchLater)
{
	return EffectClass != nullptr ? UEffectContainerBlueprintLibrary::SpawnEffectContainer(EffectClass, this, bLaunchLater) : nullptr;
}

// Performs no check of its own, neither for blocks nor for being open already; callers such as
// TryOpenDoor and Tick decide first.
void ADoor::OpenDoor(bool bActivateRooms)
{
	bIsOpen = true;
	bHasBeenOpened = true;
	Blocker->SetCollisionProfileName(OpenProfile);
	UpdateMinimapIcon();
	// The effect is created unlaunched so that its sound gets the play rate before it starts. With
	// the default rates Door_Speed is 1 for the first opening and 2 once ClearFirstOpen has run.
	if (AEffectContainer* Effect = SpawnEffect(OpenEffect.Get(), true))
	{
		if (UAkComponent* Sound = Effect->GetSoundComponent())
		{
			Sound->SetRTPCValue(nullptr, GetDoorOpenPlayRate(), 0, TEXT("Door_Speed"));
		}
		Effect->LaunchEffect();
	}
	OnDoorOpenStateChanged();
	OnDoorOpenChanged.Broadcast(this);
	URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	if (!bActivateRooms || Activation == nullptr || (RadudSpawnInfo->RoomIndex == -1 && RadudSpawnInfo->ReferredRoomIndex == -1))
	{
		return;
	}
	// With RoomIndex 4 and ReferredRoomIndex -1, room 4 and its adjacent open areas are activated;
	// with -1 and 7, only room 7 is, since the adjacent areas are looked up from RoomIndex alone.
	for (const int32 Room : {RadudSpawnInfo->RoomIndex, RadudSpawnInfo->ReferredRoomIndex})
	{
		if (Room != -1)
		{
			Activation->ActivateRoom(this, Room, ERoomActivationEventType::PlayerActivation);
		}
	}
	if (RadudSpawnInfo->RoomIndex != -1)
	{
		Activation->ActivateAdjacentOpenAreas(this, RadudSpawnInfo->RoomIndex);
	}
}

void ADoor::TryCloseDoor()
{
	// One character left in the trigger keeps the door open; RemoveOverlappedActor tries again
	// after each departure.
	if (!bIsOpen || !OverlappedActors.IsEmpty())
	{
		return;
	}
	// A lockdown overrides bStaysOpen: with LockdownCounter at 1 and an empty trigger, such a door
	// still closes.
	if (bStaysOpen && !IsLockdown())
	{
		return;
	}
	bIsOpen = false;
	Blocker->SetCollisionProfileName(ClosedProfile);
	UpdateMinimapIcon();
	SpawnEffect(CloseEffect.Get(), false);
	OnDoorOpenStateChanged();
	OnDoorOpenChanged.Broadcast(this);
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
	{
		// Runs after bIsOpen is cleared, so that the manager meets the door already shut.
		Activation->UpdateRoomDeactivations(GetWorld());
	}
}

// ---- Rooms

bool ADoor::ConnectsRooms(int32 RoomA, int32 RoomB) const
{
	return (RadudSpawnInfo->RoomIndex == RoomA && RadudSpawnInfo->ReferredRoomIndex == RoomB) || (RadudSpawnInfo->RoomIndex == RoomB && RadudSpawnInfo->ReferredRoomIndex == RoomA);
}

// Passing -1 matches any door that has an unset room index, so callers must rule that value out,
// as OnRoomActivated does.
bool ADoor::IsConnectedToRoom(int32 RoomIndex) const
{
	return RadudSpawnInfo->RoomIndex == RoomIndex || RadudSpawnInfo->ReferredRoomIndex == RoomIndex;
}

bool ADoor::IsLoadingLocked() const
{
	return IsValid(RadudSpawnInfo) && !RadudSpawnInfo->AreConnectingRoomsLoadedAndReady();
}

bool ADoor::IsDoorOpenable()
{
	if (bIsOpen || GetWorld() == nullptr || !GetWorld()->IsGameWorld())
	{
		return false;
	}
	FInteractionArgs Args;
	GetOverlapInteractArgs(Args);
	// True only when a player's interaction is wanted; a door about to open by itself yields None
	// and therefore false.
	return Args.Mode == EInteractionMode::Action;
}

void ADoor::HackRoomInfo(ADoor* OtherDoor)
{
	if (!IsValid(OtherDoor))
	{
		return;
	}
	RadudSpawnInfo->RoomIndex = OtherDoor->RadudSpawnInfo->RoomIndex;
	RadudSpawnInfo->ReferredRoomIndex = OtherDoor->RadudSpawnInfo->ReferredRoomIndex;
	// The minimap object holds its own copy of both indexes, so they are written in both places.
	MinimapObject->RoomIndex = RadudSpawnInfo->RoomIndex;
	MinimapObject->ReferredRoomIndex = RadudSpawnInfo->ReferredRoomIndex;
}
