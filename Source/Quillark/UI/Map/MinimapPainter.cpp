// The painter actor: components and defaults, begin play, the frame, end play, its events, the
// icon registry and the icon-settings lookup.
#include "UI/Map/MinimapPainter.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Pickups/Teleport.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/SpringArmComponent.h"
#include "MinimapGpuResources.h"
#include "RenderingThread.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	// The request tables are indexed directly by the enum's value, so they hold one counter for
	// each value below _COUNT_. A type at or above it has no slot, which is why ModifyTypeRequest
	// and RequestsOf both test the index first.
	constexpr int32 TypeRequestSlots = static_cast<int32>(EMinimapObjectType::_COUNT_);
	// Where the painter's little model of the level stands, out of everyone's way.
	const FVector PainterLocation(-50000.f, -50000.f, -50000.f);
}

AMinimapPainter::AMinimapPainter()
{
	PrimaryActorTick.bCanEverTick = true;
	// The big maps are used while the game is paused, so panning, lerping and the render pass have
	// to go on then too.
	PrimaryActorTick.bTickEvenWhenPaused = true;

	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	MinimapAttachmentComponent = CreateDefaultSubobject<USceneComponent>(TEXT("MinimapAttachment"));
	MinimapAttachmentComponent->SetupAttachment(RootComponent);
	PathHighlightComponent = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("PathHighlightComponent"));
	PathHighlightComponent->SetupAttachment(MinimapAttachmentComponent);
	PathHighlightComponent->PrimaryComponentTick.bTickEvenWhenPaused = true;
	PathHighlightComponent->SetCanEverAffectNavigation(false);
	SpringArmComponent = CreateDefaultSubobject<USpringArmComponent>(TEXT("SpringArmComponent"));
	SpringArmComponent->SetupAttachment(RootComponent);
	// A collision test would shorten the arm whenever something stood in its way, and the map's
	// zoom would change with it.
	SpringArmComponent->bDoCollisionTest = false;
	SpringArmComponent->SetRelativeRotation(FRotator(-40.f, 0.f, 0.f));
	// With the header's defaults this is 150 * 0.5 = 75. StartCamera sets the length again once
	// the save game's multiplier is known.
	SpringArmComponent->TargetArmLength = DefaultZoomMiniMap * DefaultZoomMiniMapMultiplier;
	// The eyes sit at the arm's end, so the arm's length is the map's zoom.
	GameViewTransform = CreateDefaultSubobject<USceneComponent>(TEXT("GameViewTransform"));
	GameViewTransform->SetupAttachment(SpringArmComponent, USpringArmComponent::SocketName);
	GameViewTransform->SetRelativeLocation(FVector(-150.f, 0.f, 0.f));
	PauseViewTransform = CreateDefaultSubobject<USceneComponent>(TEXT("PauseViewTransform"));
	PauseViewTransform->SetupAttachment(SpringArmComponent, USpringArmComponent::SocketName);
	PauseViewTransform->SetRelativeLocation(FVector(-100.f, 0.f, 0.f));
	PauseViewTransform->PrimaryComponentTick.bTickEvenWhenPaused = true;

	POITypes = {EMinimapObjectType::Collectible, EMinimapObjectType::Teleport, EMinimapObjectType::EnemyElite, EMinimapObjectType::Shop, EMinimapObjectType::ChestUnopened,
		EMinimapObjectType::ChestLocked, EMinimapObjectType::UnknownPointOfInterest, EMinimapObjectType::BossRoom};
	// Both tables get their full length here because a request for a type without a slot is
	// dropped, not grown into.
	HiddenTypeRequests.Init(0, TypeRequestSlots);
	CurrentRoomVisibleOnlyTypeRequests.Init(0, TypeRequestSlots);
	Tags.AddUnique(TEXT("Persistent"));
}

AMinimapPainter::~AMinimapPainter()
{
	// A job or pass still running holds the painter only weakly; wait so neither outlives it.
	if (GenerationTask.IsValid())
	{
		GenerationTask->Wait();
	}
	WaitForRenderTask();
	BillboardIconContainer = FMinimapMeshContainer();
	MeshIconContainer = FMinimapMeshContainer();
	FloorMesh.Destroy();
	OutlineMesh.Destroy();
}

AMinimapPainter* AMinimapPainter::GetMinimapPainter(const UObject* WorldContext)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContext);
	return GameState ? GameState->GetMinimapPainter() : nullptr;
}

