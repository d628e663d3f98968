// The transition manager's requests: entering, loading and showing, hiding and unloading,
// keeping loaded, placement on anchors and bins, and the host's records.
#include "Game/Biomes/BiomeTransitionManager.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeAnchor.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeLog.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Misc/Guid.h"
#include "TimerManager.h"


namespace BiomeTransitionImpl
{
	// Leaves TransitionGuid empty, for WriteHostRecord to stamp, and bTeleportPlayerToStartRoom at
	// its default of true, so a caller that needs false must set it afterwards.
	FBiomeTransitionInfo MakeInfo(UBiomeConfig* Config, EBiomeTransitionType Type, FName TransitionId, int32 BinIndex, const FTransform& Transform,
		int32 BootEnvironmentId, bool bInitiallyHidden)
	{
		FBiomeTransitionInfo Info;
		Info.Config = Config;
		Info.TransitionType = Type;
		Info.TransitionId = TransitionId;
		Info.RequestedBiomeBinIndex = BinIndex;
		Info.RequestedStartRoomTransform = Transform;
		Info.BiomeBootEnvironmentId = BootEnvironmentId;
		Info.bInitiallyHidden = bInitiallyHidden;
		return Info;
	}

	// A walk-in anchor's placement keeps only its heading.
	FTransform YawOnly(const FTransform& Transform)
	{
		// A pitch of 10, yaw of 90 and roll of 5 become yaw 90 alone, so a tilted anchor does not
		// tilt the biome. Position and scale pass through unchanged.
		FRotator Rotation = Transform.Rotator();
		if (Rotation.Pitch != 0.f || Rotation.Roll != 0.f)
		{
			Rotation.Pitch = 0.f;
			Rotation.Roll = 0.f;
		}
		return FTransform(Rotation.Quaternion(), Transform.GetTranslation(), Transform.GetScale3D());
	}
}

// A bin of -1 leaves the choice to ChoosePlacement, in which case the identity transform is not
// used. A boot environment id of -1 accepts whichever destination of this biome exists.
EEnterBiome_Async_Result UBiomeTransitionManager::EnterBiome_Async(UBiomeConfig* BiomeConfig, EBiomeTransitionType BiomeTransitionType, FName BiomeTransitionId)
{
	return EnterBiome_Internal(BiomeConfig, BiomeTransitionType, BiomeTransitionId, -1, FTransform::Identity, true, -1);
}

// True also covers a delayed request, so it does not mean that the transition has begun.
bool UBiomeTransitionManager::EnterBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
	const FTransform& RequestedStartRoomTransform, bool bTeleportPlayerToStartRoom, FName TransitionId, int32 BiomeBootEnvironmentId)
{
	return EnterBiome_Internal(Config, TransitionType, TransitionId, RequestedBiomeBinIndex, RequestedStartRoomTransform, bTeleportPlayerToStartRoom,
			   BiomeBootEnvironmentId)
		!= EEnterBiome_Async_Result::Ignored;
}

ELoadAndShowBiome_Async_Result UBiomeTransitionManager::LoadAndShowBiome_Async(
	UBiomeConfig* BiomeConfig, EBiomeTransitionType TransitionType, bool bInitiallyHidden, FName BiomeTransitionId)
{
	// The lock is tested in the public calls and not in LoadAndShowBiome_Internal, because
	// EnterBiome_Internal calls that one after filling LockedTransition; a test there could turn
	// away the teleport's own load.
	if (IsTransitionLocked())
	{
		return ELoadAndShowBiome_Async_Result::Ignored;
	}
	return LoadAndShowBiome_Internal(BiomeConfig, TransitionType, BiomeTransitionId, -1, FTransform::Identity, -1, bInitiallyHidden);
}

bool UBiomeTransitionManager::LoadAndShowBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
	const FTransform& RequestedStartRoomTransform, FName TransitionId, int32 BiomeBootEnvironmentId, bool bInitiallyHidden)
{
	if (IsTransitionLocked())
	{
		return false;
	}
	return LoadAndShowBiome_Internal(Config, TransitionType, TransitionId, RequestedBiomeBinIndex, RequestedStartRoomTransform, BiomeBootEnvironmentId,
			   bInitiallyHidden)
		!= ELoadAndShowBiome_Async_Result::Ignored;
}

