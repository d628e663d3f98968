#pragma once

#include "CoreMinimal.h"
#include "Kismet/KismetMathLibrary.h"

// The player character's mesh displaced from its capsule and eased back.
struct FPlayerMeshOffsetState
{
	// The mesh's relative location at component initialisation, the base of the offset.
	FVector BaseRelativeLocation = FVector::ZeroVector;
	FVector Offset = FVector::ZeroVector;
	float InterpSpeed = 0.f;
	bool bConstantInterp = false;
	// The return by spring, while "corvain__player__mesh_offset_spring_active" is on.
	FVectorSpringState Spring;
};
