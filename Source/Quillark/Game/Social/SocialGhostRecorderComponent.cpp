/*
 * Records the owner's skeletal mesh, one snapshot per tick, into a buffer whose placements are
 * relative to a single room transform. A tick first decides whether the buffer must be emptied, by
 * a full reset or after a jump in position, and then gathers time, flags, floor, bones, attached
 * meshes and root. DropSnapshots is the common way to start over, and the snapshot gathered next
 * opens the new recording. Old snapshots leave at the front once the length limit is passed, and
 * the last one removed lends its storage to the next gather.
 */
#include "Game/Social/SocialGhostRecorderComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostBlockingVolume.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/Pawn.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

namespace
{
	// The project's eighth game trace channel: what the player walks on.
	constexpr ECollisionChannel FloorTraceChannel = ECC_GameTraceChannel8;
	constexpr float FloorTraceLength = 1000.f;
	// A floor this close under the head: the body lies on it.
	constexpr float FloorBelowHeadDistance = 25.f;
	constexpr float FloorLogInterval = 2.f;
	constexpr double RoomTransformTolerance = 1e-4;
	const FName HeadSocket(TEXT("head"));
	const TCHAR* const ExcludedBoneFragments[] = {TEXT("tube_chain_"), TEXT("wire_chain_"), TEXT("strap_chain_"), TEXT("Camera")};

	// A quaternion and its negation describe the same rotation, so (0, 0, 0, 1) and (0, 0, 0, -1)
	// have to compare equal. Without the second test a mere change of sign would start the
	// recording over.
	bool IsSameRoomTransform(const FTransform& A, const FTransform& B)
	{
		const FQuat QA = A.GetRotation();
		const FQuat QB = B.GetRotation();
		return A.GetTranslation().Equals(B.GetTranslation(), RoomTransformTolerance) && A.GetScale3D().Equals(B.GetScale3D(), RoomTransformTolerance)
			&& (QA.Equals(QB, RoomTransformTolerance) || QA.Equals(QB * -1.f, RoomTransformTolerance));
	}

	bool IsExcludedBoneName(const FName Name)
	{
		const FString Text = Name.ToString();
		for (const TCHAR* Fragment : ExcludedBoneFragments)
		{
			if (Text.Contains(Fragment, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}

	void CollectMeshComponents(const AActor* Actor, TArray<UMeshComponent*>& OutMeshes)
	{
		OutMeshes.Reset();
		if (Actor != nullptr)
		{
			Actor->GetComponents<UMeshComponent>(OutMeshes);
		}
	}
}

USocialGhostRecorderComponent::USocialGhostRecorderComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	Replay.Version = FSocialGhostReplay::CurrentVersion;
}

void USocialGhostRecorderComponent::BeginPlay()
{
	Super::BeginPlay();
	SetComponentTickEnabled(true);
	AActor* Owner = GetOwner();
	SourceMesh = Owner != nullptr ? Owner->FindComponentByClass<USkeletalMeshComponent>() : nullptr;
	LastOwnerLocation = GetOwnerLocation();
	FloorQueryParams = FCollisionQueryParams(TEXT("GhostRecorderFloor"), false, Owner);
	if (Cast<APlayerCharacter>(Owner) != nullptr)
	{
		Owner->OnActorBeginOverlap.AddUniqueDynamic(this, &ThisClass::OnOwnerBeginOverlap);
		Owner->OnActorEndOverlap.AddUniqueDynamic(this, &ThisClass::OnOwnerEndOverlap);
	}
}

void USocialGhostRecorderComponent::OnOwnerBeginOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	if (Cast<ASocialGhostBlockingVolume>(OtherActor) != nullptr)
	{
		// A count and not a flag, because volumes can overlap: inside two of them the count is 2,
		// and leaving one brings it to 1, which still keeps ShouldReset true.
		++BlockingVolumeOverlapCount;
		DropSnapshots();
	}
}

void USocialGhostRecorderComponent::OnOwnerEndOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	if (Cast<ASocialGhostBlockingVolume>(OtherActor) != nullptr)
	{
		// An end without its begin (bound after the overlap began) must not block later volumes.
		BlockingVolumeOverlapCount = FMath::Max(0, BlockingVolumeOverlapCount - 1);
	}
}

