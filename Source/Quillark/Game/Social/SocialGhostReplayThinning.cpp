// The ghost replay's thinning: snapshots its neighbours' blend shows as well are dropped.
#include "Game/Social/SocialGhostReplay.h"

#include <limits>

namespace
{
	// Squared, so distances can be compared without a square root: 80 units becomes 6400.
	constexpr float RootToleranceSquared = 80.f * 80.f;
	constexpr float BoneToleranceSquared = 4.f * 4.f;
	// Two unit rotations differ once 1 - |a.b| passes this (about 1.6 degrees).
	constexpr double RotationTolerance = 1e-4;

	FQuat BlendRotation(FQuat A, const FQuat& B, float Alpha)
	{
		// Q and -Q are the same rotation. Flipping A when the dot product is negative blends along
		// the shorter arc; without it, Q and -Q at Alpha 0.5 would sum to zero, which holds no
		// rotation to normalise.
		if ((A | B) < 0.0)
		{
			A = -A;
		}
		FQuat Blend = A * (1.f - Alpha) + B * Alpha;
		Blend.Normalize();
		return Blend;
	}

	FTransform BlendTransform(const FTransform& A, const FTransform& B, float Alpha)
	{
		return FTransform(BlendRotation(A.GetRotation(), B.GetRotation(), Alpha), FMath::Lerp(A.GetTranslation(), B.GetTranslation(), Alpha),
			FMath::Lerp(A.GetScale3D(), B.GetScale3D(), Alpha));
	}

	bool RotationsDiffer(const FQuat& A, const FQuat& B)
	{
		// The absolute value makes Q and -Q count as equal.
		return 1.0 - FMath::Abs(A | B) > RotationTolerance;
	}

	// Whether M's bones show something the blend does not, over the bones both have.
	bool BonesMoved(const FSocialGhostReplaySnapshot& M, const FSocialGhostReplaySnapshot& Blend)
	{
		// The blend already holds only the bones both neighbours have, so a bone missing from any
		// of the three snapshots is not compared.
		const int32 Common = FMath::Min(M.BoneTransforms.Num(), Blend.BoneTransforms.Num());
		for (int32 Bone = 0; Bone < Common; ++Bone)
		{
			const FTransform& Kept = M.BoneTransforms[Bone];
			const FTransform& Guess = Blend.BoneTransforms[Bone];
			if (FVector::DistSquared(Kept.GetTranslation(), Guess.GetTranslation()) > BoneToleranceSquared || RotationsDiffer(Kept.GetRotation(), Guess.GetRotation()))
			{
				return true;
			}
		}
		return false;
	}

	// Tells whether M can go from between A and B. The cheap tests come first, so the blend is
	// built only for candidates that pass them. Blend is scratch space, overwritten here.
	bool IsRedundant(const FSocialGhostReplaySnapshot& A, const FSocialGhostReplaySnapshot& M, const FSocialGhostReplaySnapshot& B, double MaxGap,
		FSocialGhostReplaySnapshot& Blend)
	{
		const double Gap = B.Timestamp - A.Timestamp;
		if (Gap > MaxGap)
		{
			return false;
		}
		// A blend carries A's flags, so a snapshot where they change must stay. The first one with
		// FlagDead therefore survives thinning.
		if (A.AttachedMeshes.Num() != M.AttachedMeshes.Num() || B.AttachedMeshes.Num() != M.AttachedMeshes.Num() || A.Flags != M.Flags || B.Flags != M.Flags)
		{
			return false;
		}
		// Neighbours of one instant blend as A.
		const float Alpha = Gap > 0.0 ? static_cast<float>((M.Timestamp - A.Timestamp) / Gap) : 0.f;
		FSocialGhostReplay::InterpolateSnapshots(A, B, Alpha, Blend);
		// For the root only the translation is judged, not its rotation or scale.
		if (FVector::DistSquared(Blend.RootTransform.GetTranslation(), M.RootTransform.GetTranslation()) > RootToleranceSquared)
		{
			return false;
		}
		return M.BoneTransforms.Num() == 0 || !BonesMoved(M, Blend);
	}
}

void FSocialGhostReplay::InterpolateSnapshots(const FSocialGhostReplaySnapshot& A, const FSocialGhostReplaySnapshot& B, float Alpha, FSocialGhostReplaySnapshot& Out)
{
	constexpr float EndTolerance = 1e-5f;
	if (FMath::Abs(Alpha) <= EndTolerance || FMath::Abs(1.f - Alpha) <= EndTolerance)
	{
		// At either end the whole snapshot is copied, including bones the other one lacks; between
		// the ends, bones past the shorter array are dropped.
		Out = FMath::Abs(Alpha) <= EndTolerance ? A : B;
		return;
	}
	Out.Timestamp = FMath::Lerp(A.Timestamp, B.Timestamp, static_cast<double>(Alpha));
	Out.RootTransform = BlendTransform(A.RootTransform, B.RootTransform, Alpha);
	Out.FloorOffset = FMath::Lerp(A.FloorOffset, B.FloorOffset, Alpha);
	Out.Flags = A.Flags;
	Out.AttachedMeshes = A.AttachedMeshes;
	const int32 Bones = FMath::Min(A.BoneTransforms.Num(), B.BoneTransforms.Num());
	Out.BoneTransforms.SetNum(Bones, false);
	for (int32 Bone = 0; Bone < Bones; ++Bone)
	{
		Out.BoneTransforms[Bone] = BlendTransform(A.BoneTransforms[Bone], B.BoneTransforms[Bone], Alpha);
	}
}

void FSocialGhostReplay::Thin(float MinFrameRate, float MaxFrameRate)
{
	// A rate of 10 lets neighbours be at most 0.1 s apart; zero or less lifts the limit.
	const double MaxGap = MinFrameRate > 0.f ? 1.0 / MinFrameRate : std::numeric_limits<double>::max();
	FSocialGhostReplaySnapshot Blend;
	bool bRemoved = true;
	while (bRemoved)
	{
		bRemoved = false;
		// Num() is signed, so with fewer than three snapshots the loop does not run.
		for (int32 Index = 0; Index < Snapshots.Num() - 2; ++Index)
		{
			if (IsRedundant(Snapshots[Index], Snapshots[Index + 1], Snapshots[Index + 2], MaxGap, Blend))
			{
				// Index still moves on after a removal, so the next test starts from the neighbour
				// just kept. With 0 1 2 3 4, dropping 1 leads to testing 3 between 2 and 4; 2
				// waits for the next pass.
				Snapshots.RemoveAt(Index + 1, 1, false);
				bRemoved = true;
			}
		}
	}
	// The cached bytes describe the list before thinning, so the next GetSerializedData must build
	// them anew.
	InvalidateSerializedData();
}
