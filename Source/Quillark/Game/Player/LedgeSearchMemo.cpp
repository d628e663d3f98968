#include "Game/Player/LedgeSearchMemo.h"

namespace LedgeSearchMemoImpl
{
	// The search's settings that reach furthest: its trace distance and smallest ledge (third
	// and eighth), its steepest top (sixth).
	constexpr int32 TraceDistanceSetting = 2;
	constexpr int32 TopAngleRejectSetting = 5;
	constexpr int32 MinSizeSetting = 7;

	FBox SearchBounds(const FLedgeSearchInputs& Inputs)
	{
		const float MinSize = FMath::Max(Inputs.Settings[MinSizeSetting], 2.f);
		const float DepthTolerance = MinSize * FMath::Tan(FMath::DegreesToRadians(FMath::Clamp(Inputs.Settings[TopAngleRejectSetting], 0.f, 80.f))) + 1.f;
		// A wall up to radius + trace distance out, the step in behind it, the capsule standing there.
		const float Side = 3.f * Inputs.Radius + FMath::Max(Inputs.Settings[TraceDistanceSetting], 0.f) + MinSize + 10.f;
		const float FeetZ = Inputs.Root.Z - Inputs.HalfHeight;
		return FBox(FVector(Inputs.Root.X - Side, Inputs.Root.Y - Side, FeetZ - DepthTolerance - 10.f),
			FVector(Inputs.Root.X + Side, Inputs.Root.Y + Side, Inputs.Root.Z + 3.f * Inputs.HalfHeight + DepthTolerance + 10.f));
	}
}

bool FLedgeSearchInputs::operator==(const FLedgeSearchInputs& Other) const
{
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Settings)); ++Index)
	{
		if (Settings[Index] != Other.Settings[Index])
		{
			return false;
		}
	}
	return Root == Other.Root && Direction == Other.Direction && Radius == Other.Radius && HalfHeight == Other.HalfHeight && Channel == Other.Channel
		&& Responses == Other.Responses;
}

bool FLedgeSearchMemo::KnowsItFails(const UWorld& World, const FLedgeSearchInputs& Inputs) const
{
	return bValid && Inputs == Failed && World.IsCollisionUnchangedSince(Stamp);
}

void FLedgeSearchMemo::RememberFailure(const UWorld& World, const FLedgeSearchInputs& Inputs, const AActor* Searcher)
{
	Failed = Inputs;
	Stamp = World.StampCollisionWithin(LedgeSearchMemoImpl::SearchBounds(Inputs), Searcher);
	bValid = Stamp.NumBodies >= 0;
}