// The owner's location is stored after the snapshot, so the speed test compares with the last tick
// that got that far. After a stretch of resets it may be far off; the test then drops a buffer
// that is already empty.
void USocialGhostRecorderComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (SocialGhostTweakables::RecordFallenCorpseLocations.Get())
	{
		TickFloorLog(DeltaTime);
	}
	const FVector OwnerLocation = GetOwnerLocation();
	if (ShouldReset())
	{
		Reset();
		return;
	}
	// A zero-length frame says nothing about speed.
	if (DeltaTime > 0.f && FVector::Dist(OwnerLocation, LastOwnerLocation) / DeltaTime >= SocialGhostTweakables::ReplayTeleportVelocityThreshold.Get())
	{
		// A move of 60 units in 0.02 s is 3000 units per second. The buffer is emptied before this
		// tick's snapshot is taken, so playback never blends two poses across the jump.
		DropSnapshots();
	}
	TakeSnapshot();
	LastOwnerLocation = OwnerLocation;
}

// The biome has to be set and running on generated maps alone, but the game state and the biome
// manager are needed on other maps too.
bool USocialGhostRecorderComponent::ShouldReset() const
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (ACorvainGameState::Get(this) == nullptr || BiomeManager == nullptr || BlockingVolumeOverlapCount > 0)
	{
		return true;
	}
	if (UCorvainGameplayStatics::IsGeneratedMap(this) && (BiomeManager->GetCurrentBiome() == EBiome::NoBiome || BiomeManager->GetCurrentBiomeState() != EBiomeState::Running))
	{
		return true;
	}
	return UCorvainMultiplayerStatics::IsMultiplayer(this);
}

// With the index back at -1, the next UpdateCurrentRoomIndex sees a change even for the same room
// and fetches its id and transform again.
void USocialGhostRecorderComponent::Reset()
{
	CurrentRoomIndex = -1;
	CurrentRoomId = -1;
	CurrentRoomTransform = FTransform::Identity;
	DropSnapshots();
}

// The cached bytes go together with the snapshots, because GetSerializedData returns them for as
// long as they are not empty. Room id and bone names stay in the replay until TakeSnapshot sets
// them anew.
void USocialGhostRecorderComponent::DropSnapshots()
{
	if (Replay.Snapshots.Num() > 0)
	{
		Replay.Snapshots.Reset();
		Replay.InvalidateSerializedData();
	}
}

FVector USocialGhostRecorderComponent::GetOwnerLocation() const
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

// A player character states its own room; another owner is located through the generated map. An
// index below 0 keeps the last room. Off generated maps the transform is left alone and, after a
// Reset, is the identity, so the recording is relative to the world.
void USocialGhostRecorderComponent::UpdateCurrentRoomIndex()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	if (Social == nullptr)
	{
		return;
	}
	int32 Index = CurrentRoomIndex;
	const bool bGenerated = UCorvainGameplayStatics::IsGeneratedMap(this);
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner()))
	{
		Index = Player->GetCurrentRoomIndex();
	}
	else if (bGenerated && UBiomeManager::Get(this) != nullptr && Map != nullptr)
	{
		Index = Map->GetPositionRoomIndex(GetOwnerLocation(), CurrentRoomIndex);
	}
	if (Index < 0 || Index == CurrentRoomIndex)
	{
		return;
	}
	CurrentRoomIndex = Index;
	CurrentRoomId = Social->GetRoomId(Index);
	if (bGenerated && Map != nullptr)
	{
		CurrentRoomTransform = Map->GetRoomTransform(Index);
	}
}

double USocialGhostRecorderComponent::GetSnapshotTime() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetRealTimeSeconds() : 0.0;
}

