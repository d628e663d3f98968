#include "Game/Player/LedgeSearchMemo.h"

namespace LedgeSearchMemoImpl
{
	FBox SearchBounds(const FLedgeSearchInputs& Inputs)
	{
		// The settings that reach furthest: the trace distance, the smallest ledge and the steepest top.
		const float MinSize = FMath::Max(Inputs.Settings.MinSize, 2.f);
		const float DepthTolerance = MinSize * FMath::Tan(FMath::DegreesToRadians(FMath::Clamp(Inputs.Settings.TopAngleReject, 0.f, 80.f))) + 1.f;
		// A wall up to radius + trace distance out, the step in behind it, the capsule standing there.
		const float Side = 3.f * Inputs.Radius + FMath::Max(Inputs.Settings.TraceDistance, 0.f) + MinSize + 10.f;
		const float FeetZ = Inputs.Root.Z - Inputs.HalfHeight;
		return FBox(FVector(Inputs.Root.X - Side, Inputs.Root.Y - Side, FeetZ - DepthTolerance - 10.f),
			FVector(Inputs.Root.X + Side, Inputs.Root.Y + Side, Inputs.Root.Z + 3.f * Inputs.HalfHeight + DepthTolerance + 10.f));
	}
}

bool FLedgeSearchInputs::operator==(const FLedgeSearchInputs& Other) const
{
	return Settings == Other.Settings && Root == Other.Root && Direction == Other.Direction && Radius == Other.Radius && HalfHeight == Other.HalfHeight && Channel == Other.Channel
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