void AMinimapPainter::BeginPlay()
{
	Super::BeginPlay();
	SetActorLocation(PainterLocation);
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this); IsValid(SaveGame))
	{
		SaveGame->OnSaveGameModified.AddUniqueDynamic(this, &AMinimapPainter::SaveGameLoaded);
		// This has to come before StartCamera, which multiplies the zoom by the
		// DefaultZoomMiniMapMultiplier copied here. Without a save game the values already on the
		// actor stand.
		CopySaveGameSettings(*SaveGame);
	}
	StartCamera();
	BindProgressEvents();
	BuildProjections();
	BindWorldEvents();
	bTowerMode = UCorvainGameplayStatics::IsTimelessTowerMode(this);
}

// Only the cached values change here. The spring arm keeps its present length, so a new map
// distance shows once something next sets the zoom from the multiplier.
void AMinimapPainter::CopySaveGameSettings(const UCorvainSaveGame& SaveGame)
{
	DefaultZoomMiniMapMultiplier = SaveGame.MinimapDistance;
	bControllerUsed = SaveGame.bIsControllerUsed;
	CachedLeftDeadzoneLimit = SaveGame.LeftDeadzoneLimit;
	CachedRightDeadzoneLimit = SaveGame.RightDeadzoneLimit;
}

void AMinimapPainter::StartCamera()
{
	if (!IsValid(SpringArmComponent))
	{
		return;
	}
	// Minimap space runs from 0 to MapSize3d on each axis, so half of it is the centre of the
	// level: with 100 the rig looks at (50, 50, 50).
	const float Half = MapSize3d / 2.f;
	SpringArmComponent->SetRelativeLocation(FVector(Half, Half, Half));
	SpringArmComponent->SetRelativeRotation(SpringArmComponent->GetRelativeRotation().GetNormalized());
	SpringArmComponent->TargetArmLength = MinimapMode != EMinimapMode::Game ? DefaultZoomPauseMap : DefaultZoomMiniMap * DefaultZoomMiniMapMultiplier;
	// This is read after the relative rotation is set, and in world space, so it holds the
	// starting view with the parents' rotation included.
	CameraInitialRotation = SpringArmComponent->GetComponentRotation();
	SpringArmComponent->PrimaryComponentTick.bTickEvenWhenPaused = true;
}

void AMinimapPainter::BindProgressEvents()
{
	// With the flag set, as it is by default, neither handler below is bound. The flag is read
	// here once, at begin play, so changing it later does not bind or unbind them.
	if (bHilightActiveRoomInPauseMapOnly)
	{
		return;
	}
	if (UProgressManager* Progress = UProgressManager::Get(this); IsValid(Progress))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &AMinimapPainter::ActiveRoomChanged);
		Progress->OnGameplayEnded.AddUniqueDynamic(this, &AMinimapPainter::ResetHiddenRooms);
	}
}

void AMinimapPainter::BindWorldEvents()
{
	if (UBiomeManager* Biomes = UBiomeManager::Get(this); IsValid(Biomes))
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &AMinimapPainter::BiomeStateChanged);
	}
	if (UMasterOverseer* Overseer = UMasterOverseer::Get(this); IsValid(Overseer))
	{
		Overseer->OnRoomDataReset.AddUniqueDynamic(this, &AMinimapPainter::RoomDataReset);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this); IsValid(Social))
	{
		Social->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &AMinimapPainter::MultiplayerStatusChanged);
	}
}

void AMinimapPainter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	bIsPauseMenuOpen = MinimapMode != EMinimapMode::Game;
	// The player is looked up before the rig is updated, so a player who appears this frame
	// already steers the camera in this frame.
	LookUpPlayer();
	if (IsValid(CachedPlayer))
	{
		UpdateCameraRig();
	}
	if (bLerpingTowardTarget)
	{
		LerpTowardTargetPointAndRotation(DeltaSeconds);
	}
	// While no touch is active the pan offset is drawn back toward zero, frame by frame.
	if (!bIsTouchInputActive)
	{
		PanMinimapTouchpadOffsetTowardPoint(FVector::ZeroVector);
	}
	TickIcons(DeltaSeconds);
	// Pruning follows the icon ticks, so an icon that went away during them is off the map lists
	// before the pass is submitted.
	PruneMapIcons();
	SubmitRenderPass(DeltaSeconds);
}