void USocialGhostRecorderComponent::TakeSnapshot()
{
	UpdateCurrentRoomIndex();
	// Snapshots in the buffer share one reference transform, so a room that keeps its id but lies
	// elsewhere also starts it over. RecordedRoomTransform must change only with an emptied
	// buffer, or older root transforms would refer to the wrong place.
	if (CurrentRoomId != Replay.RoomId || !IsSameRoomTransform(CurrentRoomTransform, RecordedRoomTransform))
	{
		Replay.RoomId = CurrentRoomId;
		DropSnapshots();
		RecordedRoomTransform = CurrentRoomTransform;
	}
	if (SourceMesh == nullptr)
	{
		return;
	}
	// The recycled snapshot still holds old values, so the steps below must set each of its
	// fields. Flags are assigned before GatherFloor, which adds its own bit to them; the other way
	// round that bit would be lost.
	FSocialGhostReplaySnapshot Snapshot = MoveTemp(Recycled);
	Snapshot.Timestamp = GetSnapshotTime();
	Snapshot.Flags = GatherFlags();
	GatherFloor(Snapshot);
	GatherBones(Snapshot);
	GatherAttachedMeshes(Snapshot);
	if (Replay.Snapshots.Num() == 0)
	{
		// GatherBones has just rebuilt this list in step with the snapshot's transforms, so it
		// must run first; name i belongs to transform i.
		Replay.BoneNames = RecordedBoneNames;
	}
	Snapshot.RootTransform = SourceMesh->GetComponentTransform().GetRelativeTransform(RecordedRoomTransform);
	Replay.Snapshots.Add(MoveTemp(Snapshot));
	Replay.InvalidateSerializedData();
	bool bDropped = false;
	// With a limit of 10 s, snapshots from 5.00 to 15.02 span 10.02 s, so the one at 5.00 goes; if
	// the next is at 5.02 the span is 10.00 and the loop ends. The newest snapshot stays whatever
	// the limit is.
	while (Replay.Snapshots.Num() > 1 && Replay.GetLength() > SocialGhostTweakables::ReplayLength.Get())
	{
		Recycled = MoveTemp(Replay.Snapshots[0]);
		Replay.Snapshots.RemoveAt(0, 1, false);
		bDropped = true;
	}
	if (bDropped && SocialGhostTweakables::SpawnDebugVisualizer.Get())
	{
		SpawnDebugVisualizers();
	}
	if (SocialGhostTweakables::LogState.Get())
	{
		Replay.GetSerializedData();
	}
}

void USocialGhostRecorderComponent::SpawnDebugVisualizers()
{
	UClass* Class = DebugVisualizerActor.Get();
	UWorld* World = GetWorld();
	if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()) || World == nullptr)
	{
		return;
	}
	// The second of an unquantised pair shows the buffer as recorded, the first as thinned.
	const int32 Count = SocialGhostTweakables::SpawnDebugVisualizerUnquantized.Get() ? 2 : 1;
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		AActor* Spawned = World->SpawnActor<AActor>(Class, FTransform::Identity, Params);
		if (ASocialGhost* Ghost = Cast<ASocialGhost>(Spawned))
		{
			FSocialGhostReplay Copy;
			SaveReplay(Copy, Index == 0);
			Ghost->CorpseId.Empty();
			// Handed over before FinishSpawning, so that the ghost already has its replay and room
			// transform when its construction completes.
			Ghost->SetReplay(Copy.GetSerializedData(), RecordedRoomTransform, true);
		}
		if (Spawned != nullptr)
		{
			Spawned->FinishSpawning(RecordedRoomTransform);
		}
	}
	// The next visualiser shows the next full buffer.
	DropSnapshots();
}

