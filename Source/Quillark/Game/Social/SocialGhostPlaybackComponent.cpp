/*
 * Plays a recorded replay on the owner's poseable mesh by blending the two snapshots around the
 * current time, easing the body onto the floor of the present world and showing the recorded
 * attached meshes. SetReplay comes first: it copies the replay, indexes its mesh names, starts
 * loading their assets and sets the opening pose. After Play, each tick advances the position and
 * runs PoseMesh, which leaves the root and the floor target for the final placement. Assets arrive
 * later through LoadedAssets, so an attached mesh appears only once its load is done. Its
 * component is then kept and used again.
 */
#include "Game/Social/SocialGhostPlaybackComponent.h"

#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/AssetManager.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

namespace
{
	constexpr ECollisionChannel PlaybackFloorChannel = ECC_GameTraceChannel8;
	constexpr float PlaybackFloorTraceLength = 100000.f;
	// A gap of this size or more is not corrected at all, so a ghost above a deep drop is not
	// pulled down to its bottom.
	constexpr float PlaybackMaxFloorCorrection = 100.f;
	constexpr float PlaybackFloorInterpSpeed = 5.f;

	// The mesh assets the weapon classes in memory show: a downloaded replay may name only these.
	TSet<FString> KnownWeaponMeshPaths()
	{
		TSet<FString> Paths;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			if (!It->IsChildOf(APlayerWeapon::StaticClass()))
			{
				continue;
			}
			TArray<UObject*> Parts;
			// Components made with the default object have it as their outer, so their meshes can
			// be read without spawning a weapon.
			GetObjectsWithOuter(It->GetDefaultObject(), Parts);
			for (const UObject* Part : Parts)
			{
				const UStaticMeshComponent* Static = Cast<UStaticMeshComponent>(Part);
				const USkeletalMeshComponent* Skeletal = Cast<USkeletalMeshComponent>(Part);
				const UObject* Asset = Static != nullptr ? static_cast<const UObject*>(Static->GetStaticMesh()) : Skeletal != nullptr ? Skeletal->GetSkeletalMeshAsset() : nullptr;
				if (Asset != nullptr)
				{
					// Lower case here and in LoadMeshAssets, because a set lookup needs both sides
					// in the same form.
					Paths.Add(Asset->GetPathName().ToLower());
				}
			}
		}
		return Paths;
	}

	FTransform BlendTransforms(const FTransform& A, const FTransform& B, float Alpha)
	{
		FTransform Out;
		Out.Blend(A, B, Alpha);
		return Out;
	}
}

USocialGhostPlaybackComponent::USocialGhostPlaybackComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Runs after physics, so the floor trace meets bodies where this frame's simulation left them.
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
	Replay.Version = FSocialGhostReplay::CurrentVersion;
}

void USocialGhostPlaybackComponent::BeginPlay()
{
	Super::BeginPlay();
	SourceMesh = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UPoseableMeshComponent>() : nullptr;
}

void USocialGhostPlaybackComponent::SetReplay(const FSocialGhostReplay& InReplay, const FTransform& Origin)
{
	Stop();
	Replay = InReplay;
	OriginTransform = Origin;
	// The new replay may order its bones differently while the mesh stays the same, so the old
	// bone map must not be used again.
	BoneMapMesh = nullptr;
	// Has to come before LoadMeshAssets, which reads the names collected here.
	BuildRecordTable();
	LoadMeshAssets();
	SetMeshPose(SourceMesh, 0.f, true, false);
}

// Lays the attached meshes of all snapshots out in one flat list, so that posing compares integers
// instead of strings. Snapshots with 2, 0 and 1 meshes give the starts 0, 2, 2, 3.
void USocialGhostPlaybackComponent::BuildRecordTable()
{
	MeshNames.Reset();
	RecordStart.Reset();
	RecordName.Reset();
	RecordSocket.Reset();
	for (const FSocialGhostReplaySnapshot& Snapshot : Replay.Snapshots)
	{
		RecordStart.Add(RecordName.Num());
		for (const FSocialGhostReplaySnapshotAttachedMesh& Attached : Snapshot.AttachedMeshes)
		{
			int32 Name = MeshNames.IndexOfByPredicate([&Attached](const FString& Known) { return Known.Equals(Attached.MeshName, ESearchCase::IgnoreCase); });
			if (Name == INDEX_NONE)
			{
				Name = MeshNames.Add(Attached.MeshName);
			}
			RecordName.Add(Name);
			RecordSocket.Add(FName(*Attached.SocketName));
		}
	}
	// The closing entry lets the last snapshot's count be taken as the next start minus its own.
	RecordStart.Add(RecordName.Num());
	// No map has -1 entries, so the next ResolveNameAssets is sure to look the names up again.
	NameAssetsFor = INDEX_NONE;
}