bool UBiomeTransitionManager::HideAndUnloadBiome_Async(UBiomeConfig* Config, bool bDisableUnloadDelaying)
{
	return HideAndUnloadBiome_Internal(Config, bDisableUnloadDelaying) != EHideAndUnloadBiome_Async_Result::Ignored;
}

// A walk-in switches to a destination that is already there, while a teleport discards earlier
// requests and starts a load of its own. Ignored requests leave LockedTransition untouched.
EEnterBiome_Async_Result UBiomeTransitionManager::EnterBiome_Internal(UBiomeConfig* Config, EBiomeTransitionType Type, FName TransitionId, int32 BinIndex,
	const FTransform& Transform, bool bTeleportPlayerToStartRoom, int32 BootEnvironmentId)
{
	if (Config == nullptr || IsTransitionLocked())
	{
		return EEnterBiome_Async_Result::Ignored;
	}
	if (IsJoinInProgress())
	{
		// There is one slot, so a newer request replaces the waiting one. The retry comes back
		// through this method and waits another tick for as long as the join lasts.
		DelayedEnterRequest = BiomeTransitionImpl::MakeInfo(Config, Type, TransitionId, BinIndex, Transform, BootEnvironmentId, false);
		DelayedEnterRequest.bTeleportPlayerToStartRoom = bTeleportPlayerToStartRoom;
		RunNextTick([](UBiomeTransitionManager& Self) { Self.RetryDelayedEnterBiome(); });
		return EEnterBiome_Async_Result::Delayed;
	}
	// A request that gets this far replaces any waiting one: a retry still scheduled finds no
	// config and stops.
	DelayedEnterRequest = FBiomeTransitionInfo();
	// A walk-in enters the destination a load-and-show of the same biome made; without one there is
	// nothing to enter, and locking would block every later request.
	const bool bWalkIn = Type != EBiomeTransitionType::Teleport;
	const auto HasDestination = [this, Config] { return DestinationBootEnvironment != nullptr && DestinationBootEnvironment->GetBiomeConfig() == Config; };
	// The host resets its load record as it writes the walk-in, so a client that gets both in one
	// update never sees the load: the walk-in's record carries the bin, placement and id to make
	// the destination from.
	if (bWalkIn && !HasDestination() && !IsServer() && DestinationBootEnvironment == nullptr)
	{
		LoadAndShowBiome_Internal(Config, Type, TransitionId, BinIndex, Transform, BootEnvironmentId, false);
	}
	// Asked a second time because the load just above may have made the destination.
	if (bWalkIn && !HasDestination())
	{
		UE_LOG(Biomes, Warning, TEXT("A walk-in to %s has no destination of that biome loaded: ignored"), *GetNameSafe(Config));
		return EEnterBiome_Async_Result::Ignored;
	}
	if (bWalkIn)
	{
		// The bin, placement and id come from the destination itself, since the arguments may be
		// just the -1 and identity defaults. Clients need the real values to build the same place.
		WriteHostRecord(EHostRecord::Enter,
			BiomeTransitionImpl::MakeInfo(Config, Type, TransitionId, DestinationBootEnvironment->GetDistantBiomeSpawnBinId(),
				DestinationBootEnvironment->GetStartRoomTransform(), DestinationBootEnvironment->GetUniqueBootEnvironmentId(), false),
			true);
	}
	LockedTransition = FBiomeTransitionInfo();
	LockedTransition.bTeleportPlayerToStartRoom = bTeleportPlayerToStartRoom;
	LockedTransition.Config = Config;
	LockedTransition.TransitionType = Type;
	LockedTransition.TransitionId = TransitionId;
	if (bWalkIn)
	{
		SwitchToDestinationBiome();
		return EEnterBiome_Async_Result::Success;
	}
	// A teleport overrides everything asked before it. The queue must be emptied before the load
	// below, which may add its own entry, and the counts are reset so that earlier requests no
	// longer hold the present destination.
	QueuedLoadRequests.Reset();
	if (DestinationBootEnvironment != nullptr)
	{
		DestinationBootEnvironment->VisibleCount_Reset_Internal();
		DestinationBootEnvironment->LoadedCount_Reset_Internal();
	}
	LoadAndShowBiome_Internal(Config, EBiomeTransitionType::Teleport, TransitionId, BinIndex, Transform, BootEnvironmentId, false);
	return EEnterBiome_Async_Result::Success;
}

