#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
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

USTRUCT()
struct FNetKeyTestEntry
{
	GENERATED_BODY()

	UPROPERTY()
	FString Label;

	UPROPERTY(NotReplicated)
	int32 LocalOnly = 0;
};

// One member of each kind a value key covers.
USTRUCT()
struct FNetKeyTestValue
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TArray<FNetKeyTestEntry> Entries;

	UPROPERTY()
	UObject* Target = nullptr;

	UPROPERTY()
	TWeakObjectPtr<UObject> WeakTarget;

	UPROPERTY()
	TSoftObjectPtr<UObject> SoftTarget;

	UPROPERTY()
	FText Caption;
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

	// Read by the value key tests only.
	UPROPERTY()
	FNetKeyTestValue KeyTest;

	TArray<FNetTestLevel> Received;
};