void USocialGhostPlaybackComponent::ResolveNameAssets()
{
	// Loads only ever add: the table is looked up again when the map grew.
	if (NameAssetsFor == LoadedAssets.Num() && NameAssets.Num() == MeshNames.Num())
	{
		return;
	}
	NameAssets.SetNum(MeshNames.Num());
	for (int32 Name = 0; Name < MeshNames.Num(); ++Name)
	{
		UObject* const* Asset = LoadedAssets.Find(MeshNames[Name]);
		// Null stands for a mesh that has not arrived or was not allowed to load;
		// PoseAttachedMeshes passes over it.
		NameAssets[Name] = Asset != nullptr ? *Asset : nullptr;
	}
	NameAssetsFor = LoadedAssets.Num();
}

void USocialGhostPlaybackComponent::LoadMeshAssets()
{
	const TArray<FString>& Names = MeshNames;
	// Another player's replay names what it likes: only meshes of the known weapons load, and
	// only so many.
	const TSet<FString> Known = KnownWeaponMeshPaths();
	int32 Loading = 0;
	for (const FString& Name : Names)
	{
		// The limit counts the loads started by this call; names already loaded or refused do not
		// use it up.
		if (Loading >= MaxMeshAssets || LoadedAssets.Contains(Name) || !Known.Contains(Name.ToLower()))
		{
			continue;
		}
		++Loading;
		const FSoftObjectPath Path(Name);
		TWeakObjectPtr<USocialGhostPlaybackComponent> WeakThis(this);
		UAssetManager::GetStreamableManager().RequestAsyncLoad(Path, FStreamableDelegate::CreateLambda([WeakThis, Name, Path]()
		{
			if (USocialGhostPlaybackComponent* Live = WeakThis.Get())
			{
				// An asset that does not resolve is stored as null, which keeps the name from
				// being requested again. The weak pointer covers a component destroyed during the
				// load.
				Live->LoadedAssets.Add(Name, Path.ResolveObject());
			}
		}), DefaultAsyncLoadPriority, false, false, TEXT("RequestAsyncLoad SingleLambda"));
	}
}

// Starts from the beginning each time, so it does not resume after Stop, which leaves the position
// where it was.
void USocialGhostPlaybackComponent::Play()
{
	bPlaying = true;
	Position = 0.f;
}

void USocialGhostPlaybackComponent::Stop()
{
	bPlaying = false;
}

// Negative times, and NaN as well, fail the comparison and give 0. The mesh itself is not moved
// here.
void USocialGhostPlaybackComponent::SetPosition(float Time)
{
	Position = Time >= 0.f ? FMath::Min(Time, static_cast<float>(Replay.GetLength())) : 0.f;
}

bool USocialGhostPlaybackComponent::IsComplete() const
{
	// The small tolerance absorbs rounding between the float position and the replay's length.
	return Position >= static_cast<float>(Replay.GetLength()) - 0.001f;
}

uint16 USocialGhostPlaybackComponent::GetCurrentSnapshotFlags() const
{
	// Flags are not blended: they come from the earlier snapshot. Position counts from the
	// replay's start, while snapshots are looked up by their own timestamps.
	return Replay.Snapshots.Num() > 0 ? Replay.GetSnapshotBefore(Position + GetStartTime()).Flags : 0;
}

void USocialGhostPlaybackComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const float Length = static_cast<float>(Replay.GetLength());
	if (bPlaying && Length > 0.f)
	{
		Position += DeltaTime * PlayRate;
		if (Position > Length)
		{
			// With a length of 10, a position of 10.3 becomes 0.3 when looping and 10 otherwise.
			Position = bLooping ? FMath::Fmod(Position, Length) : Length;
		}
		// The pose's own placement would be overwritten below at once: the mesh is moved once.
		const float PosedHeight = CurrentFloorOffset;
		if (PoseMesh(SourceMesh, Position, true, false, false))
		{
			// Follows PoseMesh because that refreshes the target. At speed 5 and a 0.02 second
			// tick, a tenth of the remaining distance is covered.
			CurrentFloorOffset = FMath::FInterpTo(CurrentFloorOffset, TargetFloorOffset, DeltaTime, PlaybackFloorInterpSpeed);
			// The root has moved, so the mesh must be placed even when the offset is negligible;
			// the height from before this step is used then.
			PlaceSourceMesh(FMath::Abs(CurrentFloorOffset) >= 0.01f ? CurrentFloorOffset : PosedHeight);
			return;
		}
	}
	// Reached while stopped, or when no pose could be made, so a floor correction still settles
	// then.
	CurrentFloorOffset = FMath::FInterpTo(CurrentFloorOffset, TargetFloorOffset, DeltaTime, PlaybackFloorInterpSpeed);
	if (FMath::Abs(CurrentFloorOffset) >= 0.01f)
	{
		PlaceSourceMesh(CurrentFloorOffset);
	}
}

