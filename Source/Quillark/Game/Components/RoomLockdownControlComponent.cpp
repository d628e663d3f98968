/*
 * Holds the owner's room in lockdown while a living player is in it. With bAutoLockdown set, the
 * authority's tick runs UpdateLockdown, which compares the owner's room, its doors and the players
 * and then calls Activate or Deactivate; EnableLockdown reaches the same Activate by hand. Those
 * two ask UProgressManager to lock or release the room, broadcast the change and set bLockedDown,
 * which the next poll reads. Polling starts once the biome's map is there and the room's doors are
 * cached.
 */
#include "Game/Components/RoomLockdownControlComponent.h"

#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"

namespace
{
	const FName IgnoredByEnemyTickManagerTag(TEXT("IgnoredByEnemyTickManager"));
	const FName LockdownTraceTag(TEXT("RoomLockdownTrace"));
	// The project's eighth game trace channel: ground and sight traces of the room-side parts.
	constexpr ECollisionChannel SightChannel = ECC_GameTraceChannel8;

	bool IsLivingPlayer(const APlayerCharacter* Player)
	{
		const UHealthComponent* Health = IsValid(Player) ? Player->GetHealthComponent() : nullptr;
		return Health != nullptr && Health->IsAlive();
	}
}

URoomLockdownControlComponent::URoomLockdownControlComponent()
{
	SetIsReplicatedByDefault(true);
	// Being active means holding a lockdown here, so the component must not activate by itself at
	// begin of play.
	bAutoActivate = false;
	// Without this flag the engine skips InitializeComponent, and the tower biomes would stay in
	// the mask.
	bWantsInitializeComponent = true;
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = 0.333f;
	ComponentTags.Add(IgnoredByEnemyTickManagerTag);
}

URoomLockdownControlComponent* URoomLockdownControlComponent::AddWithSettings(AActor* Owner, bool bInAutoLockdown, bool bInLockdownWhenPlayerSeen, int32 InEnabledInBiomes)
{
	URoomLockdownControlComponent* Made = NewObject<URoomLockdownControlComponent>(Owner);
	if (ensureMsgf(IsValid(Made), TEXT("No room lockdown component could be made for %s"), *GetNameSafe(Owner)))
	{
		// The settings go in before RegisterComponent, because registering on an actor already in
		// play runs InitializeComponent and BeginPlay, which read them.
		Made->bAutoLockdown = bInAutoLockdown;
		Made->bLockdownWhenPlayerSeen = bInLockdownWhenPlayerSeen;
		Made->EnabledInBiomes = InEnabledInBiomes;
		Made->RegisterComponent();
	}
	return Made;
}

void URoomLockdownControlComponent::InitializeComponent()
{
	Super::InitializeComponent();
	// Each biome owns the bit at its enum value. Clearing these two overrides whatever the
	// settings say, so ShouldActivate refuses there, for automatic and manual lockdowns alike.
	EnabledInBiomes &= ~((1 << static_cast<int32>(EBiome::TimelessTower)) | (1 << static_cast<int32>(EBiome::TimelessTower_Open)));
}

void URoomLockdownControlComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	TraceComponent = nullptr;
	if (Owner != nullptr && !TraceComponentName.IsNone())
	{
		for (UActorComponent* Component : Owner->GetComponents())
		{
			USceneComponent* Scene = Cast<USceneComponent>(Component);
			// The first scene component with exactly this name wins; if none matches, CanSee
			// traces from the owner's location.
			if (Scene != nullptr && Scene->GetFName() == TraceComponentName)
			{
				TraceComponent = Scene;
				break;
			}
		}
	}
	InitializeRoom();
}

void URoomLockdownControlComponent::InitializeRoom()
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (!IsValid(Biomes) || Biomes->GetBootMode() == EBootMode::SingleRoomPIE)
	{
		return;
	}
	if (UBiomeManager::GetCurrentBiomeMap(this) == nullptr)
	{
		// Without a map the doors cannot be looked up yet, so the caching waits for a biome to
		// reach Running. AddUnique keeps a repeated call from binding twice.
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &URoomLockdownControlComponent::HandleBiomeStateChanged);
		return;
	}
	if (Biomes->GetCurrentBiome() != EBiome::NoBiome)
	{
		CacheOwnRoomDoors();
	}
}

void URoomLockdownControlComponent::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (Biome != EBiome::NoBiome && NewBiomeState == EBiomeState::Running)
	{
		CacheOwnRoomDoors();
	}
}

