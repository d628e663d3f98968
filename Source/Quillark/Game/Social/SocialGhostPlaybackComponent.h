#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "SocialGhostPlaybackComponent.generated.h"

class UMeshComponent;
class UPoseableMeshComponent;

/*
 * Plays a ghost replay back on a poseable mesh: the two snapshots around a time blended bone by
 * bone and for the root, placed in the room's transform, the height eased onto the floor found
 * under the figure, and the recorded weapons shown on their sockets. While playing it advances
 * its position every frame, after physics.
 */
UCLASS(ClassGroup = (Social), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USocialGhostPlaybackComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The most distinct attached-mesh assets one replay loads.
	static constexpr int32 MaxMeshAssets = 16;

	USocialGhostPlaybackComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Stops, takes the replay and the room transform it plays in, loads its meshes and shows
	// its first frame.
	void SetReplay(const FSocialGhostReplay& InReplay, const FTransform& Origin);
	void Play();
	void Stop();
	// Held to 0 .. the replay's length.
	void SetPosition(float Time);
	float GetPosition() const { return Position; }
	void SetPlayRate(float Rate) { PlayRate = Rate; }
	void SetLooping(bool bLoop) { bLooping = bLoop; }
	// Takes effect at the next pose that updates the attached meshes.
	void SetAttachedMeshesVisible(bool bVisible) { bAttachedMeshesVisible = bVisible; }
	bool IsComplete() const;
	uint16 GetCurrentSnapshotFlags() const;
	const FSocialGhostReplay& GetReplay() const { return Replay; }
	// Poses Mesh Time seconds after the first snapshot; nothing for a replay without snapshots.
	void SetMeshPose(UPoseableMeshComponent* Mesh, float Time, bool bUpdateAttachedMeshes, bool bSnapFloorOffset);

	// Mesh assets of the attached meshes by asset path; a failed load keeps null.
	UPROPERTY(Transient)
	TMap<FString, UObject*> LoadedAssets;

	UPROPERTY(Transient)
	FTransform OriginTransform;

	UPROPERTY(Transient)
	UPoseableMeshComponent* SourceMesh = nullptr;

	UPROPERTY(Transient)
	FSocialGhostReplay Replay;

	// Made for attached meshes, reused, never destroyed.
	UPROPERTY(Transient)
	TArray<UMeshComponent*> AttachedMeshes;

	float CurrentFloorOffset = 0.f;
	float TargetFloorOffset = 0.f;
	FTransform LastRootTransform;
	float PlayRate = 1.f;
	bool bPlaying = false;
	bool bLooping = false;
	bool bAttachedMeshesVisible = true;
	float Position = 0.f;

private:
	void LoadMeshAssets();
	// SetMeshPose, placing Mesh only with bPlaceMesh; false when nothing was posed.
	bool PoseMesh(UPoseableMeshComponent* Mesh, float Time, bool bUpdateAttachedMeshes, bool bSnapFloorOffset, bool bPlaceMesh);
	// The source mesh at the last pose's root, raised by Height.
	void PlaceSourceMesh(float Height);
	void UpdateFloorOffset(const FTransform& WorldRoot, float RecordedOffset);
	void PoseBones(UPoseableMeshComponent* Mesh, const FSocialGhostReplaySnapshot& A, const FSocialGhostReplaySnapshot& B, float Alpha);
	void PoseAttachedMeshes(UPoseableMeshComponent* Mesh, int32 AIndex, int32 BIndex, float Alpha);
	void BuildRecordTable();
	void ResolveNameAssets();
	UMeshComponent* FindOrMakeAttachedMesh(UObject* Asset, bool bSkeletal, const TArray<bool>& Used);
	double GetStartTime() const { return Replay.Snapshots.Num() > 0 ? Replay.Snapshots[0].Timestamp : 0.0; }

	// The bone of the replay each bone of the posed mesh takes (INDEX_NONE: the identity), made
	// once per replay and mesh.
	TArray<int32> BoneMap;
	const void* BoneMapMesh = nullptr;
	TArray<FTransform> BlendedBones;
	TArray<bool> UsedMeshes;
	// The attached-mesh records of every snapshot, flattened once per replay: snapshot i's run
	// from RecordStart[i] to RecordStart[i + 1], each with the index of its distinct mesh name
	// (matched without regard to case) and its socket.
	TArray<FString> MeshNames;
	TArray<int32> RecordStart;
	TArray<int32> RecordName;
	TArray<FName> RecordSocket;
	// LoadedAssets' entry for each distinct name, looked up again when LoadedAssets grew.
	TArray<UObject*> NameAssets;
	int32 NameAssetsFor = INDEX_NONE;
	// The relative transform last given to each attached mesh, while attached.
	struct FAttachedPlace
	{
		FTransform Relative;
		bool bPlaced = false;
	};
	TArray<FAttachedPlace> AttachedPlaces;
};