// Starts from the root without any height, so repeated calls do not add up.
void USocialGhostPlaybackComponent::PlaceSourceMesh(float Height)
{
	if (SourceMesh != nullptr)
	{
		FTransform Raised = LastRootTransform;
		Raised.AddToTranslation(FVector(0.f, 0.f, Height));
		SourceMesh->SetWorldTransform(Raised);
	}
}

void USocialGhostPlaybackComponent::SetMeshPose(UPoseableMeshComponent* Mesh, float Time, bool bUpdateAttachedMeshes, bool bSnapFloorOffset)
{
	PoseMesh(Mesh, Time, bUpdateAttachedMeshes, bSnapFloorOffset, true);
}

// Returns false before changing anything if there is no mesh, no snapshot or a differing bone
// count. On success it also sets TargetFloorOffset and LastRootTransform, which TickComponent
// relies on when it asks for no placement.
bool USocialGhostPlaybackComponent::PoseMesh(UPoseableMeshComponent* Mesh, float Time, bool bUpdateAttachedMeshes, bool bSnapFloorOffset, bool bPlaceMesh)
{
	if (Mesh == nullptr || Replay.Snapshots.Num() == 0)
	{
		return false;
	}
	const double At = GetStartTime() + Time;
	const FSocialGhostReplaySnapshot& A = Replay.GetSnapshotBefore(At);
	const FSocialGhostReplaySnapshot& B = Replay.GetSnapshotAfter(At);
	if (A.BoneTransforms.Num() != B.BoneTransforms.Num())
	{
		return false;
	}
	const double Span = B.Timestamp - A.Timestamp;
	// With snapshots at 2.0 and 2.5, a time of 2.2 gives 0.4. Two equal timestamps would divide by
	// zero, so the earlier snapshot is used as it is.
	const float Alpha = Span > 0.0 ? FMath::Clamp(static_cast<float>((At - A.Timestamp) / Span), 0.f, 1.f) : 0.f;
	const float RecordedOffset = FMath::Lerp(A.FloorOffset, B.FloorOffset, Alpha);
	// The root relative to the room, then the room.
	const FTransform WorldRoot = BlendTransforms(A.RootTransform, B.RootTransform, Alpha) * OriginTransform;
	UpdateFloorOffset(WorldRoot, RecordedOffset);
	// Must follow UpdateFloorOffset, which sets the target. Snapping uses the target for this
	// placement only and leaves the eased offset alone.
	const float Height = bSnapFloorOffset ? TargetFloorOffset : CurrentFloorOffset;
	LastRootTransform = WorldRoot;
	if (bPlaceMesh)
	{
		FTransform Placed = WorldRoot;
		Placed.AddToTranslation(FVector(0.f, 0.f, Height));
		Mesh->SetWorldTransform(Placed);
	}
	PoseBones(Mesh, A, B, Alpha);
	if (bUpdateAttachedMeshes)
	{
		// A replay changed behind SetReplay's back gets its table again.
		if (RecordStart.Num() != Replay.Snapshots.Num() + 1)
		{
			BuildRecordTable();
		}
		// The indices come from the distance to the array's start, so A and B must be elements of
		// Replay.Snapshots and not copies.
		PoseAttachedMeshes(Mesh, static_cast<int32>(&A - Replay.Snapshots.GetData()), static_cast<int32>(&B - Replay.Snapshots.GetData()), Alpha);
	}
	return true;
}

// Finds how far the floor here differs from the recorded one. With the root at height 100, a hit
// at 8 and a recorded offset of -90, the gap is -2 and the mesh is lowered by 2.
void USocialGhostPlaybackComponent::UpdateFloorOffset(const FTransform& WorldRoot, float RecordedOffset)
{
	// Without a hit, or with too large a gap, the target stays 0 and the mesh eases back to its
	// recorded height.
	TargetFloorOffset = 0.f;
	const UWorld* World = GetWorld();
	FHitResult Hit;
	const FVector From = WorldRoot.GetLocation();
	if (World == nullptr || !World->LineTraceSingleByChannel(Hit, From, From - FVector(0.f, 0.f, PlaybackFloorTraceLength), PlaybackFloorChannel))
	{
		return;
	}
	const float Gap = Hit.Location.Z - From.Z - RecordedOffset;
	if (FMath::Abs(Gap) > 0.f && FMath::Abs(Gap) < PlaybackMaxFloorCorrection)
	{
		TargetFloorOffset = Gap;
	}
}

