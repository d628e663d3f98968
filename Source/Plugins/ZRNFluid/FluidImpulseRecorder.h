#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "Subsystems/WorldSubsystem.h"
#include "FluidImpulseRecorder.generated.h"

enum class EFluidImpulseKind : uint8
{
	Radial,
	Directional,
	DirectionalCylinder,
};

// One impulse given to the fluid simulation. Start is the centre (radial, directional) or the
// cylinder's first end; End is the direction (directional) or the cylinder's other end.
struct ZRNFLUID_API FFluidImpulse
{
	EFluidImpulseKind Kind = EFluidImpulseKind::Radial;
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	float Radius = 0.f;
	float Strength = 0.f;
	int32 Index = -1;

	static FFluidImpulse Make(EFluidImpulseKind Kind, const FVector& Start, const FVector& End, float Radius, float Strength, int32 Index)
	{
		FFluidImpulse Impulse;
		Impulse.Kind = Kind;
		Impulse.Start = Start;
		Impulse.End = End;
		Impulse.Radius = Radius;
		Impulse.Strength = Strength;
		Impulse.Index = Index;
		return Impulse;
	}
};

// The 3-D fluid simulation is outside this system: each world keeps the impulses it was given,
// oldest first and bounded (bullets push one every frame), so tests can read them back.
UCLASS()
class ZRNFLUID_API UFluidImpulseRecorder : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The recorder of the context's world; null without a world.
	static UFluidImpulseRecorder* Get(const UObject* WorldContextObject);

	void Record(const FFluidImpulse& Impulse) { Impulses.Add(Impulse); }
	const TRecordedCalls<FFluidImpulse>& GetImpulses() const { return Impulses; }
	void Clear() { Impulses.Empty(); }

private:
	TRecordedCalls<FFluidImpulse> Impulses{8192};
};
