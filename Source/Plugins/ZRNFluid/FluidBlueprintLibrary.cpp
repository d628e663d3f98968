/*
 * Turns Blueprint calls for three kinds of push into FFluidImpulse records for the recorder of the
 * context's world. Each public function only picks the kind and decides what the Start and End
 * slots carry; RecordFluidImpulse does the rest.
 */
#include "FluidBlueprintLibrary.h"

#include "FluidImpulseRecorder.h"

namespace
{
	void RecordFluidImpulse(const UObject* WorldContextObject, EFluidImpulseKind Kind, const FVector& Start, const FVector& End, float Radius, float Strength, int32 Index)
	{
		if (UFluidImpulseRecorder* Recorder = UFluidImpulseRecorder::Get(WorldContextObject))
		{
			Recorder->Record(FFluidImpulse::Make(Kind, Start, End, Radius, Strength, Index));
		}
	}
}

void UFluidBlueprintLibrary::AddRadialImpulse(const UObject* WorldContextObject, FVector Location, float Radius, float Strength, int32 Index)
{
	// A radial push has no second point, so End repeats the centre.
	RecordFluidImpulse(WorldContextObject, EFluidImpulseKind::Radial, Location, Location, Radius, Strength, Index);
}

void UFluidBlueprintLibrary::AddDirectionalImpulse(const UObject* WorldContextObject, FVector Location, FVector Direction, float Radius, float Strength, int32 Index)
{
	// End carries the direction here, not a position, and its length is passed on as given.
	RecordFluidImpulse(WorldContextObject, EFluidImpulseKind::Directional, Location, Direction, Radius, Strength, Index);
}

void UFluidBlueprintLibrary::AddDirectionalImpulseCylinder(const UObject* WorldContextObject, FVector Start, FVector End, float Radius, float Strength, int32 Index)
{
	RecordFluidImpulse(WorldContextObject, EFluidImpulseKind::DirectionalCylinder, Start, End, Radius, Strength, Index);
}