void USocialGhostRecorderComponent::GatherFloor(FSocialGhostReplaySnapshot& Snapshot) const
{
	Snapshot.FloorOffset = 0.f;
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	const FVector Head = GetHeadLocation();
	FHitResult Hit;
	if (World->LineTraceSingleByChannel(Hit, Head, Head - FVector(0.f, 0.f, FloorTraceLength), FloorTraceChannel, FloorQueryParams) && Hit.bBlockingHit)
	{
		// Height of the mesh component over the floor: a component at Z 120 above a hit at Z 100
		// stores 20. It is negative when the component lies below the surface.
		Snapshot.FloorOffset = static_cast<float>(SourceMesh->GetComponentLocation().Z - Hit.Location.Z);
		// The trace starts at the head, so the hit distance is the head's height: 18 sets the
		// flag, 160 for an upright body does not.
		if (Hit.Distance < FloorBelowHeadDistance)
		{
			Snapshot.Flags |= FSocialGhostReplaySnapshot::FlagFloorBelowHead;
		}
	}
}

// Gameplay's socket queries stay on the reference pose, so the pose's own head is read here.
FVector USocialGhostRecorderComponent::GetHeadLocation() const
{
	const int32 Bone = SourceMesh->GetBoneIndex(HeadSocket);
	const TArray<FTransform>& Pose = SourceMesh->GetComponentSpaceTransforms();
	if (Pose.IsValidIndex(Bone))
	{
		return SourceMesh->GetComponentTransform().TransformPosition(Pose[Bone].GetLocation());
	}
	return SourceMesh->GetSocketTransform(HeadSocket).GetLocation();
}

void USocialGhostRecorderComponent::GatherBones(FSocialGhostReplaySnapshot& Snapshot)
{
	const TArray<FTransform>& BoneSpace = SourceMesh->GetBoneSpaceTransforms();
	SourceMesh->GetBoneNames(ScratchBoneNames);
	// CachedBoneCount starts at 0, so the first mesh with bones builds the whitelist, and a
	// different count builds it again. The set is emptied first because UpdateBoneWhitelist leaves
	// a filled one as it is.
	if (ScratchBoneNames.Num() != CachedBoneCount)
	{
		CachedBoneCount = ScratchBoneNames.Num();
		BoneWhitelist.Reset();
		UpdateBoneWhitelist();
	}
	Snapshot.BoneTransforms.Reset();
	RecordedBoneNames.Reset();
	const int32 Num = FMath::Min(ScratchBoneNames.Num(), BoneSpace.Num());
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (BoneWhitelist.Contains(ScratchBoneNames[Index]))
		{
			Snapshot.BoneTransforms.Add(BoneSpace[Index]);
			RecordedBoneNames.Add(ScratchBoneNames[Index]);
		}
	}
}

void USocialGhostRecorderComponent::UpdateBoneWhitelist()
{
	if (BoneWhitelist.Num() > 0 || SourceMesh == nullptr)
	{
		return;
	}
	const USkeletalMesh* Asset = SourceMesh->GetSkeletalMeshAsset();
	SourceMesh->GetBoneNames(ScratchBoneNames);
	for (int32 Index = 0; Index < ScratchBoneNames.Num(); ++Index)
	{
		// The range test comes before the cast: index 65536 would wrap to 0 and match an entry
		// meant for bone 0.
		const bool bExcludedIndex = Asset != nullptr && Index <= MAX_uint16 && Asset->ExcludedBoneIndices.Contains(static_cast<uint16>(Index));
		if (!bExcludedIndex && !IsExcludedBoneName(ScratchBoneNames[Index]))
		{
			BoneWhitelist.Add(ScratchBoneNames[Index]);
		}
	}
}