void UBiomeTransitionManager::RetryDelayedEnterBiome()
{
	// A copy is needed: EnterBiome_Internal takes the transform by reference and clears
	// DelayedEnterRequest before using it, so passing the member's own field would turn the
	// placement into identity.
	const FBiomeTransitionInfo Request = DelayedEnterRequest;
	if (GetWorld() == nullptr || Request.Config == nullptr)
	{
		return;
	}
	const bool bTeleport = Request.TransitionType == EBiomeTransitionType::Teleport;
	// Things may have changed during the wait. A walk-in whose destination is gone is dropped, and
	// so is either kind of request if the destination now belongs to another biome.
	if ((!bTeleport && DestinationBootEnvironment == nullptr) || (DestinationBootEnvironment != nullptr && DestinationBootEnvironment->GetBiomeConfig() != Request.Config))
	{
		return;
	}
	EnterBiome_Internal(Request.Config, Request.TransitionType, Request.TransitionId, Request.RequestedBiomeBinIndex, Request.RequestedStartRoomTransform,
		Request.bTeleportPlayerToStartRoom, Request.BiomeBootEnvironmentId);
}

// Ends in one of three ways: one more count on a matching destination, a queue entry while another
// destination is in the way, or a new destination when there is none.
ELoadAndShowBiome_Async_Result UBiomeTransitionManager::LoadAndShowBiome_Internal(UBiomeConfig* Config, EBiomeTransitionType Type, FName TransitionId,
	int32 BinIndex, const FTransform& Transform, int32 BootEnvironmentId, bool bInitiallyHidden)
{
	if (Config == nullptr)
	{
		return ELoadAndShowBiome_Async_Result::Ignored;
	}
	if (UBiomeBootEnvironment* Destination = DestinationBootEnvironment)
	{
		// With a destination of id 7, a request for 7 or -1 joins it, while a request for 8 is
		// queued even though the biome is the same.
		if (Destination->GetBiomeConfig() == Config && (BootEnvironmentId == -1 || BootEnvironmentId == Destination->GetUniqueBootEnvironmentId()))
		{
			Destination->LoadedCount_Increment();
			Destination->VisibleCount_Increment();
			return ELoadAndShowBiome_Async_Result::LoadAndShowing_CountIncremented;
		}
		// Each config has one entry: repeated requests add to its count, and the latest details
		// replace the earlier ones. Two requests therefore need two hides to cancel.
		FQueuedBiomeLoadRequest& Queued = QueuedLoadRequests.FindOrAdd(Config);
		++Queued.RequestCount;
		Queued.Info = BiomeTransitionImpl::MakeInfo(Config, Type, TransitionId, BinIndex, Transform, BootEnvironmentId, bInitiallyHidden);
		// The present destination has to make way for the queued one, so it may no longer linger.
		// If nothing holds it, its unload is requested at once; otherwise its holders must let go
		// first.
		Destination->SetUnloadDelaying(false);
		if (Destination->GetLoadedCount() == 0)
		{
			Destination->RequestUnloadAllLevels(false);
		}
		ScheduleForcedGarbageCollection();
		return ELoadAndShowBiome_Async_Result::Enqueued_CountIncremented;
	}
	TargetBiome = Config->Biome;
	// BinIndex is passed by reference and may come back changed, so this has to run before the
	// environment and the host record are made from it.
	const FTransform Placement = ChoosePlacement(Config, Type, TransitionId, BinIndex, Transform);
	UBiomeBootEnvironment* Destination = UBiomeBootEnvironment::Create(this, Config, Placement, BinIndex, bInitiallyHidden, BootEnvironmentId);
	DestinationBootEnvironment = Destination;
	const FBiomeTransitionInfo Written = BiomeTransitionImpl::MakeInfo(
		Config, Type, TransitionId, BinIndex, Placement, Destination->GetUniqueBootEnvironmentId(), Type == EBiomeTransitionType::Teleport ? false : bInitiallyHidden);
	// A teleport is recorded as an entry straight away and clears the load record. A walk-in
	// records only the load here, and its entry is written later by EnterBiome_Internal.
	WriteHostRecord(Type == EBiomeTransitionType::Teleport ? EHostRecord::Enter : EHostRecord::Load, Written, Type == EBiomeTransitionType::Teleport);
	// Handlers are bound before the counts rise, so that nothing the increments set off can be
	// missed.
	BindDestinationHandlers(Destination);
	Destination->LoadedCount_Increment();
	Destination->VisibleCount_Increment();
	return ELoadAndShowBiome_Async_Result::Success_CountIncremented;
}