void AMinimapPainter::LookUpPlayer()
{
	if (IsValid(CachedPlayer))
	{
		return;
	}
	// The lookup repeats each frame until it finds a valid character, and starts again when the
	// cached one stops being valid, so a new character gets its own binding to the modifier event.
	CachedPlayer = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (IsValid(CachedPlayer))
	{
		CachedPlayer->OnMetaModifiersChanged.AddUniqueDynamic(this, &AMinimapPainter::PlayerMetaModifiersChanged);
	}
	else
	{
		// The lookup can yield a pointer that is not null yet fails IsValid, so the member is
		// cleared and not left pointing at a dying actor.
		CachedPlayer = nullptr;
	}
}

bool AMinimapPainter::IsDetachedIconExpired(const AMinimapIcon& Icon)
{
	// Only an icon with a valid guid can expire. The negated comparison counts a lifetime of zero,
	// a negative one and NaN all as run out.
	return Icon.DetachedIconGuid.IsValid() && !(Icon.DetachedLifetime > 0.f);
}

void AMinimapPainter::TickIcons(float DeltaSeconds)
{
	AMinimapIcon* PlayerIcon = nullptr;
	int32 Counter = 0;
	for (int32 Index = 0; Index < AllIcons.Num();)
	{
		AMinimapIcon* Icon = AllIcons[Index].Get();
		if (Icon == nullptr || !IsValid(Icon))
		{
			// The last entry moves into this place, so Index stays where it is and the moved icon
			// is looked at next. The registry's order is therefore not stable.
			AllIcons.RemoveAtSwap(Index);
			continue;
		}
		++Index;
		++Counter;
		if (IsDetachedIconExpired(*Icon))
		{
			continue;
		}
		// With the delta limit off, the first player icon found is held back and ticked after the
		// loop on every frame. With the limit on it takes its turn like the others, as does any
		// further player icon.
		if (!bDeltaLimitEnabled && PlayerIcon == nullptr && Icon->GetDisplayedObjectType() == EMinimapObjectType::Player)
		{
			PlayerIcon = Icon;
			continue;
		}
		// Each frame ticks half of the icons. Counter starts at 1 and counts every live icon,
		// including those skipped above: with five plain icons, parity 0 ticks the second and
		// fourth, and the next frame, with parity 1, the first, third and fifth.
		if (Counter % 2 == IconTickParity)
		{
			Icon->Tick(DeltaSeconds);
		}
	}
	IconTickParity = (IconTickParity + 1) % 2;
	if (PlayerIcon != nullptr && IsValid(PlayerIcon->MinimapObject))
	{
		PlayerIcon->Tick(DeltaSeconds);
	}
}

void AMinimapPainter::PruneMapIcons()
{
	RenderLock.Lock();
	for (TArray<TWeakObjectPtr<AMinimapIcon>>* List : {&GameMapIcons, &PauseMapIcons})
	{
		// Going backwards, the entry that RemoveAtSwap moves into the gap comes from the part
		// already checked, so none is missed.
		for (int32 Index = List->Num() - 1; Index >= 0; --Index)
		{
			if (!(*List)[Index].IsValid())
			{
				List->RemoveAtSwap(Index);
			}
		}
	}
	RenderLock.Unlock();
}

void AMinimapPainter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->OnSaveGameModified.RemoveDynamic(this, &AMinimapPainter::SaveGameLoaded);
	}
	// The job reads the level's map: it must not outlive the level. A painter that goes away
	// announces no more geometry.
	bEndedPlay = true;
	if (GenerationTask.IsValid())
	{
		// Waiting as the game thread lets it run queued game-thread tasks in the meantime. The
		// local reference keeps the event alive even if one of those clears the member.
		const FGraphEventRef Job = GenerationTask;
		Job->Wait(ENamedThreads::GameThread);
	}
	// The assembly is waited for before the flush, since one still running could queue a draw
	// after it.
	WaitForRenderTask();
	// No queued draw may outlive the targets it names.
	FlushRenderingCommands();
	Super::EndPlay(EndPlayReason);
	GpuResources.Reset();
}

void AMinimapPainter::Reset()
{
	// The next rebuild marks the pending rooms revealed, so they are emptied before it starts or
	// they would show again in the reset map.
	PendingRevealedRooms.Empty();
	ResetHiddenRooms();
	RebuildMinimapGeometry();
	Super::Reset();
}