void USocialGhostPlaybackComponent::PoseBones(UPoseableMeshComponent* Mesh, const FSocialGhostReplaySnapshot& A, const FSocialGhostReplaySnapshot& B, float Alpha)
{
	const USkeletalMesh* Asset = Mesh->GetSkinnedAsset();
	const int32 MeshBones = Asset != nullptr ? Asset->Bones.Num() : 0;
	const int32 OldCount = Mesh->BoneSpaceTransforms.Num();
	Mesh->BoneSpaceTransforms.SetNum(MeshBones, false);
	for (int32 Bone = OldCount; Bone < MeshBones; ++Bone)
	{
		Mesh->BoneSpaceTransforms[Bone] = FTransform::Identity;
	}
	// Without one name per transform the bones cannot be matched, so the mesh keeps the pose it
	// has.
	if (A.BoneTransforms.Num() != Replay.BoneNames.Num())
	{
		return;
	}
	// Bones are matched by name once per replay and mesh.
	if (BoneMapMesh != Asset || BoneMap.Num() != MeshBones)
	{
		BoneMapMesh = Asset;
		BoneMap.SetNum(MeshBones, false);
		for (int32 Bone = 0; Bone < MeshBones; ++Bone)
		{
			BoneMap[Bone] = Replay.BoneNames.IndexOfByKey(Asset->Bones[Bone].Name);
		}
	}
	BlendedBones.SetNum(A.BoneTransforms.Num(), false);
	for (int32 Bone = 0; Bone < A.BoneTransforms.Num(); ++Bone)
	{
		// PoseMesh has checked that both snapshots have the same number of bones, so B can be read
		// with A's index.
		BlendedBones[Bone].Blend(A.BoneTransforms[Bone], B.BoneTransforms[Bone], Alpha);
	}
	for (int32 Bone = 0; Bone < MeshBones; ++Bone)
	{
		// A bone the replay does not name gets the identity in bone space, not the mesh's
		// reference pose.
		Mesh->BoneSpaceTransforms[Bone] = BoneMap[Bone] != INDEX_NONE ? BlendedBones[BoneMap[Bone]] : FTransform::Identity;
	}
	// The transforms were written directly into the array, so the mesh has to be told to use them.
	Mesh->RefreshBoneTransforms();
}