// BinIndex is both input and output: -1 asks for a choice, and on return it holds the bin taken,
// or -1 if there is none.
FTransform UBiomeTransitionManager::ChoosePlacement(UBiomeConfig* Config, EBiomeTransitionType Type, FName TransitionId, int32& BinIndex, const FTransform& Transform)
{
	// A bin the host (or a resumed run) gave is used as given, if this machine has it.
	if (BinIndex >= 0)
	{
		// With 4 bins configured, a portal request for bin 5 keeps its transform but comes back
		// with -1. A direct walk-in keeps the 5, because its placement does not come from the bin
		// table.
		if (BinIndex < DistantBiomeSpawnBins.Num() || Type == EBiomeTransitionType::WalkInDirect)
		{
			UsedDistantBiomeSpawnBins.Add(BinIndex);
		}
		else
		{
			UE_LOG(Biomes, Warning, TEXT("Spawn bin %d of %s is not one of the %d configured: placed as given, no bin taken"), BinIndex,
				*GetNameSafe(Config), DistantBiomeSpawnBins.Num());
			BinIndex = -1;
		}
		return Transform;
	}
	// Portals and teleports lead to a distant bin. Only a direct walk-in continues below, to be
	// placed on its source anchor.
	if (Type != EBiomeTransitionType::WalkInDirect)
	{
		return ChooseDistantBin(Config, BinIndex);
	}
	const UBiomeAnchor* Anchor = GetBiomeAnchor(TransitionId, EBiomeTransitionType::WalkInDirect, EBiomeTransitionSide::Source, -1);
	// Without a matching anchor the biome is placed at the world origin.
	const FTransform Placement = Anchor != nullptr ? BiomeTransitionImpl::YawOnly(Anchor->GetComponentTransform()) : FTransform::Identity;
	const UBiomeManager* BiomeManager = GetBiomeManager();
	const UBiomeBootEnvironment* Current = BiomeManager != nullptr ? BiomeManager->GetBiomeBootEnvironment(EBiome::NoBiome) : nullptr;
	// A direct walk-in joins on to the current biome, so it takes over that biome's bin instead of
	// a new one.
	BinIndex = IsValid(Current) ? Current->GetDistantBiomeSpawnBinId() : -1;
	UsedDistantBiomeSpawnBins.Add(BinIndex);
	return Placement;
}

// The bin table is split at StartIndexForVerticalBins. With 6 bins and a start of 4, ordinary
// biomes search 0 to 3 and vertical ones 4 and 5. The first unused bin wins, and neither kind
// borrows from the other's range.
FTransform UBiomeTransitionManager::ChooseDistantBin(const UBiomeConfig* Config, int32& BinIndex)
{
	const int32 First = Config->bUseVerticalBiomeBin ? StartIndexForVerticalBins : 0;
	// The minimum keeps the search inside the table when the vertical start lies beyond its end.
	const int32 End = Config->bUseVerticalBiomeBin ? DistantBiomeSpawnBins.Num() : FMath::Min(StartIndexForVerticalBins, DistantBiomeSpawnBins.Num());
	BinIndex = -1;
	// A negative vertical start is raised to 0 here, which opens the whole table to vertical
	// biomes and leaves ordinary ones no bins.
	for (int32 Index = FMath::Max(First, 0); Index < End; ++Index)
	{
		if (!UsedDistantBiomeSpawnBins.Contains(Index))
		{
			BinIndex = Index;
			break;
		}
	}
	FTransform Bin;
	if (BinIndex >= 0)
	{
		UsedDistantBiomeSpawnBins.Add(BinIndex);
		Bin = DistantBiomeSpawnBins[BinIndex];
	}
	else
	{
		// Bin 0 would put the biome on top of the one already there: stand apart from every bin
		// in use instead, and say once that the configuration has too few bins.
		if (!bReportedMissingBins)
		{
			UE_LOG(Biomes, Error, TEXT("No free distant spawn bin for %s (%d configured, vertical bins from %d): placed apart from the bins in use"),
				*GetNameSafe(Config), DistantBiomeSpawnBins.Num(), StartIndexForVerticalBins);
			bReportedMissingBins = true;
		}
		Bin = DistantBiomeSpawnBins.Num() > 0 ? DistantBiomeSpawnBins[0] : FTransform::Identity;
		// With 4 bins configured and 4 in use, the shift is 9 spacings along X from bin 0. The
		// added 1 keeps the factor above zero even when nothing is configured or in use.
		Bin.AddToTranslation(FVector(FallbackBinSpacing * (DistantBiomeSpawnBins.Num() + UsedDistantBiomeSpawnBins.Num() + 1), 0.f, 0.f));
	}
	// Only X and Y are shifted, so the bin's height stands.
	Bin.AddToTranslation(FVector(Config->StartRoomHorizontalOffset.X, Config->StartRoomHorizontalOffset.Y, 0.f));
	const UBiomeManager* BiomeManager = GetBiomeManager();
	const UBiomeBootEnvironment* Current = BiomeManager != nullptr ? BiomeManager->GetBiomeBootEnvironment(EBiome::NoBiome) : nullptr;
	if (Config->bInheritPreviousBiomeRotationForDistantTransition && BiomeManager->GetCurrentBiome() != EBiome::NoBiome && IsValid(Current))
	{
		// Only the rotation is taken over. The offset above was added along the world axes and
		// does not turn with it.
		Bin.SetRotation(Current->GetStartRoomTransform().GetRotation());
	}
	return Bin;
}

