#pragma once

#include "CoreMinimal.h"
#include "NetSerialization.generated.h"

namespace UE::Net
{
	// Longest array a value may hold on the wire.
	inline constexpr int32 MaxNetArrayNum = 65535;
	// Longest string, in bytes of its UTF-8 form, that a struct's own net serializer accepts.
	inline constexpr int32 MaxNetStringLength = 65535;
}

// Vectors as the network sends them: rounded to whole units, tenths or hundredths. Senders round
// with the same rule, so a value the sender keeps locally equals the one the peer receives.
USTRUCT()
struct ENGINE_API FVector_NetQuantize : public FVector
{
	GENERATED_BODY()

	FVector_NetQuantize() : FVector(0.f, 0.f, 0.f) {}
	FVector_NetQuantize(const FVector& InVector) : FVector(Quantize(InVector, 1.f)) {}
	FVector_NetQuantize(float InX, float InY, float InZ) : FVector_NetQuantize(FVector(InX, InY, InZ)) {}

	// Rounds each component to the nearest multiple of 1 / Scale.
	static FVector Quantize(const FVector& InVector, float Scale);
};

USTRUCT()
struct ENGINE_API FVector_NetQuantize10 : public FVector
{
	GENERATED_BODY()

	FVector_NetQuantize10() : FVector(0.f, 0.f, 0.f) {}
	FVector_NetQuantize10(const FVector& InVector) : FVector(FVector_NetQuantize::Quantize(InVector, 10.f)) {}
	FVector_NetQuantize10(float InX, float InY, float InZ) : FVector_NetQuantize10(FVector(InX, InY, InZ)) {}
};

USTRUCT()
struct ENGINE_API FVector_NetQuantize100 : public FVector
{
	GENERATED_BODY()

	FVector_NetQuantize100() : FVector(0.f, 0.f, 0.f) {}
	FVector_NetQuantize100(const FVector& InVector) : FVector(FVector_NetQuantize::Quantize(InVector, 100.f)) {}
	FVector_NetQuantize100(float InX, float InY, float InZ) : FVector_NetQuantize100(FVector(InX, InY, InZ)) {}
};