void USocialGhostPlaybackComponent::PoseAttachedMeshes(UPoseableMeshComponent* Mesh, int32 AIndex, int32 BIndex, float Alpha)
{
	const FSocialGhostReplaySnapshot& A = Replay.Snapshots[AIndex];
	const FSocialGhostReplaySnapshot& B = Replay.Snapshots[BIndex];
	ResolveNameAssets();
	// Marks the components taken in this pass, so that two records of the same mesh get two
	// components.
	UsedMeshes.Init(false, AttachedMeshes.Num());
	const int32 AFirst = RecordStart[AIndex];
	const int32 BFirst = RecordStart[BIndex];
	const int32 BCount = RecordStart[BIndex + 1] - BFirst;
	for (int32 Index = 0; Index < A.AttachedMeshes.Num(); ++Index)
	{
		const FSocialGhostReplaySnapshotAttachedMesh& Record = A.AttachedMeshes[Index];
		const int32 Name = RecordName[AFirst + Index];
		// B's record of the same mesh, the same place first; names were matched once per replay.
		int32 Other = Index < BCount && RecordName[BFirst + Index] == Name ? Index : INDEX_NONE;
		// If A lists sword and shield and B lists shield and sword, the sword at place 0 finds its
		// partner at place 1 here.
		for (int32 Candidate = 0; Other == INDEX_NONE && Candidate < BCount; ++Candidate)
		{
			Other = RecordName[BFirst + Candidate] == Name ? Candidate : INDEX_NONE;
		}
		// A mesh that B no longer has stays at A's transform until A itself moves on.
		const FTransform Relative = Other != INDEX_NONE ? BlendTransforms(Record.Transform, B.AttachedMeshes[Other].Transform, Alpha) : Record.Transform;
		UObject* Asset = NameAssets[Name];
		// The skeletal flag comes from the replay, so it is checked against the loaded asset
		// before a component is chosen by it.
		const bool bFits = Asset != nullptr && (Record.bSkeletalMesh ? Asset->IsA<USkeletalMesh>() : Asset->IsA<UStaticMesh>());
		if (!bFits)
		{
			continue;
		}
		UMeshComponent* Component = FindOrMakeAttachedMesh(Asset, Record.bSkeletalMesh, UsedMeshes);
		if (Component == nullptr)
		{
			continue;
		}
		const int32 Slot = AttachedMeshes.IndexOfByKey(Component);
		// The call above may have appended a component, so both arrays grow to match before the
		// slot is used.
		UsedMeshes.SetNum(AttachedMeshes.Num(), false);
		AttachedPlaces.SetNum(AttachedMeshes.Num(), false);
		UsedMeshes[Slot] = true;
		// A playing ghost poses every frame: the component is attached only when its socket
		// changes.
		const FName Socket = RecordSocket[AFirst + Index];
		if (Component->GetAttachParent() != Mesh || Component->GetAttachSocketName() != Socket)
		{
			Component->AttachToComponent(Mesh, FAttachmentTransformRules::KeepRelativeTransform, Socket);
		}
		// Most frames hold a weapon still in the hand: an unchanged place is not set again.
		FAttachedPlace& Place = AttachedPlaces[Slot];
		if (!Place.bPlaced || !Place.Relative.Equals(Relative, 0.0))
		{
			Component->SetRelativeTransform(Relative);
			Place.Relative = Relative;
			Place.bPlaced = true;
		}
		if (Component->IsVisible() != bAttachedMeshesVisible)
		{
			Component->SetVisibility(bAttachedMeshesVisible, true);
		}
		if (Component->GetCollisionEnabled() != ECollisionEnabled::NoCollision)
		{
			Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		}
	}
	// Components without a record in this pass are detached and hidden but kept for later use.
	// Those already put away are skipped.
	for (int32 Index = 0; Index < AttachedMeshes.Num(); ++Index)
	{
		if (!UsedMeshes[Index] && AttachedMeshes[Index] != nullptr && (AttachedMeshes[Index]->GetAttachParent() != nullptr || AttachedMeshes[Index]->IsVisible()))
		{
			AttachedMeshes[Index]->DetachFromComponent(FDetachmentTransformRules::KeepRelativeTransform);
			AttachedMeshes[Index]->SetVisibility(false, true);
			if (AttachedPlaces.IsValidIndex(Index))
			{
				// Makes the next use set the transform again, even if it equals the one
				// remembered.
				AttachedPlaces[Index].bPlaced = false;
			}
		}
	}
}

// Looks for a component that shows this asset and is not yet taken, and makes one only when there
// is none. An index beyond the end of Used counts as free.
UMeshComponent* USocialGhostPlaybackComponent::FindOrMakeAttachedMesh(UObject* Asset, bool bSkeletal, const TArray<bool>& Used)
{
	for (int32 Index = 0; Index < AttachedMeshes.Num(); ++Index)
	{
		UMeshComponent* Existing = AttachedMeshes[Index];
		const UStaticMeshComponent* Static = Cast<UStaticMeshComponent>(Existing);
		const USkeletalMeshComponent* Skeletal = Cast<USkeletalMeshComponent>(Existing);
		const bool bShows = bSkeletal ? Skeletal != nullptr && Skeletal->GetSkeletalMeshAsset() == Asset : Static != nullptr && Static->GetStaticMesh() == Asset;
		if (bShows && !(Used.IsValidIndex(Index) && Used[Index]))
		{
			return Existing;
		}
	}
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return nullptr;
	}
	UMeshComponent* Made = nullptr;
	if (bSkeletal)
	{
		USkeletalMeshComponent* Skeletal = NewObject<USkeletalMeshComponent>(Owner);
		Skeletal->SetSkeletalMesh(Cast<USkeletalMesh>(Asset));
		Made = Skeletal;
	}
	else
	{
		UStaticMeshComponent* Static = NewObject<UStaticMeshComponent>(Owner);
		Static->SetStaticMesh(Cast<UStaticMesh>(Asset));
		Made = Static;
	}
	Made->SetCastShadow(false);
	Made->RegisterComponent();
	// On a ghost, all material slots take the ghost's own material, so the mesh's original
	// materials do not show.
	if (const ASocialGhost* Ghost = Cast<ASocialGhost>(Owner))
	{
		for (int32 Slot = 0; Slot < Made->GetNumMaterials(); ++Slot)
		{
			Made->SetMaterial(Slot, Ghost->GhostPropDynamicMaterial);
		}
	}
	// UsedMeshes and AttachedPlaces go by the index in this array, so entries must keep their
	// order.
	AttachedMeshes.Add(Made);
	return Made;
}