void URoomLockdownControlComponent::CacheOwnRoomDoors()
{
	// Called again once an owner names its room: the doors are those of that room alone.
	CachedRoomDoors.Reset();
	// A room index already set takes precedence over the room the owner stands in.
	UCorvainHelperLibrary::GetDoorsFromRoomIndex(this, CurrentRoomIndex >= 0 ? CurrentRoomIndex : ARoomOverseer::GetActorRoomIndex(GetOwner(), -1), CachedRoomDoors);
	if (bAutoLockdown && ComponentHasAuthority())
	{
		SetComponentTickEnabled(true);
	}
}

void URoomLockdownControlComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Releases a held lockdown before the base class ends play, so the progress manager hears of
	// it while the component is still in the world.
	Deactivate();
	Super::EndPlay(EndPlayReason);
}

void URoomLockdownControlComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (bAutoLockdown && ComponentHasAuthority())
	{
		UpdateLockdown();
	}
	else
	{
		SetComponentTickEnabled(false);
	}
}

void URoomLockdownControlComponent::SetAutoLockdown(bool bNewAutoLockdown)
{
	if (bNewAutoLockdown == bAutoLockdown)
	{
		return;
	}
	// Switching off only stops the polling; a lockdown already held stays until something calls
	// Deactivate.
	if (bAutoLockdown && ComponentHasAuthority())
	{
		SetComponentTickEnabled(false);
	}
	bAutoLockdown = bNewAutoLockdown;
	if (bAutoLockdown && ComponentHasAuthority())
	{
		SetComponentTickEnabled(true);
	}
}

bool URoomLockdownControlComponent::IsActiveBiomeEnabled() const
{
	const int32 Bit = static_cast<int32>(UMasterOverseer::GetActiveBiome(this));
	// The range check keeps the shift within 32 bits. A biome of value 3 tests bit 8: a mask of 10
	// contains it, a mask of 6 does not.
	return Bit >= 0 && Bit < 32 && (EnabledInBiomes & (1 << Bit)) != 0;
}

bool URoomLockdownControlComponent::ShouldActivate() const
{
	return Super::ShouldActivate() && IsActiveBiomeEnabled();
}

bool URoomLockdownControlComponent::CanEnableLockdown() const
{
	const UProgressManager* Progress = UProgressManager::Get(this);
	// Requests are counted, so several callers can hold lockdowns off at once and all must
	// withdraw; without a manager the answer is no.
	return Progress != nullptr && Progress->ManualLockdownDisableRequests <= 0;
}

bool URoomLockdownControlComponent::EnableLockdown(bool bForce)
{
	Activate(true);
	return true;
}

bool URoomLockdownControlComponent::CanAllDoorsLockDown(UObject* Context, const int32 RoomIndexToCheckDoorsFor)
{
	if (RoomIndexToCheckDoorsFor == -1)
	{
		return false;
	}
	TArray<ADoor*> Doors;
	UCorvainHelperLibrary::GetDoorsFromRoomIndex(Context, RoomIndexToCheckDoorsFor, Doors);
	// One valid door that cannot lock rules out the whole room, while invalid entries are ignored.
	// A room without doors passes.
	return !Doors.ContainsByPredicate([](const ADoor* Door) { return IsValid(Door) && !Door->CanLockDown(); });
}

void URoomLockdownControlComponent::UpdateLockdown()
{
	const int32 RoomIndex = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
	if (!IsActiveBiomeEnabled())
	{
		return;
	}
	if (RoomIndex != CurrentRoomIndex)
	{
		// The cache only grows; the owner outside every room empties it.
		if (RoomIndex == -1)
		{
			CachedRoomDoors.Reset();
		}
		UCorvainHelperLibrary::GetDoorsFromRoomIndex(this, RoomIndex, CachedRoomDoors);
		// The lockdown belongs to the room just left, so it ends before the new index is stored;
		// the checks below may start one for the new room.
		if (bLockedDown)
		{
			Deactivate();
		}
		CurrentRoomIndex = RoomIndex;
	}
	bool bPlayerInRoom = false;
	bool bPlayerSeen = false;
	FindPlayerInRoom(RoomIndex, bPlayerInRoom, bPlayerSeen);
	// Being seen matters only for starting. Once locked, a player who hides from the trace but
	// stays in the room keeps the lockdown going.
	if (!bLockedDown && !bPlayerSeen)
	{
		return;
	}
	if (bPlayerInRoom && RoomIndex != -1 && CanAllDoorsLockDown(this, CurrentRoomIndex))
	{
		if (!bLockedDown)
		{
			Activate(false);
		}
	}
	else if (bLockedDown)
	{
		Deactivate();
	}
}

