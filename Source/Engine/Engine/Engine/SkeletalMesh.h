#pragma once

#include "CoreMinimal.h"
#include "Math/Matrix.h"
#include "UObject/Object.h"
#include "SkeletalMesh.generated.h"

// One bone of the reference skeleton: its parent (INDEX_NONE for the root) and its reference
// pose relative to the parent.
USTRUCT()
struct ENGINE_API FMeshBoneInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Bone")
	FName Name;

	UPROPERTY(EditAnywhere, Category = "Bone")
	int32 ParentIndex = INDEX_NONE;

	UPROPERTY(EditAnywhere, Category = "Bone")
	FTransform RefPose;
};

// A named attachment point on a bone, offset from it.
USTRUCT()
struct ENGINE_API FMeshSocketInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Socket")
	FName SocketName;

	UPROPERTY(EditAnywhere, Category = "Socket")
	FName BoneName;

	UPROPERTY(EditAnywhere, Category = "Socket")
	FTransform RelativeTransform;
};

// One material slot of a skeletal mesh.
USTRUCT()
struct ENGINE_API FSkeletalMaterial
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Material")
	class UMaterialInterface* MaterialInterface = nullptr;

	UPROPERTY(EditAnywhere, Category = "Material")
	FName MaterialSlotName;
};

// A skinned mesh asset as far as the game reads it: the reference skeleton, the sockets and the
// material slots.
// Parents come before their children in Bones.
UCLASS(BlueprintType)
class ENGINE_API USkeletalMesh : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Skeleton")
	TArray<FMeshBoneInfo> Bones;

	UPROPERTY(EditAnywhere, Category = "Skeleton")
	TArray<FMeshSocketInfo> Sockets;

	UPROPERTY(EditAnywhere, Category = "Materials")
	TArray<FSkeletalMaterial> Materials;

	// The bodies that stand for the mesh's shape; a component's override takes its place.
	UPROPERTY(EditAnywhere, Category = "Physics")
	class UPhysicsAsset* PhysicsAsset = nullptr;

	// The bones the first level of detail skins, by index; empty: every bone.
	UPROPERTY(EditAnywhere, Category = "Skeleton")
	TArray<int32> LODZeroRequiredBones;
	bool IsBoneRequiredAtLODZero(int32 BoneIndex) const;

	// Bones, by index, that recordings of the mesh's pose leave out; empty: none.
	UPROPERTY(EditAnywhere, Category = "Skeleton")
	TArray<uint16> ExcludedBoneIndices;

	const TArray<FSkeletalMaterial>& GetMaterials() const { return Materials; }

	int32 FindBoneIndex(FName BoneName) const;
	const FMeshSocketInfo* FindSocket(FName SocketName) const;
	// The bone's reference pose in the mesh's space (identity for an unknown bone).
	FTransform GetRefPoseComponentSpace(int32 BoneIndex) const;
	// Every bone's reference pose in the mesh's space, in the order of Bones.
	const TArray<FTransform>& GetRefPosesComponentSpace() const;
	// The inverse of each bone's reference pose in the mesh's space (mesh to bone), in the order
	// of Bones.
	const TArray<FMatrix>& GetRefBasesInvMatrix() const;
	// Names the poses GetRefPosesComponentSpace last returned: it changes, across every mesh, each
	// time they are made again, so that results derived from them can be kept beside it.
	uint64 GetRefPosesSerial() const { return RefPosesSerial; }

private:
	bool IsRefPoseCacheCurrent() const;

	// Hit reactions look for the closest of every bone each hit, and a bone's pose in the mesh's
	// space is a walk to the root: the walks' results are kept with the parents and local poses
	// they came from (Bones is open to editing) and made again only when those change.
	// The bones' bytes as the poses were made from them, checked in one comparison: a byte that
	// differs (even a name or padding) only makes the poses again.
	mutable TArray<uint8> CachedBoneBytes;
	mutable TArray<FTransform> CachedComponentSpace;
	mutable TArray<FMatrix> CachedRefBasesInv;
	mutable bool bRefBasesInvStale = true;
	mutable uint64 RefPosesSerial = 0;
};
