#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/Class.h"
#include "NetStructTestTypes.generated.h"

class UPackageMap;

// A level of 0 to 100 that travels as one byte of its own form; above 100 is refused, and the
// reflected Ignored member never travels.
USTRUCT()
struct FNetTestLevel
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Level = 0;

	UPROPERTY()
	int32 Ignored = 0;

	bool NetSerialize(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess);
	bool operator==(const FNetTestLevel& Other) const { return Level == Other.Level && Ignored == Other.Ignored; }
};

template <>
struct TStructOpsTypeTraits<FNetTestLevel> : public TStructOpsTypeTraitsBase2<FNetTestLevel>
{
	enum
	{
		WithNetSerializer = true,
	};
};

UCLASS()
class ANetStructTestActor : public AActor
{
	GENERATED_BODY()

public:
	ANetStructTestActor();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(NetMulticast, Reliable)
	void MulticastLevel(const FNetTestLevel& InLevel);
	void MulticastLevel_Implementation(const FNetTestLevel& InLevel);

	UPROPERTY(Replicated)
	FNetTestLevel Replicated;

	TArray<FNetTestLevel> Received;
};