void URoomLockdownControlComponent::FindPlayerInRoom(int32 RoomIndex, bool& bOutPlayerInRoom, bool& bOutPlayerSeen) const
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		if (!IsLivingPlayer(*It) || It->GetCurrentRoomIndex() != RoomIndex)
		{
			continue;
		}
		bOutPlayerInRoom = true;
		// Without bLockdownWhenPlayerSeen the first living player in the room counts as seen.
		// Otherwise the loop goes on past a hidden player, since another may be in view.
		if (!bLockdownWhenPlayerSeen || CanSee(*It))
		{
			bOutPlayerSeen = true;
			return;
		}
	}
}

bool URoomLockdownControlComponent::CanSee(const AActor* Player) const
{
	const AActor* Owner = GetOwner();
	const FVector Start = IsValid(TraceComponent) ? TraceComponent->GetComponentLocation() : (Owner != nullptr ? Owner->GetActorLocation() : FVector::ZeroVector);
	FCollisionQueryParams Params(LockdownTraceTag, false, Owner);
	FHitResult Hit;
	// Nothing hit on the channel means a clear view. The owner is excluded so that its own body
	// does not block the line.
	return !GetWorld()->LineTraceSingleByChannel(Hit, Start, Player->GetActorLocation(), SightChannel, Params);
}

void URoomLockdownControlComponent::Activate(bool bReset)
{
	if (!ShouldActivate())
	{
		return;
	}
	SetActiveFlag(true);
	// A manual activation can come before the first poll, when no room has been stored yet.
	if (CurrentRoomIndex == -1)
	{
		CurrentRoomIndex = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
	}
	UProgressManager* Progress = UProgressManager::Get(this);
	const bool bLocked = Progress != nullptr && Progress->ActivateRoomLockdown(CurrentRoomIndex, this);
	OnComponentActivated.Broadcast(this, bReset);
	if (bLocked)
	{
		OnActivationRoomLock.Broadcast(this);
	}
	// Follows the component's activation, not the manager's answer: without a granted lock only
	// OnActivationRoomLock stays silent.
	bLockedDown = true;
}

void URoomLockdownControlComponent::Deactivate()
{
	// The base ShouldActivate is true only while inactive, so in an enabled biome an idle
	// component stops here and sends no events, while an active one goes on to release.
	if (ShouldActivate())
	{
		return;
	}
	SetActiveFlag(false);
	UProgressManager* Progress = UProgressManager::Get(this);
	const bool bReleased = Progress != nullptr && Progress->DeactivateRoomLockdown(this, -1);
	OnComponentDeactivated.Broadcast(this);
	if (bReleased)
	{
		OnDeactivationRoomUnlock.Broadcast(this);
	}
	bLockedDown = false;
}

// Frees a doorway in multiplayer by tethering the player standing in it to another inside the
// room. It reads CachedRoomDoors, so the doors must have been cached for that room.
void URoomLockdownControlComponent::TryToClearDoors(const int32 RoomIndexToClearDoorsFor)
{
	if (RoomIndexToClearDoorsFor == -1 || !UCorvainMultiplayerStatics::IsMultiplayer(this) || GetWorld() == nullptr)
	{
		return;
	}
	APlayerCharacter* Blocking = nullptr;
	APlayerCharacter* InRoom = nullptr;
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		// A player in a doorway counts as blocking even if the room index matches, and never as
		// the one inside.
		const bool bBlocks = CachedRoomDoors.ContainsByPredicate([Player = *It](const ADoor* Door) { return IsValid(Door) && Door->OverlappedActors.Contains(Player); });
		if (bBlocks)
		{
			Blocking = *It;
		}
		else if (It->GetCurrentRoomIndex() == RoomIndexToClearDoorsFor)
		{
			InRoom = *It;
		}
	}
	// Both roles must be filled: with one player in a doorway and one inside, the first is
	// tethered; with both in doorways InRoom stays null and nothing happens.
	if (!IsValid(Blocking) || !IsValid(InRoom) || Blocking == InRoom)
	{
		return;
	}
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Blocking->GetController());
	if (UPlayerTetheringComponent* Tether = Controller != nullptr ? Controller->GetPlayerTetheringComponent() : nullptr)
	{
		Tether->ServerTetherToOtherPlayer(EPlayerTetheringReason::RoomLockdown);
	}
}
