/*
 * Links an actor to its map icon through a GUID that outlives both. The component ticks until it
 * finds the painter, subscribes to its events and then gets an icon: a detached one with its GUID
 * if there is one, else a new one. Changes of look go through RefreshIconSettings, from the
 * setters and from the rep-notifies on clients. On despawn SerializeState can detach the icon and
 * clear IconActor; this has to happen before EndPlay, where ReleaseIcon would otherwise destroy it
 * or, on a client copy, leave it for a short grace.
 */
#include "UI/Map/MinimapObject.h"

#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"
#include "CorvainGameState.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	const FName RevealProfile(TEXT("DynamicPlayerTrigger"));
	const FName NoCollisionProfile(TEXT("NoCollision"));
	// Clients may claim a released icon for this long (a replacement object replicated at once).
	constexpr float ClientReleaseGrace = 0.4f;

	// A byte from the host or a kept state names a type of the table, or it is NONE.
	EMinimapObjectType KnownType(uint8 Byte)
	{
		// Byte 23 stays RemotePlayer; 24, the count itself, and anything above become NONE.
		return Byte < static_cast<uint8>(EMinimapObjectType::_COUNT_) ? static_cast<EMinimapObjectType>(Byte) : EMinimapObjectType::NONE;
	}

	EMinimapIconVisibilitySetting KnownMode(uint8 Byte)
	{
		// Byte 5 is the last one kept; from 6 on the mode is NeverVisible, so an unknown value
		// hides the icon instead of revealing it.
		return Byte <= static_cast<uint8>(EMinimapIconVisibilitySetting::TemporaryNotVisible) ? static_cast<EMinimapIconVisibilitySetting>(Byte) : EMinimapIconVisibilitySetting::NeverVisible;
	}

	bool IsUnknownUntilNear(EMinimapIconVisibilitySetting Mode)
	{
		return Mode == EMinimapIconVisibilitySetting::UnknownUntilPlayerNear || Mode == EMinimapIconVisibilitySetting::UnknownUntilPlayerNearAlwaysVisible;
	}
}

UMinimapObject::UMinimapObject()
{
	SetIsReplicatedByDefault(true);
	SetCanEverAffectNavigation(false);
	SetCollisionProfileName(NoCollisionProfile, false);
	ComponentTags.Add(TEXT("ZRNActivatorIgnore"));
	// Without this the engine skips InitializeComponent, and neither the GUID nor the despawn
	// binding would be set up.
	bWantsInitializeComponent = true;
	PrimaryComponentTick.bCanEverTick = true;
	InitSphereRadius(0.f);
}

void UMinimapObject::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UMinimapObject, RoomIndex);
	DOREPLIFETIME(UMinimapObject, ReferredRoomIndex);
	DOREPLIFETIME(UMinimapObject, VisibilityUpdateMode);
	DOREPLIFETIME(UMinimapObject, ObjectType);
	DOREPLIFETIME(UMinimapObject, SettingsAsset);
	DOREPLIFETIME(UMinimapObject, bIconSettingsOverridden);
	DOREPLIFETIME(UMinimapObject, OverrideIconSettings);
	DOREPLIFETIME(UMinimapObject, IconGuid);
}

// Without an owner, or with one that does not replicate, this is false: the object then acts on
// its own, makes its own GUID and destroys its icon itself.
bool UMinimapObject::IsClientCopy() const
{
	const AActor* Owner = GetOwner();
	return Owner != nullptr && Owner->GetLocalRole() != ROLE_Authority && Owner->GetIsReplicated();
}

void UMinimapObject::InitializeComponent()
{
	Super::InitializeComponent();
	AActor* Owner = GetOwner();
	// A replicated client copy waits for the authority's GUID; one made here would differ from
	// machine to machine. A component that does not replicate would never receive one, so it goes
	// on and makes its own.
	if (Owner == nullptr || (IsClientCopy() && GetIsReplicated()))
	{
		return;
	}
	if (!IconGuid.IsValid())
	{
		IconGuid = FGuid::NewGuid();
	}
	if (UDespawnableActorComponent* Despawnable = Owner->FindComponentByClass<UDespawnableActorComponent>())
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &UMinimapObject::SerializeState);
	}
}