uint16 USocialGhostRecorderComponent::GatherFlags() const
{
	uint16 Flags = 0;
	if (SourceMesh->IsSimulatingPhysics())
	{
		Flags |= FSocialGhostReplaySnapshot::FlagRagdoll;
	}
	const APawn* Pawn = Cast<APawn>(GetOwner());
	if (Pawn != nullptr && Pawn->GetMovementBase() != nullptr)
	{
		Flags |= FSocialGhostReplaySnapshot::FlagOnMovementBase;
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	if (Player != nullptr && !Player->GetCurrentPlayerStatus().bIsAlive)
	{
		Flags |= FSocialGhostReplaySnapshot::FlagDead;
	}
	return Flags;
}

// The gather has several exits, so the trim sits here, after whichever was taken. A recycled
// snapshot with five entries that receives three now is cut to three; with none recorded it ends
// up empty.
void USocialGhostRecorderComponent::GatherAttachedMeshes(FSocialGhostReplaySnapshot& Snapshot)
{
	GatherAttachedMeshesInPlace(Snapshot);
	Snapshot.AttachedMeshes.SetNum(AttachedMeshCount, false);
}

void USocialGhostRecorderComponent::GatherAttachedMeshesInPlace(FSocialGhostReplaySnapshot& Snapshot)
{
	// Entries are overwritten in place and the rest dropped at the end, so that the recycled
	// snapshot's strings keep their storage.
	AttachedMeshCount = 0;
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner()))
	{
		// The component list is collected again only when the gun differs from the cached one or
		// the cached one is no longer valid. A null CurrentGun leaves the cached gun in place.
		if (Player->CurrentGun != nullptr && (Player->CurrentGun != CurrentPrimaryWeapon || !IsValid(CurrentPrimaryWeapon)))
		{
			CurrentPrimaryWeapon = Player->CurrentGun;
			CollectMeshComponents(CurrentPrimaryWeapon, CurrentPrimaryWeaponMeshes);
		}
		if (Player->CurrentMeleeWeapon != nullptr && (Player->CurrentMeleeWeapon != CurrentMeleeWeapon || !IsValid(CurrentMeleeWeapon)))
		{
			CurrentMeleeWeapon = Player->CurrentMeleeWeapon;
			CollectMeshComponents(CurrentMeleeWeapon, CurrentMeleeWeaponMeshes);
		}
		if (IsValid(CurrentPrimaryWeapon))
		{
			RecordMeshes(CurrentPrimaryWeaponMeshes, Snapshot);
		}
		if (IsValid(CurrentMeleeWeapon))
		{
			RecordMeshes(CurrentMeleeWeaponMeshes, Snapshot);
		}
		return;
	}
	const AActor* MeshOwner = SourceMesh->GetOwner();
	const USceneComponent* OwnerRoot = MeshOwner != nullptr ? MeshOwner->GetRootComponent() : nullptr;
	if (OwnerRoot == nullptr)
	{
		return;
	}
	// The attached actors, found through lists kept between frames: this runs every frame.
	OwnerRoot->GetChildrenComponents(true, ScratchChildren);
	ScratchAttached.Reset();
	for (const USceneComponent* Child : ScratchChildren)
	{
		AActor* ChildOwner = Child != nullptr ? Child->GetOwner() : nullptr;
		// A weapon with three components appears three times among the children; the Contains test
		// lets it in once, so its meshes are not recorded twice. Components of the owner itself
		// are passed over.
		if (ChildOwner != nullptr && ChildOwner != MeshOwner && !ScratchAttached.Contains(ChildOwner))
		{
			ScratchAttached.Add(ChildOwner);
		}
	}
	for (const AActor* Attached : ScratchAttached)
	{
		if (Cast<APlayerWeapon>(Attached) != nullptr && !Attached->IsHidden())
		{
			CollectMeshComponents(Attached, ScratchMeshes);
			RecordMeshes(ScratchMeshes, Snapshot);
		}
	}
}

