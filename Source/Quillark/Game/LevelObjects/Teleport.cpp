/*
 * Builds the teleport pad and runs its discovery, its entry in the list of enabled pads, the
 * host's distance checks and its room snapshots. Overlaps and room changes lead to
 * TryEnableByProximity, which decides on each machine whether to enable the pad fully, enable the
 * local copy or just reveal the icon. EnableTeleport and DisableTeleport are mirror images guarded
 * by bIsEnabled, so a repeated call does nothing. A client changes its own copy first and then
 * tells the host through the server relay. Snapshots restore the flag and replay EnableTeleport to
 * bring its effects back.
 */
#include "Game/LevelObjects/Teleport.h"

#include "AkGameplayStatics.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationComponent.h"
#include "Game/LevelObjects/TeleporterHandler.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/RoomOverseer.h"
#include "HAL/IConsoleManager.h"
#include "Net/UnrealNetwork.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// At the default of 0 both RegisterStreamingFocus and DeregisterStreamingFocus return at once,
	// so the pad takes no streaming focus.
	TAutoConsoleVariable<int32> CVarTeleportHack(TEXT("ZRN.LevelGenStreaming_Debug_TeleportHack"), 0,
		TEXT("Teleport hack. CVar for now because if someone panics we can just flip a switch in data."), ECVF_Default);

	const TCHAR* const StreamingFocusName = TEXT("ATeleport::EnableTeleport hack to keep pad in memory");
	constexpr float StreamingFocusRadius = 500.f;
	// A running player's way in a slow round trip to the host, beyond the pad's triggers.
	constexpr float ClientReachSlack = 500.f;

	void SetupTrigger(UBoxComponent* Box, USceneComponent* Root)
	{
		Box->SetupAttachment(Root);
		Box->SetCollisionProfileName(TEXT("OverlapOnlyPawn"), false);
		Box->SetGenerateOverlapEvents(true);
	}
}

ATeleport::ATeleport()
{
	bReplicates = true;
	Tags.Add(TEXT("Persistent"));
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));

	TeleportLocation = CreateDefaultSubobject<USceneComponent>(TEXT("TeleportPosition"));
	TeleportLocation->SetupAttachment(RootComponent);
	Trigger = CreateDefaultSubobject<UBoxComponent>(TEXT("Trigger"));
	SetupTrigger(Trigger, RootComponent);
	// Has to follow SetupTrigger, because applying a collision profile also sets the collision
	// mode. Trigger stays off until PostInitializeComponents or a room activation turns it on;
	// InteractTrigger keeps the profile's mode.
	Trigger->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	InteractTrigger = CreateDefaultSubobject<UBoxComponent>(TEXT("InteractTrigger"));
	SetupTrigger(InteractTrigger, RootComponent);
	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("Interactable"));
	Interactable->SetupAttachment(InteractTrigger);

	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(RootComponent);
	// RevealOnMap looks for this exact type, so it is the starting point for the change to the
	// teleport icon.
	MinimapObject->ObjectType = EMinimapObjectType::UnknownPointOfInterest;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	MinimapObject->bIconIsStatic = true;
	MinimapObject->bAutomaticIconBasedOnType = true;

	RoomActivationComp = CreateDefaultSubobject<URadudRoomActivationComponent>(TEXT("RoomActivation"));
	HUDLabel = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	HUDLabel->SetupAttachment(RootComponent);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));
	TeleporterHandler = CreateDefaultSubobject<UTeleporterHandler>(TEXT("TeleporterHandler"));
	TeleporterHandler->SetIsPadHandler(true);
	// Peers name the handler to each other (fixed destinations, a client's teleport).
	TeleporterHandler->SetIsReplicatedByDefault(true);
	DespawnComp = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("DespawnableComponent"));
	DespawnComp->bCanBeDespawned = false;
	RoomTrackerComp = CreateDefaultSubobject<URoomTrackerComponent>(TEXT("RoomTrackerComponent"));

	TextPromptActivate = NSLOCTEXT("Teleport", "PromptActivate", "Use teleport");
	TextPromptNeedMore = NSLOCTEXT("Teleport", "PromptNeedMore", "Find more teleports to use them");
	TextPromptTeleportInProgress = NSLOCTEXT("Teleport", "PromptTeleportInProgress", "Teleport in progress");
	TextPromptActivateJointTeleport = NSLOCTEXT("Teleport", "PromptActivateJoint", "Activate joint teleport");
	TextPromptWaitingForJointTeleport = NSLOCTEXT("Teleport", "PromptWaitingForJoint", "Waiting for {RemotePlayerName}");
	TextPromptTeleportToCompanion = NSLOCTEXT("Teleport", "PromptActivateTether", "Teleport to {RemotePlayerName}");
}