void UMinimapObject::BeginPlay()
{
	Super::BeginPlay();
	if (KnownMode(static_cast<uint8>(VisibilityUpdateMode)) != EMinimapIconVisibilitySetting::NeverVisible)
	{
		UpdateRoomIndex();
		AActor* Owner = GetOwner();
		if (Owner != nullptr && !IsClientCopy())
		{
			OnComponentBeginOverlap.AddUniqueDynamic(this, &UMinimapObject::OnOverlapBegin);
		}
	}
	// Comes after the binding because resizing the sphere updates overlaps, and a player already
	// inside has to reach OnOverlapBegin.
	SetupSpehereSettings();
}

void UMinimapObject::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	ReleaseIcon();
	Super::EndPlay(EndPlayReason);
}

void UMinimapObject::RegisterComponentTickFunctions(bool bRegister)
{
	Super::RegisterComponentTickFunctions(bRegister);
	// Unregistering first in both cases keeps a repeated registration from leaving the earlier one
	// behind.
	AggregateTickHandle.Unregister();
	if (bRegister)
	{
		AggregateTickHandle = UZRNSimpleComponentAggregateTickHandler::RegisterComponent(this);
	}
}

void UMinimapObject::SetComponentTickEnabled(bool bEnabled)
{
	Super::SetComponentTickEnabled(bEnabled);
	AggregateTickHandle.SetGameThreadTickEnabled(bEnabled);
}

void UMinimapObject::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (KnownMode(static_cast<uint8>(VisibilityUpdateMode)) == EMinimapIconVisibilitySetting::NeverVisible)
	{
		SetComponentTickEnabled(false);
		return;
	}
	if (IsValid(MinimapPainter))
	{
		return;
	}
	AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this);
	// The tick stays enabled here, so the search repeats until the painter exists.
	if (!IsValid(Painter))
	{
		return;
	}
	MinimapPainter = Painter;
	Painter->MinimapUpdated.AddDynamic(this, &UMinimapObject::MinimapUpdated);
	Painter->MinimapGenerated.AddDynamic(this, &UMinimapObject::MinimapGenerated);
	// Needs MinimapPainter set above, as no icon is spawned without it. If the GUID has not
	// arrived yet, OnRep_IconGuid creates the icon later.
	if (IconGuid.IsValid())
	{
		CreateOrClaimIcon();
	}
	SetComponentTickEnabled(false);
}

void UMinimapObject::SetRadudSpawnInfo(int32 InRoomIndex, int32 InReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator)
{
	// An index of 0 or more set here also stops UpdateRoomIndex from looking the room up itself.
	if (InRoomIndex >= 0)
	{
		RoomIndex = InRoomIndex;
	}
	if (InReferredRoomIndex >= 0)
	{
		ReferredRoomIndex = InReferredRoomIndex;
	}
}

void UMinimapObject::SetObjectType(EMinimapObjectType NewType)
{
	ObjectType = NewType;
}

EMinimapObjectType UMinimapObject::GetObjectType() const
{
	switch (KnownMode(static_cast<uint8>(VisibilityUpdateMode)))
	{
	case EMinimapIconVisibilitySetting::AlwaysVisible:
	case EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible:
		return KnownType(static_cast<uint8>(ObjectType));
	case EMinimapIconVisibilitySetting::UnknownUntilPlayerNear:
	case EMinimapIconVisibilitySetting::UnknownUntilPlayerNearAlwaysVisible:
		return EMinimapObjectType::UnknownPointOfInterest;
	// NeverVisible and TemporaryNotVisible end here. ObjectType itself is untouched, so the type
	// shows again once the mode changes.
	default:
		return EMinimapObjectType::NONE;
	}
}

