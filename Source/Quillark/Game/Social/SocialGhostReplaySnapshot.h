#pragma once

#include "CoreMinimal.h"
#include "Math/Transform.h"
#include "SocialGhostReplaySnapshot.generated.h"

// A mesh shown with the recorded body (a weapon, a prop), on one of its sockets.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialGhostReplaySnapshotAttachedMesh
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	FString SocketName;

	// Relative to the socket.
	UPROPERTY(SaveGame)
	FTransform Transform;

	// The mesh asset's path.
	UPROPERTY(SaveGame)
	FString MeshName;

	UPROPERTY(SaveGame)
	bool bSkeletalMesh = false;
};

// One sample of the recorded body.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialGhostReplaySnapshot
{
	GENERATED_BODY()

	// Flag values.
	static constexpr uint16 FlagRagdoll = 1;
	static constexpr uint16 FlagOnMovementBase = 2;
	static constexpr uint16 FlagFloorBelowHead = 4;
	static constexpr uint16 FlagDead = 8;

	// Platform clock seconds when sampled.
	UPROPERTY(SaveGame)
	double Timestamp = 0.0;

	// The mesh's world transform relative to the room's.
	UPROPERTY(SaveGame)
	FTransform RootTransform;

	// Mesh origin height above the floor under the head; 0 without one within reach.
	UPROPERTY(SaveGame)
	float FloorOffset = 0.f;

	// Bone-space transforms, in the order of the replay's bone names.
	UPROPERTY(SaveGame)
	TArray<FTransform> BoneTransforms;

	UPROPERTY(SaveGame)
	TArray<FSocialGhostReplaySnapshotAttachedMesh> AttachedMeshes;

	UPROPERTY(SaveGame)
	uint16 Flags = 0;
};