void ATeleport::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The parent's initialisation can end with the actor destroyed, in which case nothing is
	// bound.
	if (!IsValid(this))
	{
		return;
	}
	Trigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &ATeleport::HandleBeginOverlap);
	InteractTrigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &ATeleport::HandleBeginOverlap);
	InteractTrigger->OnComponentEndOverlap.AddUniqueDynamic(this, &ATeleport::HandleEndOverlap);
	// On a generated map Trigger follows the room: on when it activates, off when it deactivates.
	// Other maps bind no room events, so the trigger is switched on here or it would stay off.
	if (UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		RoomActivationComp->OnRoomActivated.AddUniqueDynamic(this, &ATeleport::HandleRoomActivated);
		RoomActivationComp->OnRoomDeactivated.AddUniqueDynamic(this, &ATeleport::HandleRoomDeactivated);
	}
	else
	{
		Trigger->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	}
	if (bDestinationOnly)
	{
		HUDLabel->SetLabelVisibility(false);
	}
	DespawnComp->OnSerializeState.AddUniqueDynamic(this, &ATeleport::OnSerializeState);
	TeleporterHandler->OnCharacterArrival.AddUniqueDynamic(TeleporterHandler, &UTeleporterHandler::OnCharacterArrived);
	TeleporterHandler->OnCharacterDeparture.AddUniqueDynamic(TeleporterHandler, &UTeleporterHandler::OnCharacterDeparted);
	// Hands the handler its location once the components are set up. Code that moves the pad or
	// its TeleportPosition later has to call this again.
	UpdateTeleportLocation();
}

void ATeleport::BeginPlay()
{
	Super::BeginPlay();
	UProgressManager* Progress = UProgressManager::Get(this);
	// A missing progress manager is tolerated, but the pad then gets no room changes and depends
	// on overlap events alone.
	if (Progress != nullptr && !bPlayerRoomChangeBound)
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &ATeleport::HandlePlayerRoomChanged);
		bPlayerRoomChangeBound = true;
	}
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ATeleport::HandleGetInteractArgs);
	Interactable->OnInteract.AddUniqueDynamic(this, &ATeleport::HandleInteract);
	Interactable->OnSecondaryInteract.AddUniqueDynamic(this, &ATeleport::HandleSecondaryInteract);
	Interactable->OnWantsFocus.AddUniqueDynamic(this, &ATeleport::HandleWantsFocus);
	Interactable->OnGainFocus.AddUniqueDynamic(this, &ATeleport::HandleGainFocus);
	Interactable->OnLoseFocus.AddUniqueDynamic(this, &ATeleport::HandleLoseFocus);
}

void ATeleport::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// Releases the streaming focus, so the level generator is not left holding a registration for
	// a pad that has gone.
	DeregisterStreamingFocus();
}

void ATeleport::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// The flag replicates without a notify, so its arrival on a client plays no sound and raises
	// no event; those come from EnableTeleport or EnableLocally running on that machine.
	DOREPLIFETIME(ATeleport, bIsEnabled);
	DOREPLIFETIME(ATeleport, FixedDestination);
	DOREPLIFETIME(ATeleport, InteractingPlayers);
}

void ATeleport::SetFixedDestination(ATeleport* Destination)
{
	// The handler is stored in place of the pad. An invalid Destination clears the setting.
	FixedDestination = IsValid(Destination) ? Destination->TeleporterHandler : nullptr;
}

void ATeleport::UpdateTeleportLocation()
{
	TeleporterHandler->SetTeleportLocation(GetTeleportLocation());
}

FVector ATeleport::GetTeleportLocation() const
{
	return TeleportLocation->GetComponentLocation();
}

bool ATeleport::HasFixedDestination() const
{
	return IsValid(FixedDestination) && IsValid(FixedDestination->GetOwner());
}

// ---- Enabling