void AMinimapPainter::BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	// The tower test looks the restart biome's configuration up among every object: once a
	// biome change, not once a pass.
	bTowerMode = UCorvainGameplayStatics::IsTimelessTowerMode(this);
	// A change without a biome refreshes the tower mode above and does nothing else.
	if (Biome == EBiome::NoBiome)
	{
		return;
	}
	if (NewBiomeState == EBiomeState::Running)
	{
		RebuildMinimapGeometry();
	}
	else if (NewBiomeState == EBiomeState::Shutdown)
	{
		// Pending rooms are indices into the map that is closing. Kept, they would reveal
		// unrelated rooms in the next one.
		PendingRevealedRooms.Empty();
	}
}

void AMinimapPainter::ActiveRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	(void)OldRoomIndex;
	if (!IsValid(PlayerState))
	{
		return;
	}
	const APawn* Pawn = PlayerState->GetPawn();
	// The event names the player who moved. Only a locally controlled pawn changes
	// ActiveRoomIndex; another player's move, or a player state without a pawn, leaves it alone.
	if (IsValid(Pawn) && Pawn->IsLocallyControlled())
	{
		ActiveRoomIndex = NewRoomIndex;
	}
}

void AMinimapPainter::SaveGameLoaded(UCorvainSaveGame* SaveGame)
{
	if (SaveGame != nullptr)
	{
		CopySaveGameSettings(*SaveGame);
	}
}

void AMinimapPainter::RoomDataReset(int32 RoomIndex)
{
	// The icons are collected first and destroyed afterwards, so that nothing a destruction sets
	// off can change AllIcons under the loop. Only detached icons of this room go, and TickIcons
	// later drops their stale entries.
	TArray<AMinimapIcon*> Doomed;
	for (const TWeakObjectPtr<AMinimapIcon>& Weak : AllIcons)
	{
		AMinimapIcon* Icon = Weak.Get();
		if (IsValid(Icon) && Icon->DetachedIconGuid.IsValid() && Icon->CachedRoomIndex == RoomIndex)
		{
			Doomed.Add(Icon);
		}
	}
	for (AMinimapIcon* Icon : Doomed)
	{
		Icon->Destroy();
	}
}

void AMinimapPainter::PlayerMetaModifiersChanged(const TArray<UMetaModifierComponent*>& MetaModifiers)
{
	// The flag is worked out afresh from the whole list: one modifier that asks for it is enough,
	// and an empty list turns it off.
	bShowAllMapPOIs = false;
	for (const UMetaModifierComponent* Modifier : MetaModifiers)
	{
		if (Modifier != nullptr && Modifier->bShowAllMapPOIs)
		{
			bShowAllMapPOIs = true;
			return;
		}
	}
}

void AMinimapPainter::GetAllIcons(TSet<UObject*>& Meshes, TSet<UObject*>& Billboards) const
{
	for (const TWeakObjectPtr<AMinimapIcon>& Weak : AllIcons)
	{
		const AMinimapIcon* Icon = Weak.Get();
		const UStaticMeshComponent* Root = IsValid(Icon) ? Icon->GetStaticMeshComponent() : nullptr;
		if (Root == nullptr || !Root->IsVisible())
		{
			continue;
		}
		// Billboard icons share one mesh and differ only by texture, so the texture is what gets
		// reported. One without a valid texture falls through, and its mesh is reported instead.
		if (Root->GetStaticMesh() == BillboardIconMesh && IsValid(Icon->BillboardTexture))
		{
			Billboards.Add(Icon->BillboardTexture);
		}
		else if (Root->GetStaticMesh() != nullptr)
		{
			Meshes.Add(Root->GetStaticMesh());
		}
	}
}