EHideAndUnloadBiome_Async_Result UBiomeTransitionManager::HideAndUnloadBiome_Internal(UBiomeConfig* Config, bool bDisableUnloadDelaying)
{
	if (IsTransitionLocked() || Config == nullptr)
	{
		return EHideAndUnloadBiome_Async_Result::Ignored;
	}
	if (UBiomeBootEnvironment* Destination = DestinationBootEnvironment; Destination != nullptr && Destination->GetBiomeConfig() == Config)
	{
		if (bDisableUnloadDelaying)
		{
			// Delaying is switched off before the counts drop, so it is already off when the last
			// holder lets go.
			Destination->SetUnloadDelaying(false);
			if (Destination->GetLoadedCount() == 0)
			{
				Destination->RequestUnloadAllLevels(false);
			}
		}
		// The reverse of loading: there the loaded count rises before the visible one, here the
		// visible count falls first.
		Destination->VisibleCount_Decrement();
		Destination->LoadedCount_Decrement();
		return EHideAndUnloadBiome_Async_Result::LoadAndShowing_CountDecremented;
	}
	// A hide for a biome nobody asked for would leave a negative count that a later request
	// silently cancels out, or that is served with no request behind it.
	FQueuedBiomeLoadRequest* Queued = QueuedLoadRequests.Find(Config);
	if (Queued == nullptr || Queued->RequestCount <= 0)
	{
		return EHideAndUnloadBiome_Async_Result::Ignored;
	}
	--Queued->RequestCount;
	// As long as one queued biome still waits, the destination must keep making way. Once the last
	// request is withdrawn, delaying is switched back on, which undoes what queueing did in
	// LoadAndShowBiome_Internal.
	for (const TPair<UBiomeConfig*, FQueuedBiomeLoadRequest>& Entry : QueuedLoadRequests)
	{
		if (Entry.Value.RequestCount > 0)
		{
			return EHideAndUnloadBiome_Async_Result::Enqueued_CountDecremented;
		}
	}
	if (DestinationBootEnvironment != nullptr)
	{
		DestinationBootEnvironment->SetUnloadDelaying(true);
	}
	return EHideAndUnloadBiome_Async_Result::Enqueued_CountDecremented;
}

// Raises or lowers only the loaded count of a separate environment per config, never its visible
// count, and leaves DestinationBootEnvironment and the bins alone. Calls with true and false need
// to balance.
void UBiomeTransitionManager::KeepBiomeLoaded_Async(UBiomeConfig* BiomeConfig, bool bKeepLoaded)
{
	if (BiomeConfig == nullptr)
	{
		return;
	}
	// The reference points into the map, so nothing may add to the map until its last use below.
	UBiomeBootEnvironment*& Preloader = BootEnvironmentPreloaders.FindOrAdd(BiomeConfig);
	if (Preloader == nullptr)
	{
		Preloader = UBiomeBootEnvironment::Create(this, BiomeConfig, FTransform::Identity, -1, false, -1);
	}
	if (bKeepLoaded)
	{
		Preloader->LoadedCount_Increment();
	}
	else
	{
		Preloader->LoadedCount_Decrement();
	}
}