void ATeleport::EnableTeleport()
{
	// Keeps the sound, the list entry and the relay call from repeating. OnSerializeState has to
	// clear the flag to get past it.
	if (bIsEnabled)
	{
		return;
	}
	bIsEnabled = true;
	EnableTimeStamp = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.f;
	RevealOnMap();
	// The client has already switched its own copy and does not wait for the host's answer.
	if (!HasAuthority())
	{
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
		{
			Relay->ServerEnableTeleport(this);
		}
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->AddEnabledTeleport(this);
	}
	RegisterStreamingFocus();
	UAkGameplayStatics::PostEvent(PowerupSound, this);
	ReceiveEnableTeleport();
}

// Undoes the flag, the list entry and the streaming focus. The map icon stays revealed, since a
// pad once found remains known, and EnableTimeStamp keeps its last value.
void ATeleport::DisableTeleport()
{
	if (!bIsEnabled)
	{
		return;
	}
	bIsEnabled = false;
	if (!HasAuthority())
	{
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
		{
			Relay->ServerDisableTeleport(this);
		}
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->RemoveEnabledTeleport(this);
	}
	DeregisterStreamingFocus();
	UAkGameplayStatics::PostEvent(PowerdownSound, this);
	ReceiveDisableTeleport();
}

void ATeleport::RevealOnMap()
{
	// Changes the icon from the unknown type alone, so a pad given another type keeps it, and
	// repeated calls have no effect.
	if (MinimapObject->ObjectType == EMinimapObjectType::UnknownPointOfInterest)
	{
		MinimapObject->ObjectType = EMinimapObjectType::Teleport;
	}
}

// The shown part of enabling: flag, time, event and sound. It leaves out the relay, the progress
// manager's list and the streaming focus; the icon is revealed by TryEnableByProximity afterwards.
void ATeleport::EnableLocally()
{
	bIsEnabled = true;
	EnableTimeStamp = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.f;
	ReceiveEnableTeleport();
	UAkGameplayStatics::PostEvent(PowerupSound, this);
}

void ATeleport::RegisterStreamingFocus()
{
	if (CVarTeleportHack.GetValueOnGameThread() == 0)
	{
		return;
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	ALevelGenBaseActor* LevelGen = Biomes != nullptr ? Biomes->m_biomeLevelGen : nullptr;
	if (LevelGen == nullptr)
	{
		return;
	}
	if (USpatialGridObject* GridObject = LevelGen->RegisterStreamingFocusObject(this, FName(StreamingFocusName), StreamingFocusRadius))
	{
		// The grid object is kept together with the level generator that issued it, because the
		// release must go to that same generator.
		RegisteredGridObject = GridObject;
		ThisLevelGen = LevelGen;
	}
}

void ATeleport::DeregisterStreamingFocus()
{
	if (CVarTeleportHack.GetValueOnGameThread() == 0)
	{
		return;
	}
	if (IsValid(ThisLevelGen) && RegisteredGridObject != nullptr)
	{
		ThisLevelGen->DeregisterStreamingFocusObject(RegisteredGridObject);
	}
	ThisLevelGen = nullptr;
	RegisteredGridObject = nullptr;
}

// ---- Proximity

void ATeleport::HandleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
	const FHitResult& SweepResult)
{
	ACorvainCharacter* Character = Cast<ACorvainCharacter>(OtherActor);
	// Counts the capsule alone; a character's other components touching the box would otherwise
	// enable the pad from further away or several times over.
	if (IsValid(Character) && OtherComp != nullptr && OtherComp == Character->GetCapsuleComponent())
	{
		TryEnableByProximity(Character);
	}
}

void ATeleport::HandleRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	Trigger->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
}

void ATeleport::HandleRoomDeactivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	Trigger->SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

// Tries again for everyone already standing in Trigger. Someone who entered it while still counted
// in the neighbouring room was turned down then, and no second begin overlap comes when the room
// index catches up.
void ATeleport::HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	TArray<AActor*> Overlapping;
	Trigger->GetOverlappingActors(Overlapping, ACorvainCharacter::StaticClass());
	for (AActor* Actor : Overlapping)
	{
		TryEnableByProximity(Cast<ACorvainCharacter>(Actor));
	}
	HUDLabel->UpdateWidget();
}