void UMinimapObject::SetSettingsAsset(UStaticMinimapIconSettings* NewSettingsAsset)
{
	if (NewSettingsAsset != SettingsAsset)
	{
		SettingsAsset = NewSettingsAsset;
		RefreshIconSettings();
	}
}

void UMinimapObject::SetOverrideIconSettings(const FMinimapIconSettings& InOverrideIconSettings)
{
	OverrideIconSettings = InOverrideIconSettings;
	bIconSettingsOverridden = true;
	RefreshIconSettings();
}

void UMinimapObject::DisableIconOverride()
{
	if (bIconSettingsOverridden)
	{
		bIconSettingsOverridden = false;
		RefreshIconSettings();
	}
}

void UMinimapObject::RequestHighLightEnable()
{
	++HighlightRequests;
}

void UMinimapObject::RequestHighLightDisable()
{
	// Stops at 0, so a surplus disable does not cancel the next enable: 0 stays 0, then one enable
	// gives 1 and the icon is highlighted.
	HighlightRequests = HighlightRequests <= 1 ? 0 : HighlightRequests - 1;
}

void UMinimapObject::SetMinimapIconTickSyncedToMinimap(bool synced)
{
	if (!IsValid(IconActor) || !IsValid(MinimapPainter))
	{
		return;
	}
	AActor* Owner = GetOwner();
	if (synced)
	{
		SavedIconTickInterval = IconActor->GetActorTickInterval();
		IconActor->SetActorTickInterval(-1.f);
		if (Owner != nullptr)
		{
			IconActor->AddTickPrerequisiteActor(Owner);
		}
		MinimapPainter->AddTickPrerequisiteActor(IconActor);
		return;
	}
	// To the engine 0 or less means a tick every frame, which the -1 already gives, so only a
	// positive interval needs restoring.
	if (SavedIconTickInterval > 0.f)
	{
		IconActor->SetActorTickInterval(SavedIconTickInterval);
	}
	if (Owner != nullptr)
	{
		IconActor->RemoveTickPrerequisiteActor(Owner);
	}
	MinimapPainter->RemoveTickPrerequisiteActor(IconActor);
}

void UMinimapObject::ClearTrail()
{
	if (IsValid(IconActor))
	{
		IconActor->ClearTrail();
	}
}

void UMinimapObject::SetupSpehereSettings()
{
	if (GetOwner() == nullptr || IsClientCopy() || !IsUnknownUntilNear(VisibilityUpdateMode))
	{
		SetCollisionProfileName(NoCollisionProfile, false);
		SetSphereRadius(0.f, true);
		return;
	}
	// Only the "NoCollision" profile is replaced; a different profile chosen for the component
	// stays.
	if (GetCollisionProfileName() == NoCollisionProfile)
	{
		SetCollisionProfileName(RevealProfile, false);
	}
	SetSphereRadius(RevealRadius, true);
}

void UMinimapObject::OnOverlapBegin(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(OtherActor);
	if (!IsValid(Character) || !Character->IsPlayer())
	{
		return;
	}
	// Leaving the unknown mode makes the call below shut the sphere down. The mode is replicated,
	// which carries the reveal to the clients.
	VisibilityUpdateMode = EMinimapIconVisibilitySetting::AlwaysVisible;
	SetupSpehereSettings();
}