// Zero can mean never queued or fully withdrawn, since a withdrawn entry stays in the map with a
// count of 0. The cast only satisfies the key type of the lookup.
int32 UBiomeTransitionManager::GetQueuedRequestCount(const UBiomeConfig* Config) const
{
	const FQueuedBiomeLoadRequest* Queued = QueuedLoadRequests.Find(const_cast<UBiomeConfig*>(Config));
	return Queued != nullptr ? Queued->RequestCount : 0;
}

UBiomeBootEnvironment* UBiomeTransitionManager::GetPreloader(const UBiomeConfig* Config) const
{
	UBiomeBootEnvironment* const* Found = BootEnvironmentPreloaders.Find(const_cast<UBiomeConfig*>(Config));
	return Found != nullptr ? *Found : nullptr;
}

void UBiomeTransitionManager::ShowDestinationBootEnvironment()
{
	if (DestinationBootEnvironment != nullptr)
	{
		DestinationBootEnvironment->VisibleCount_Increment();
	}
}

UBiomeManager* UBiomeTransitionManager::GetBiomeManager() const
{
	return UBiomeManager::Get(this);
}

bool UBiomeTransitionManager::IsServer() const
{
	const UWorld* World = GetWorld();
	// Everything but a client counts, including a standalone game. Without a world the answer is
	// false.
	return World != nullptr && World->GetNetMode() != NM_Client;
}

// On a client, true while its own teleport is locked in, or while the host's record names a
// teleport to a biome other than the current one. If the host has teleported to Swamp and this
// client is still in AlienForest, it stays true until Swamp becomes current.
bool UBiomeTransitionManager::IsBehindHostTeleport() const
{
	if (IsServer())
	{
		return false;
	}
	if (IsTransitionLocked() && LockedTransition.TransitionType == EBiomeTransitionType::Teleport)
	{
		return true;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	const UBiomeManager* BiomeManager = GetBiomeManager();
	const FBiomeTransitionInfo* Record = GameState != nullptr ? &GameState->HostTransitionInfo : nullptr;
	return Record != nullptr && BiomeManager != nullptr && IsValid(Record->Config) && Record->TransitionType == EBiomeTransitionType::Teleport
		&& Record->Config->Biome != BiomeManager->GetCurrentBiome();
}

bool UBiomeTransitionManager::IsJoinInProgress() const
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	return IsValid(Social) && (Social->IsConnectingToHost() || Social->IsGameJoinInProgress() || Social->IsPartyJoinInProgress());
}

// Does nothing on clients, so shared code can call it without asking first. Info is taken by value
// so that it can be stamped here and then moved into the record.
void UBiomeTransitionManager::WriteHostRecord(EHostRecord Record, FBiomeTransitionInfo Info, bool bResetLoadRecord)
{
	ACorvainGameState* GameState = IsServer() ? ACorvainGameState::Get(this) : nullptr;
	if (GameState == nullptr)
	{
		return;
	}
	Info.TransitionGuid = FGuid::NewGuid().ToString(EGuidFormats::Digits);
	FBiomeTransitionInfo& Target = Record == EHostRecord::Enter ? GameState->HostTransitionInfo
		: Record == EHostRecord::Load                          ? GameState->HostLoadTransitionInfo
															   : GameState->HostUnloadTransitionInfo;
	Target = MoveTemp(Info);
	if (bResetLoadRecord)
	{
		GameState->HostLoadTransitionInfo = FBiomeTransitionInfo();
	}
	// Comes after both writes, so the new record and the cleared load record can go out in the
	// same update.
	GameState->ForceNetUpdate();
}

void UBiomeTransitionManager::RunNextTick(TFunction<void(UBiomeTransitionManager&)> Step)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	TWeakObjectPtr<UBiomeTransitionManager> WeakThis(this);
	// The timer may fire after the manager is gone, so only a weak pointer is captured and the
	// step is then skipped. Steps get the manager as an argument and should not capture it
	// themselves.
	World->GetTimerManager().SetTimerForNextTick([WeakThis, Step = MoveTemp(Step)]() {
		if (UBiomeTransitionManager* Self = WeakThis.Get())
		{
			Step(*Self);
		}
	});
}