void ATeleport::TryEnableByProximity(ACorvainCharacter* Character)
{
	if (!IsValid(Character))
	{
		return;
	}
	// Standing in Trigger counts from the pad's own room only, while InteractTrigger counts from
	// any room. With the pad in room 4, a character in room 3 is ignored in Trigger but accepted
	// once inside InteractTrigger.
	if (ARoomOverseer::GetActorRoomIndex(Character, -1) != ARoomOverseer::GetActorRoomIndex(this, -1) && !InteractTrigger->IsOverlappingActor(Character))
	{
		return;
	}
	APlayerCharacter* Player = Cast<APlayerCharacter>(Character);
	if (!CanEnableTeleport(Character))
	{
		return;
	}
	if (!bIsEnabled && bEnableByProximity && (!bOnlyPlayerCanEnable || IsValid(Player)))
	{
		// Exactly one machine performs the full enabling: the player's own for a player, the host
		// for any other character. On the host, a remote player's approach matches neither branch,
		// and the pad waits for the relay's call.
		if ((Player != nullptr && Player->IsLocallyControlled()) || (Player == nullptr && HasAuthority()))
		{
			EnableTeleport();
			SendAnalytics(TEXT("enable_teleport"), ARoomOverseer::GetActorRoomIndex(Character, -1), Character);
		}
		else if (!HasAuthority())
		{
			// The partner's own machine tells the host; this copy only shows it.
			EnableLocally();
		}
	}
	// Runs even if the pad was not enabled, for example with bEnableByProximity off: coming near
	// is enough to show what the icon stands for.
	RevealOnMap();
}

void ATeleport::SendAnalytics(const TCHAR* Event, int32 RoomIndex, const ACorvainCharacter* Character) const
{
	FString Level;
	FVector LevelPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Character, RoomIndex, Level, LevelPosition);
	const FVector WorldPosition = IsValid(Character) ? Character->GetActorLocation() : FVector::ZeroVector;
	::SendAnalyticsEvent(Event, TEXT("level"), Level, TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(LevelPosition), TEXT("{}:world_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition));
}

// ---- The host's checks of a client's calls

float ATeleport::GetClientReach() const
{
	// The size of a box extent is half its diagonal, so the farthest corner is covered. Extents of
	// (200, 200, 100) and (100, 100, 50) give 300 and 150; the larger plus the slack of 500 makes
	// a reach of 800.
	const float TriggerReach = FMath::Max(Trigger->GetScaledBoxExtent().Size(), InteractTrigger->GetScaledBoxExtent().Size());
	return TriggerReach + ClientReachSlack;
}

const TCHAR* ATeleport::FindClientSwitchRefusal(const APawn* Caller) const
{
	if (!IsValid(Caller))
	{
		return TEXT("the caller has no pawn");
	}
	// Measured from the actor's location and not from the trigger boxes. A caller exactly at the
	// reach is still accepted.
	if (FVector::Dist(Caller->GetActorLocation(), GetActorLocation()) > GetClientReach())
	{
		return TEXT("the pad is out of the caller's reach");
	}
	return nullptr;
}

const TCHAR* ATeleport::FindClientDepartureRefusal(const APawn* Caller) const
{
	// Leaving needs an enabled pad on top of the distance rule. Enabling goes through
	// FindClientSwitchRefusal directly, as the pad is naturally still off then.
	if (!bIsEnabled)
	{
		return TEXT("the pad it leaves from is not enabled");
	}
	return FindClientSwitchRefusal(Caller);
}

int32 ATeleport::CountEnabledTeleports() const
{
	UProgressManager* Progress = UProgressManager::Get(this);
	return Progress != nullptr ? Progress->GetEnabledTeleports().Num() : 0;
}

// ---- Room snapshots

void ATeleport::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	// Taken before SerializeBool, which can overwrite the flag; the comparison below needs the old
	// value.
	const bool bWasEnabled = bIsEnabled;
	// The same two calls serve saving and restoring, so their order is the snapshot's layout and
	// must stay the same for both.
	Target->SerializeBool(bIsEnabled);
	Target->SerializeBool(bShowsOnMap);
	// Replays enabling when a restored pad goes from off to on. Without a progress manager the
	// restored flag simply stands, with none of the effects.
	if (Target->IsRespawn() && !bWasEnabled && bIsEnabled && UProgressManager::Get(this) != nullptr)
	{
		// Every effect of enabling happens again: the list, the map, the focus, the sound.
		bIsEnabled = false;
		EnableTeleport();
	}
}