void UMinimapObject::UpdateRoomIndex()
{
	AActor* Owner = GetOwner();
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// A room that is already known is never looked up again; a caller that wants a fresh lookup
	// has to reset RoomIndex to -1 first.
	if (RoomIndex >= 0 || !IsValid(Owner) || !IsValid(Biomes))
	{
		return;
	}
	if (const ULevelGenMapIngame* MapView = UBiomeManager::GetCurrentBiomeMap(this))
	{
		RoomIndex = MapView->GetActorRoomIndex(Owner);
		// The map may not list the owner as one of its actors; then the room is found by the
		// position of its root, or by the world origin if it has no root.
		if (RoomIndex < 0)
		{
			const USceneComponent* Root = Owner->GetRootComponent();
			RoomIndex = MapView->GetPositionRoomIndex(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector, -1);
		}
		return;
	}
	// No map yet: try again when a biome starts running. Several calls can get here before that,
	// hence the unique binding.
	Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &UMinimapObject::BiomeStateChanged);
}

void UMinimapObject::BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (Biome != EBiome::NoBiome && NewBiomeState == EBiomeState::Running)
	{
		UpdateRoomIndex();
	}
}

void UMinimapObject::MinimapUpdated()
{
	UpdateRoomIndex();
}

void UMinimapObject::MinimapGenerated()
{
	if (RoomIndex < 0)
	{
		return;
	}
	// A room that came with a referred room is kept. Otherwise the index may belong to the
	// previous layout and is cleared, since UpdateRoomIndex returns early for 0 or more.
	if (ReferredRoomIndex < 0)
	{
		RoomIndex = -1;
		UpdateRoomIndex();
	}
	// On a client copy this detaches the icon under its GUID and the call below can claim the same
	// one back; elsewhere the icon is destroyed and a new one spawned.
	ReleaseIcon();
	if (IconGuid.IsValid())
	{
		CreateOrClaimIcon();
	}
}

void UMinimapObject::CreateOrClaimIcon()
{
	UWorld* World = GetWorld();
	// The zero GUID has to be refused: icons that are not detached carry a zero DetachedIconGuid
	// and would match it in the search below.
	if (VisibilityUpdateMode == EMinimapIconVisibilitySetting::NeverVisible || World == nullptr || !IconGuid.IsValid())
	{
		return;
	}
	bool bClaimed = false;
	for (TActorIterator<AMinimapIcon> It(World); It; ++It)
	{
		AMinimapIcon* Icon = *It;
		if (!IsValid(Icon) || Icon->DetachedIconGuid != IconGuid)
		{
			continue;
		}
		// The detached icon wins over one spawned in the meantime, so the object does not end up
		// with two.
		if (IsValid(IconActor) && IconActor != Icon)
		{
			IconActor->Destroy();
		}
		Icon->ClaimByMinimapObject(this);
		IconActor = Icon;
		bClaimed = true;
		break;
	}
	if (!bClaimed && !IsValid(IconActor) && IsValid(MinimapPainter))
	{
		FActorSpawnParameters Parameters;
		Parameters.Owner = MinimapPainter;
		// Deferring holds back the icon's BeginPlay until FinishSpawning, by which time
		// MinimapObject is set.
		Parameters.bDeferConstruction = true;
		AMinimapIcon* Icon = World->SpawnActor<AMinimapIcon>(AMinimapIcon::StaticClass(), FTransform::Identity, Parameters);
		if (Icon != nullptr)
		{
			Icon->MinimapObject = this;
			Icon->FinishSpawning(FTransform::Identity);
			IconActor = Icon;
		}
	}
	RefreshIconSettings();
}

void UMinimapObject::RefreshIconSettings()
{
	if (!IsValid(IconActor))
	{
		return;
	}
	// The object's own override comes first, then its settings asset; with neither, the icon goes
	// back to the painter's choice for the type.
	if (bIconSettingsOverridden || SettingsAsset != nullptr)
	{
		IconActor->SetOverrideIconSettings(bIconSettingsOverridden ? OverrideIconSettings : SettingsAsset->Settings);
		IconActor->SetDisplayedObjectType(GetObjectType());
		return;
	}
	IconActor->DisableIconOverride();
}

