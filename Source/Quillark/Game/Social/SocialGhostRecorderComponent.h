#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "Components/ActorComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Math/Transform.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialGhostRecorderComponent.generated.h"

class AMeleeWeaponBase;
class APlayerGun;
class UMeshComponent;
class USceneComponent;
class USkeletalMeshComponent;

/*
 * The player body's last seconds, kept as a rolling ghost replay relative to the room it is in:
 * one snapshot a frame of the mesh's placement, the recorded bones, the weapons' meshes, the
 * floor under the head and four state flags. The ghost manager copies it when the player dies.
 * The recording starts over whenever it could not be played back where it was made: a new room,
 * a teleport, a ghost blocking volume, a biome that is not running, a multiplayer game.
 */
UCLASS(ClassGroup = (Social), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USocialGhostRecorderComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USocialGhostRecorderComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION()
	void OnOwnerBeginOverlap(AActor* OverlappedActor, AActor* OtherActor);
	UFUNCTION()
	void OnOwnerEndOverlap(AActor* OverlappedActor, AActor* OtherActor);

	// A copy of the recording, thinned with the replay frame rates when asked.
	bool SaveReplay(FSocialGhostReplay& OutReplay, bool bThin = false) const;

	int64 GetCurrentRoomId() const { return CurrentRoomId; }
	const FTransform& GetCurrentRoomTransform() const { return CurrentRoomTransform; }
	uint16 GetCurrentSnapshotFlags() const;
	FBox GetReplayArea() const { return Replay.GetArea(); }
	float GetReplayLength() const { return static_cast<float>(Replay.GetLength()); }
	float GetReplayLengthBeforeDeath() const { return static_cast<float>(Replay.GetLengthBeforeDeath()); }
	FTransform GetRootTransform() const;
	const FSocialGhostReplay& GetReplay() const { return Replay; }

	// The ghost actor class the debug visualiser shows full buffers with.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	TSoftClassPtr<AActor> DebugVisualizerActor;

protected:
	void UpdateCurrentRoomIndex();
	void TakeSnapshot();
	void UpdateBoneWhitelist();
	// The clock snapshots are stamped with: the world's real-time seconds (neither dilated
	// nor stopped by a pause), the time the game itself lived through. The wall clock would squeeze a host that plays faster
	// than real time (a headless run) into a fraction of its length, and stretch a hitch.
	virtual double GetSnapshotTime() const;

	UPROPERTY(Transient)
	USkeletalMeshComponent* SourceMesh = nullptr;

	UPROPERTY(Transient)
	FSocialGhostReplay Replay;

	UPROPERTY(Transient)
	APlayerGun* CurrentPrimaryWeapon = nullptr;

	UPROPERTY(Transient)
	TArray<UMeshComponent*> CurrentPrimaryWeaponMeshes;

	UPROPERTY(Transient)
	AMeleeWeaponBase* CurrentMeleeWeapon = nullptr;

	UPROPERTY(Transient)
	TArray<UMeshComponent*> CurrentMeleeWeaponMeshes;

private:
	bool ShouldReset() const;
	void Reset();
	void TickFloorLog(float DeltaTime);
	FVector GetOwnerLocation() const;
	void DropSnapshots();
	void GatherFloor(FSocialGhostReplaySnapshot& Snapshot) const;
	// Where the recorded body's head is: the head bone of the pose the mesh last evaluated (the one
	// recorded, and the one a death lays down), else the "head" socket.
	FVector GetHeadLocation() const;
	void GatherBones(FSocialGhostReplaySnapshot& Snapshot);
	uint16 GatherFlags() const;
	void GatherAttachedMeshes(FSocialGhostReplaySnapshot& Snapshot);
	void GatherAttachedMeshesInPlace(FSocialGhostReplaySnapshot& Snapshot);
	void RecordMeshes(const TArray<UMeshComponent*>& Meshes, FSocialGhostReplaySnapshot& Snapshot);
	// Ghosts showing the full buffer, which starts over after them.
	void SpawnDebugVisualizers();

	int32 CurrentRoomIndex = -1;
	int64 CurrentRoomId = -1;
	FTransform CurrentRoomTransform = FTransform::Identity;
	TSet<FName> BoneWhitelist;
	int32 CachedBoneCount = 0;
	FTransform RecordedRoomTransform = FTransform::Identity;
	FVector LastOwnerLocation = FVector::ZeroVector;
	int32 BlockingVolumeOverlapCount = 0;
	float FloorLogTimer = 0.f;
	FVector LastFloorLogLocation = FVector::ZeroVector;
	// Reused every frame so that a steady recording allocates nothing.
	TArray<FName> ScratchBoneNames;
	TArray<FName> RecordedBoneNames;
	TArray<USceneComponent*> ScratchChildren;
	TArray<AActor*> ScratchAttached;
	TArray<UMeshComponent*> ScratchMeshes;
	// The storage of the last snapshot the ring dropped, filled again by the next one.
	FSocialGhostReplaySnapshot Recycled;
	// Path names of the meshes recorded and texts of their sockets, made once each.
	TMap<TWeakObjectPtr<const UObject>, FString> MeshPathNames;
	TMap<FName, FString> SocketNames;
	int32 AttachedMeshCount = 0;
	// Built at BeginPlay: the floor trace ignores the owner.
	FCollisionQueryParams FloorQueryParams;
};
