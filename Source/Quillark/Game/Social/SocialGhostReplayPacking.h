#pragma once

#include "CoreMinimal.h"
#include "Math/Box.h"
#include "Math/Quat.h"
#include "Math/Vector.h"

/*
 * The 32-bit words of a replay's byte form: three fields, A in bits 21-31 and B in bits 10-20
 * (11 bits each), C in bits 0-9, each a value truncated toward zero around its field's middle.
 * Rotations keep X, Y and Z (W is rebuilt from them, so a rotation is first taken to W >= 0);
 * attached-mesh translations cover about -1500 to +500 units an axis and scales about +-10
 * (both clamped to their fields beyond); bone translations are coded within the box of all bone
 * translations of the replay, in the upper half of each field.
 */
namespace SocialGhostReplayPacking
{
	QUILLARK_API uint32 PackRotation(const FQuat& Rotation);
	QUILLARK_API FQuat UnpackRotation(uint32 Word);

	QUILLARK_API uint32 PackMeshTranslation(const FVector& Translation);
	QUILLARK_API FVector UnpackMeshTranslation(uint32 Word);

	QUILLARK_API uint32 PackMeshScale(const FVector& Scale);
	QUILLARK_API FVector UnpackMeshScale(uint32 Word);

	// Box: the minimum corner and the extent of each axis; an axis of no extent codes to its minimum,
	// and a code outside the upper half of its field reads as the nearer corner.
	QUILLARK_API uint32 PackBoneTranslation(const FVector& Translation, const FVector& BoxMin, const FVector& BoxSize);
	QUILLARK_API FVector UnpackBoneTranslation(uint32 Word, const FVector& BoxMin, const FVector& BoxSize);
}