void UMinimapObject::ReleaseIcon()
{
	if (!IsValid(IconActor))
	{
		return;
	}
	if (IsClientCopy())
	{
		// Never destroyed here: a replacement object replicated within the grace claims it. An
		// icon left with neither object nor GUID goes on its next tick.
		if (IsValid(IconActor->MinimapObject) && IconActor->MinimapObject->IconGuid.IsValid())
		{
			// The GUID is read through the icon's link to its object, so it has to be copied
			// before that link is cleared.
			IconActor->DetachedIconGuid = IconActor->MinimapObject->IconGuid;
			IconActor->DetachedLifetime = ClientReleaseGrace;
			IconActor->MinimapObject = nullptr;
		}
	}
	else
	{
		IconActor->Destroy();
	}
	IconActor = nullptr;
}

void UMinimapObject::SerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* State = Serializer.GetInterface();
	if (State == nullptr)
	{
		return;
	}
	// One sequence serves both saving and restoring, so the order of these calls is the format: a
	// change to it must hold for both directions.
	State->SerializeGuid(IconGuid);
	uint8 Mode = static_cast<uint8>(VisibilityUpdateMode);
	State->SerializeByte(Mode);
	// When restoring, the byte may be out of range and is mapped to a known mode before anything
	// uses it.
	VisibilityUpdateMode = KnownMode(Mode);
	uint8 Type = static_cast<uint8>(ObjectType);
	State->SerializeByte(Type);
	ObjectType = KnownType(Type);
	UDataAsset* Asset = SettingsAsset;
	State->SerializeDataAsset(Asset);
	// An asset of another class becomes null, and the look then comes from the override or the
	// painter.
	SettingsAsset = Cast<UStaticMinimapIconSettings>(Asset);
	// When restoring, the icon is claimed only now, because the search needs the GUID read above;
	// the sphere likewise follows the restored mode.
	if (!State->IsDespawn())
	{
		SetupSpehereSettings();
		CreateOrClaimIcon();
		return;
	}
	// A resume point records the room as it stands: its icons stay with their objects.
	if (USuspendAndResume::IsSavingSuspendData(this) || !IsValid(IconActor) || !bAllowIconDetach)
	{
		return;
	}
	if (IconGuid.IsValid())
	{
		IconActor->DetachFromMinimapObject();
	}
	// With the pointer cleared, ReleaseIcon in EndPlay returns at once and the detached icon stays
	// on the map.
	IconActor = nullptr;
}

void UMinimapObject::OnRep_IconGuid(FGuid OldIconGuid)
{
	// Reacts only to the first GUID. If the painter is not known yet, a detached icon can still be
	// claimed, while spawning is left to the tick.
	if (!OldIconGuid.IsValid() && IconGuid.IsValid())
	{
		CreateOrClaimIcon();
	}
}

void UMinimapObject::OnRep_ObjectType(EMinimapObjectType OldObjectType)
{
	ObjectType = KnownType(static_cast<uint8>(ObjectType));
	if (OldObjectType != ObjectType && IsValid(IconActor))
	{
		RefreshIconSettings();
	}
}

void UMinimapObject::OnRep_OverrideIconSettings(FMinimapIconSettings OldOverrideIconSettings)
{
	// A look that arrives while the override is off is only stored; OnRep_SettingsOverridden
	// applies it when the flag turns on.
	if (bIconSettingsOverridden && IsValid(IconActor))
	{
		RefreshIconSettings();
	}
}

void UMinimapObject::OnRep_SettingsAsset(UStaticMinimapIconSettings* OldSettingsAsset)
{
	if (OldSettingsAsset != SettingsAsset && IsValid(IconActor))
	{
		RefreshIconSettings();
	}
}

void UMinimapObject::OnRep_SettingsOverridden(bool bOldIconSettingsOverriden)
{
	// Matters in both directions: switching the flag off brings back the settings asset's look or
	// the painter's.
	if (bOldIconSettingsOverriden != bIconSettingsOverridden && IsValid(IconActor))
	{
		RefreshIconSettings();
	}
}