void USocialGhostRecorderComponent::RecordMeshes(const TArray<UMeshComponent*>& Meshes, FSocialGhostReplaySnapshot& Snapshot)
{
	for (const UMeshComponent* Mesh : Meshes)
	{
		if (!IsValid(Mesh) || Mesh->IsHiddenInGame() || !Mesh->IsVisible())
		{
			continue;
		}
		const UObject* Asset = nullptr;
		bool bSkeletal = false;
		if (const UStaticMeshComponent* Static = Cast<UStaticMeshComponent>(Mesh))
		{
			Asset = Static->GetStaticMesh();
		}
		else if (const USkeletalMeshComponent* Skeletal = Cast<USkeletalMeshComponent>(Mesh))
		{
			Asset = Skeletal->GetSkeletalMeshAsset();
			bSkeletal = true;
		}
		if (Asset == nullptr)
		{
			continue;
		}
		// The socket is that of the weapon's root, shared by the meshes of the weapon, not the one
		// a single mesh hangs on inside it.
		const USceneComponent* WeaponRoot = Mesh->GetOwner() != nullptr ? Mesh->GetOwner()->GetRootComponent() : nullptr;
		const FName Socket = WeaponRoot != nullptr ? WeaponRoot->GetAttachSocketName() : NAME_None;
		// Entries are filled in place from names made once, so a steady recording allocates nothing.
		if (AttachedMeshCount == Snapshot.AttachedMeshes.Num())
		{
			Snapshot.AttachedMeshes.AddDefaulted();
		}
		FSocialGhostReplaySnapshotAttachedMesh& Entry = Snapshot.AttachedMeshes[AttachedMeshCount++];
		const FString* SocketText = SocketNames.Find(Socket);
		Entry.SocketName = SocketText != nullptr ? *SocketText : SocketNames.Add(Socket, Socket.ToString());
		const FString* PathText = MeshPathNames.Find(Asset);
		Entry.MeshName = PathText != nullptr ? *PathText : MeshPathNames.Add(Asset, Asset->GetPathName());
		Entry.bSkeletalMesh = bSkeletal;
		// Relative to the socket on the source mesh, so a mesh attached there with this transform
		// gets the recorded offset. Without a socket name it is relative to the component itself.
		Entry.Transform = Mesh->GetComponentTransform().GetRelativeTransform(SourceMesh->GetSocketTransform(Socket));
	}
}

bool USocialGhostRecorderComponent::SaveReplay(FSocialGhostReplay& OutReplay, bool bThin) const
{
	OutReplay = Replay;
	if (bThin)
	{
		OutReplay.Thin(SocialGhostTweakables::ReplayFramerateMin.Get(), SocialGhostTweakables::ReplayFramerateMax.Get());
	}
	return true;
}

uint16 USocialGhostRecorderComponent::GetCurrentSnapshotFlags() const
{
	return Replay.Snapshots.Num() > 0 ? Replay.Snapshots.Last().Flags : 0;
}

FTransform USocialGhostRecorderComponent::GetRootTransform() const
{
	return SourceMesh != nullptr ? SourceMesh->GetComponentTransform() : FTransform::Identity;
}

void USocialGhostRecorderComponent::TickFloorLog(float DeltaTime)
{
	UpdateCurrentRoomIndex();
	const FVector Relative = RecordedRoomTransform.InverseTransformPosition(GetOwnerLocation());
	FloorLogTimer += DeltaTime;
	const APawn* Pawn = Cast<APawn>(GetOwner());
	// The timer runs on while the other conditions fail, so after more than 2 s a line is written
	// on the first tick on which the pawn has a movement base and has moved since the last line.
	if (FloorLogTimer <= FloorLogInterval || Relative == LastFloorLogLocation || Pawn == nullptr || Pawn->GetMovementBase() == nullptr)
	{
		return;
	}
	const FString Folder = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData/Social/Dummy/FallenCorpses"));
	// The id is printed unsigned: a room id of -1 becomes 18446744073709551615.dat.
	const FString Path = FPaths::Combine(Folder, FString::Printf(TEXT("%llu.dat"), static_cast<unsigned long long>(CurrentRoomId)));
	FString Text;
	FFileHelper::LoadFileToString(Text, *Path);
	Text += FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Relative.X, Relative.Y, Relative.Z) + TEXT("\n");
	// Written beside the file and renamed over it: a crash mid-write never truncates the log.
	const FString Temp = Path + TEXT(".tmp");
	IFileManager::Get().MakeDirectory(*Folder, true);
	if (!FFileHelper::SaveStringToFile(Text, *Temp, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM) || !IFileManager::Get().Move(*Path, *Temp, true))
	{
		// Neither the timer nor the last location has been touched, so the next tick that meets
		// the conditions tries again.
		IFileManager::Get().Delete(*Temp);
		return;
	}
	LastFloorLogLocation = Relative;
	FloorLogTimer = 0.f;
}