FMinimapIconSettings AMinimapPainter::GetIconSettingsForObject(const UMinimapObject* Object) const
{
	EMinimapObjectType Key = EMinimapObjectType::NONE;
	bool bOwnType = false;
	// When all points of interest are shown, their types skip the visibility mode below, so a
	// collectible the player has not come near still gets its own look.
	if (bShowAllMapPOIs && Object != nullptr && POITypes.Contains(Object->ObjectType))
	{
		// An unknown point of interest whose owner is a teleport is shown as an inactive teleport.
		const bool bTeleportOwner = Object->ObjectType == EMinimapObjectType::UnknownPointOfInterest && Cast<ATeleport>(Object->GetOwner()) != nullptr;
		Key = bTeleportOwner ? EMinimapObjectType::InactiveTeleport : Object->ObjectType;
		bOwnType = !bTeleportOwner;
	}
	else if (Object != nullptr)
	{
		switch (Object->VisibilityUpdateMode)
		{
		case EMinimapIconVisibilitySetting::AlwaysVisible:
		case EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible:
			Key = Object->ObjectType;
			bOwnType = true;
			break;
		case EMinimapIconVisibilitySetting::UnknownUntilPlayerNear:
		case EMinimapIconVisibilitySetting::UnknownUntilPlayerNearAlwaysVisible:
			// The object's real type is withheld here: a collectible in this mode is looked up as
			// an unknown point of interest, and because bOwnType stays false, the collectible
			// table below is not consulted either.
			Key = EMinimapObjectType::UnknownPointOfInterest;
			break;
		default:
			break;
		}
	}
	if (bOwnType && Key == EMinimapObjectType::Collectible)
	{
		if (const ACollectibleBase* Collectible = Cast<ACollectibleBase>(Object->GetOwner()); IsValid(Collectible))
		{
			// A collectible's own entry wins over the one for its object type. If it is missing or
			// null, the lookup goes on to the general table.
			if (UStaticMinimapIconSettings* const* Found = MinimapCollectibleSettings.Find(Collectible->CollectibleType); Found != nullptr && *Found != nullptr)
			{
				return (*Found)->Settings;
			}
		}
	}
	UStaticMinimapIconSettings* const* Found = MinimapObjectSettings.Find(Key);
	// A null object or an unhandled visibility mode arrives here with the key NONE. A key with no
	// entry, or a null one, gets the unknown look, so callers always receive settings.
	return Found != nullptr && *Found != nullptr ? (*Found)->Settings : UnknownObjectSettings;
}

void AMinimapPainter::RegisterIcon(AMinimapIcon* Icon)
{
	if (!IsValid(Icon))
	{
		return;
	}
	RenderLock.Lock();
	AllIcons.AddUnique(Icon);
	// Each list is either added to or removed from, so registering an icon again after its display
	// mode changed moves it to the right maps without duplicates. A big-map-only icon ends up on
	// the pause list alone, a minimap-only one on the game list alone, and any other mode on both.
	if (Icon->GetDisplayMode() == EMinimapDisplayMode::ShowBigMapOnly)
	{
		GameMapIcons.Remove(Icon);
	}
	else
	{
		GameMapIcons.AddUnique(Icon);
	}
	if (Icon->GetDisplayMode() == EMinimapDisplayMode::ShowMinimapOnly)
	{
		PauseMapIcons.Remove(Icon);
	}
	else
	{
		PauseMapIcons.AddUnique(Icon);
	}
	RenderLock.Unlock();
}

int32 AMinimapPainter::ModifyTypeRequest(TArray<int32>& Requests, EMinimapObjectType Type, bool bAdd)
{
	const int32 Slot = static_cast<int32>(Type);
	if (!Requests.IsValidIndex(Slot))
	{
		return Slot;
	}
	int32& Count = Requests[Slot];
	// Requests are counted so that several askers can overlap: after two adds and one removal the
	// count is still 1. At either limit the call changes nothing, so a surplus removal cannot
	// cancel a later add.
	if (bAdd && Count < MAX_int32)
	{
		++Count;
	}
	else if (!bAdd && Count > 0)
	{
		--Count;
	}
	return Count;
}

int32 AMinimapPainter::RequestsOf(const TArray<int32>& Requests, EMinimapObjectType Type)
{
	const int32 Slot = static_cast<int32>(Type);
	// A type outside the table reads as having no requests, whereas ModifyTypeRequest answers such
	// a type with its own value.
	return Requests.IsValidIndex(Slot) ? Requests[Slot] : 0;
}

void AMinimapPainter::GetIcons(TArray<AMinimapIcon*>& OutIcons) const
{
	OutIcons.Reset();
	if (const UWorld* World = GetWorld())
	{
		// This walks the world's actors and not the registry, so icons that were never registered
		// are included. Without a world the list comes back empty.
		for (TActorIterator<AMinimapIcon> It(World); It; ++It)
		{
			if (IsValid(*It))
			{
				OutIcons.Add(*It);
			}
		}
	}
}
